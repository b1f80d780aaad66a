// The four variables that live from one command to the next.
#pragma once

#include <cstdint>
#include <string>

namespace zapamix {

// Name of the dictionary last created or chosen.
extern std::string currentDictionary;
// The description typed in the last new-dictionary dialog.
extern std::string newDescription;
// The pending menu command: "", "F1".."F3", or a pull-down menu's answer.
extern std::string menuCommand;
// The last code the main loop read.
extern std::uint8_t lastKey;

// Back to the state at program start (every text empty, lastKey 0).
void resetShellGlobals();

}  // namespace zapamix
