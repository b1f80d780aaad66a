// The program's entry and outermost loop.
#pragma once

#include "console/console.h"

namespace zapamix {

// Start-up, the main key loop and the end. Returns when the loop ends
// (Ctrl+L); every other way out ends the program through ProgramEnd.
void mainLoop(Console& con);

// Makes "slowniki" below the start directory the current directory,
// creating it when needed; ends the program with a message when it cannot.
void ensureDictionaryDirectory();

}  // namespace zapamix
