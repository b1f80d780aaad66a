// The four variables that live from one command to the next.
#pragma once

#include <cstdint>
#include <string>

#include "console/keys.h"

namespace zapamix {

// Name of the dictionary last created or chosen.
extern std::string currentDictionary;
// The description typed in the last new-dictionary dialog.
extern std::string newDescription;
// The pending menu command: "", "F1".."F3", or a pull-down menu's answer.
extern std::string menuCommand;
// The last key the main loop read.
extern Key lastKey;

// Back to the state at program start (every text empty, no key read).
void resetShellGlobals();

}  // namespace zapamix
