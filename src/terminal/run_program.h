// Runs the program on the real terminal and turns every way it can end into
// the process's end: the terminal given back with the last frame left on it,
// then the end text, then the exit code or the signal.
#pragma once

#include <optional>
#include <string>

#include "console/console.h"

namespace zapamix {

// Runs body (the program's main loop) and returns the exit code; ends the
// process by a signal when a signal ended the program. colours is the WHEN
// of --colours, if given; else ZAPAMIX_COLOURS is looked at. A WHEN that
// names no choice ends at once, before the terminal is touched.
int runOnTerminal(void (*body)(Console&), const std::optional<std::string>& colours);

}  // namespace zapamix
