// The command line around the program: --help and --version print and end,
// anything else is refused. The program's own work takes no arguments.
#pragma once

#include <ostream>

namespace zapamix {

inline constexpr int kRunProgram = -1;

// The exit code for the arguments, having written their answer to out or
// err; kRunProgram when there are none and the program is to start.
int handleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err);

}  // namespace zapamix
