// The menu bar on row 1 and the pull-down menus hanging from it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "screen/colour_roles.h"

namespace zapamix {

// The states of the menu bar: which items it shows (by range) and which
// one is highlighted.
enum class MenuBar : std::uint8_t {
    plain = 0,
    dictionaries = 1,  // "F1: Słowniki" highlighted
    learning = 2,      // "F2: Nauka" highlighted
    help = 3,          // "F3: Pomoc" highlighted
    exit = 4,          // "Esc: Wyjście" highlighted
    editor = 10,
    editorDictionary = 12,  // "F1: Słownik" highlighted
    editorWord = 13,        // "F2: Słówko" highlighted
    learningRun = 40,       // only "Esc: Wyjście"
};

void showMenuBar(Console& con, MenuBar state);

// The key a click on the bar as state shows it stands for: a menu's title
// its F key, "Esc: Wyjście" Esc; nothing elsewhere.
std::optional<Key> barKeyAt(MenuBar state, const InputEvent& event);

// Recolours the bar's "Esc: Wyjście" (highlighted while a question that Esc
// opened is asked, as the bar again after it), the rest of the bar as it is.
void colourExitItem(Console& con, Colours colours);

// What a pull-down menu answers, and in the shell's menuCommand what the
// main loop does next.
enum class MenuCommand : std::uint8_t {
    nothing = 0,  // nothing pending
    item1 = 1,    // item1 to item5: the item chosen with Enter, from the top
    item2,
    item3,
    item4,
    item5,
    cancelled,  // left with Esc
    right,      // left with the Right arrow
    left,       // left with the Left arrow
    openF1,     // openF1 to openF3: that menu opens next, without a key read
    openF2,
    openF3,
};

// The command that chooses item number (1 to 5).
constexpr MenuCommand menuItem(int number) { return static_cast<MenuCommand>(number); }
// The item number (1 to 5) a command chooses, 0 for none.
constexpr int chosenItem(MenuCommand command) {
    const int n = static_cast<int>(command);
    return n >= static_cast<int>(MenuCommand::item1) && n <= static_cast<int>(MenuCommand::item5) ? n : 0;
}

// One pull-down menu of a bar: the column of its left frame, its items
// from the top (each cut to 20 characters; empty ones are none), and the
// bar's state while it is open (its item highlighted) and after it closes.
struct Menu {
    int column = 0;
    std::array<std::string_view, 5> items{};
    MenuBar barWhileOpen = MenuBar::plain;
    MenuBar barAfter = MenuBar::plain;
};

// Shows the menu, runs it until it is left and closes it. Answers an item,
// MenuCommand::cancelled, right or left.
MenuCommand pullDownMenu(Console& con, const Menu& menu);
// Highlights the menu's item on the bar, runs the menu and shows the bar as
// after it; answers as pullDownMenu. The caller turns right and left into
// the neighbouring menu.
MenuCommand runMenu(Console& con, const Menu& menu);

}  // namespace zapamix
