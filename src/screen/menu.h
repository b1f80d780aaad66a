// The menu bar on row 1 and the pull-down menus hanging from it.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"

namespace zapamix {

void showMenuBar(Console& con, int state);

// result receives "1" to "5", "brak", "lewo" or "prawo".
void pullDownMenu(Console& con, std::string& result, int x, std::string_view item1, std::string_view item2,
                  std::string_view item3, std::string_view item4, std::string_view item5);

}  // namespace zapamix
