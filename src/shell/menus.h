// The three pull-down menus of the main screen and the commands behind them.
#pragma once

#include "console/console.h"

namespace zapamix {

void dictionaryMenu(Console& con);
void learnMenu(Console& con);
void helpMenu(Console& con);

// newDictionary on currentDictionary, from the menu or Ctrl+N.
void newCurrentDictionary(Console& con);
void openForEditing(Console& con);
void openForLearning(Console& con);

}  // namespace zapamix
