// The four variables that live from one command to the next.
#pragma once

#include <cstdint>
#include <string>

#include "console/keys.h"
#include "screen/menu.h"

namespace zapamix {

// Name of the dictionary last created or chosen.
extern std::string currentDictionary;
// The description typed in the last new-dictionary dialog.
extern std::string newDescription;
// The pending menu command: nothing, a menu to open next, or the last
// pull-down menu's answer.
extern MenuCommand menuCommand;
// The last key the main loop read.
extern Key lastKey;

// Back to the state at program start (every text empty, nothing pending, no key read).
void resetShellGlobals();

}  // namespace zapamix
