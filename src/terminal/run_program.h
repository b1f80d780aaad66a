// Runs the program on the real terminal and turns every way it can end into
// the process's end: the terminal given back with the last frame left on it,
// then the end text, then the exit code or the signal.
#pragma once

#include <optional>

#include "console/console.h"
#include "renderer/shown_frame.h"

namespace zapamix {

// Runs body (the program's main loop) and returns the exit code; ends the
// process by a signal when a signal ended the program. colours: the user's
// choice of colour codes, nullopt for the terminal's own.
int runOnTerminal(void (*body)(Console&), std::optional<ColourCodes> colours);

}  // namespace zapamix
