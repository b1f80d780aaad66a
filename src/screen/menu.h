// The menu bar on row 1 and the pull-down menus hanging from it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/console.h"

namespace zapamix {

void showMenuBar(Console& con, int state);

// result receives "1" to "5", "brak", "lewo" or "prawo".
void pullDownMenu(Console& con, std::string& result, int x, std::string_view item1, std::string_view item2,
                  std::string_view item3, std::string_view item4, std::string_view item5);

// One menu of a bar's ring: the bar state that highlights its item, the
// column it hangs from, its items (empty ones are none) and the bar state
// shown again once it closes.
struct RingMenu {
    int barState = 0;
    int column = 0;
    std::array<std::string_view, 5> items{};
    int plainBarState = 0;
};

// Highlights the menu's item, runs the menu and shows the plain bar again;
// answer as pullDownMenu gives it. The caller turns "lewo" and "prawo" into
// the neighbouring menu.
void runRingMenu(Console& con, const RingMenu& menu, std::string& answer);

}  // namespace zapamix
