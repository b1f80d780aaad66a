// The command line around the program: -h or --help and -V or --version
// print and end; -C DIR (or ZAPAMIX_DIR) chooses the directory to start in,
// --colours=WHEN how colours are shown, --mouse=WHEN whether the mouse is
// used; anything else is refused.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "options/start_directory.h"

namespace zapamix {

inline constexpr int kRunProgram = -1;
inline constexpr int kWrongCommandLine = 2;

// What the program runs with, besides the start directory.
struct CommandLine {
    std::optional<std::string> colours;  // the WHEN of --colours, as given
    std::optional<std::string> mouse;    // the WHEN of --mouse, as given
};

// Writes the one line that turns down a command line, what saying why, and
// returns kWrongCommandLine.
int refuseCommandLine(std::ostream& err, std::string_view what);

// The exit code for the arguments, having written their answer to out or
// err; kRunProgram when the program is to start, with the start directory
// entered (startDirectoryVariable is the value of kStartDirectoryVariable,
// or null) and commandLine filled in.
int handleCommandLine(int argc, const char* const* argv, const char* startDirectoryVariable, std::ostream& out,
                      std::ostream& err, CommandLine& commandLine);

}  // namespace zapamix
