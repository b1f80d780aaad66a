// Leaving the program from the main screen.
#pragma once

#include "console/console.h"

namespace zapamix {

// The exit box; " Wyjdź " there ends the program.
void confirmExit(Console& con);
// The farewell box, back to the start directory, exit code 0.
[[noreturn]] void quitProgram(Console& con);

}  // namespace zapamix
