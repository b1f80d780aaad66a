// The menu bar on row 1 and the pull-down menus hanging from it.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "console/console.h"

namespace zapamix {

// The states of the menu bar.
namespace menuBar {
inline constexpr int plain = 0;
inline constexpr int dictionaries = 1;  // "F1: Słowniki" highlighted
inline constexpr int learning = 2;      // "F2: Nauka" highlighted
inline constexpr int help = 3;          // "F3: Pomoc" highlighted
inline constexpr int exit = 4;          // "Esc: Wyjście" highlighted
inline constexpr int editor = 10;
inline constexpr int editorDictionary = 12;  // "F1: Słownik" highlighted
inline constexpr int editorWord = 13;        // "F2: Słówko" highlighted
inline constexpr int learningRun = 40;       // only "Esc: Wyjście"
}  // namespace menuBar

void showMenuBar(Console& con, int state);

// Recolours the bar's "Esc: Wyjście" on bg (light grey while a question that
// Esc opened is asked, brown again after it), the rest of the bar as it is.
void colourExitItem(Console& con, int bg);

// pullDownMenu's answers besides the item numbers "1" to "5".
namespace menuAnswer {
inline constexpr std::string_view none = "brak";    // Esc
inline constexpr std::string_view left = "lewo";    // the Left arrow
inline constexpr std::string_view right = "prawo";  // the Right arrow
}  // namespace menuAnswer

// result receives "1" to "5" or one of menuAnswer.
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
// answer as pullDownMenu gives it. The caller turns menuAnswer::left and
// right into the neighbouring menu.
void runRingMenu(Console& con, const RingMenu& menu, std::string& answer);

}  // namespace zapamix
