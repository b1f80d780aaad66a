/*
 * Runs the three pull-down menus from constant tables, and the commands behind them. runMenu shows
 * one menu, receives the answer in menuCommand and either calls the chosen item's command or turns
 * Left or Right into the name of the neighbouring menu, which the main loop then opens. The two
 * open commands let the user choose a dictionary first.
 */
#include "shell/menus.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "chooser/chooser.h"
#include "editor/editor.h"
#include "help/help_screens.h"
#include "learning/learning.h"
#include "screen/menu.h"
#include "shell/globals.h"
#include "shell/new_dictionary.h"
#include "text/codepage852.h"

namespace zapamix {

namespace {

using Command = void (*)(Console&);

// Gives newDictionary, which also takes the name, the signature the command table needs.
void newDictionaryCommand(Console& con) { newDictionary(con, currentDictionary); }

// One pull-down menu of the main screen: its items' commands, and the menus
// Right and Left lead to.
struct MainMenu {
    RingMenu menu;
    // commands[i] belongs to item i + 1; null where the menu has no such item.
    std::array<Command, 3> commands;
    std::string_view onRight;
    std::string_view onLeft;
};

constexpr MainMenu kDictionaryMenu{{menuBar::dictionaries, 2, {"Nowy      Ctrl+N"_cp, "Otwórz    Ctrl+O"_cp}, menuBar::plain},
                                   {newDictionaryCommand, openForEditing, nullptr},
                                   "F2",
                                   "F3"};
constexpr MainMenu kLearnMenu{{menuBar::learning, 19, {"Ucz się!  Ctrl+U"_cp}, menuBar::plain}, {openForLearning, nullptr, nullptr}, "F3", "F1"};
constexpr MainMenu kHelpMenu{{menuBar::help, 33, {"Pomoc"_cp, "Bugs'y"_cp, "Informacje o..."_cp}, menuBar::plain},
                             {showHelp, showBugs, showAbout},
                             "F1",
                             "F2"};

void runMenu(Console& con, const MainMenu& menu) {
    runRingMenu(con, menu.menu, menuCommand);
    for (std::size_t i = 0; i < menu.commands.size(); ++i) {
        // "1" runs commands[0], "2" commands[1]. The size test keeps longer answers out. The loop
        // goes on after a command, so a command that changed menuCommand to a later number would
        // start that one too.
        if (menuCommand.size() == 1 && menuCommand[0] == static_cast<char>('1' + i) && menu.commands[i])
            menu.commands[i](con);
    }
    // onRight is "F1" to "F3", never menuAnswer::left, so the next test cannot move a second time.
    if (menuCommand == menuAnswer::right) menuCommand = menu.onRight;
    if (menuCommand == menuAnswer::left) menuCommand = menu.onLeft;
}

}  // namespace

void dictionaryMenu(Console& con) { runMenu(con, kDictionaryMenu); }
void learnMenu(Console& con) { runMenu(con, kLearnMenu); }
void helpMenu(Console& con) { runMenu(con, kHelpMenu); }

void openForEditing(Console& con) {
    // Begins as cancelled, so nothing opens unless chooseDictionary sets it to 0.
    std::uint8_t cancelled = 1;
    DictionaryFile file;
    chooseDictionary(con, currentDictionary, cancelled, file);
    if (cancelled == 0) editDictionary(con, file);
}
void openForLearning(Console& con) {
    std::uint8_t cancelled = 1;
    DictionaryFile file;
    chooseDictionary(con, currentDictionary, cancelled, file);
    if (cancelled != 0) return;
    std::mt19937 random = clockSeededRandom();
    learnDictionary(con, file, random);
}

}  // namespace zapamix
