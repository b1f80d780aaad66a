/*
 * Holds the state shared by the main loop, the menus and the dialogs.
 */
#include "shell/globals.h"

namespace zapamix {

std::string currentDictionary;
std::string newDescription;
std::string menuCommand;
std::uint8_t lastKey = 0;

void resetShellGlobals() {
    currentDictionary.clear();
    newDescription.clear();
    menuCommand.clear();
    lastKey = 0;
}

}  // namespace zapamix
