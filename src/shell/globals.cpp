#include "shell/globals.h"

namespace zapamix {

std::string currentDictionary;
std::string newDescription;
std::string menuCommand;
Key lastKey{};

void resetShellGlobals() {
    currentDictionary.clear();
    newDescription.clear();
    menuCommand.clear();
    lastKey = {};
}

}  // namespace zapamix
