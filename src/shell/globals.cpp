#include "shell/globals.h"

namespace zapamix {

std::string currentDictionary;
std::string newDescription;
MenuCommand menuCommand = MenuCommand::nothing;
Key lastKey{};

void resetShellGlobals() {
    currentDictionary.clear();
    newDescription.clear();
    menuCommand = MenuCommand::nothing;
    lastKey = {};
}

}  // namespace zapamix
