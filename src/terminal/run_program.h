// Runs the program on the real terminal and turns every way it can end into
// the process's end: the terminal given back with the last frame left on it,
// then the end text, then the exit code or the signal.
#pragma once

#include "console/console.h"
#include "terminal/terminal_facts.h"

namespace zapamix {

// Runs body (the program's main loop) and returns the exit code; ends the
// process by a signal when a signal ended the program.
int runOnTerminal(void (*body)(Console&), const TerminalChoices& choices);

}  // namespace zapamix
