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

void newDictionaryCommand(Console& con) { newDictionary(con, currentDictionary); }

// One pull-down menu of the main screen: its items' commands, and the menus
// Right and Left lead to.
struct MainMenu {
    RingMenu menu;
    std::array<Command, 3> commands;
    MenuCommand onRight;
    MenuCommand onLeft;
};

constexpr MainMenu kDictionaryMenu{{MenuBar::dictionaries, 2, {"Nowy      Ctrl+N"_cp, "Otwórz    Ctrl+O"_cp}, MenuBar::plain},
                                   {newDictionaryCommand, openForEditing, nullptr},
                                   MenuCommand::openF2,
                                   MenuCommand::openF3};
constexpr MainMenu kLearnMenu{{MenuBar::learning, 19, {"Ucz się!  Ctrl+U"_cp}, MenuBar::plain}, {openForLearning, nullptr, nullptr}, MenuCommand::openF3, MenuCommand::openF1};
constexpr MainMenu kHelpMenu{{MenuBar::help, 33, {"Pomoc"_cp, "Bugs'y"_cp, "Informacje o..."_cp}, MenuBar::plain},
                             {showHelp, showBugs, showAbout},
                             MenuCommand::openF1,
                             MenuCommand::openF2};

void runMenu(Console& con, const MainMenu& menu) {
    menuCommand = runRingMenu(con, menu.menu);
    const int item = chosenItem(menuCommand);
    const auto index = static_cast<std::size_t>(item - 1);
    if (item >= 1 && index < menu.commands.size() && menu.commands[index]) menu.commands[index](con);
    if (menuCommand == MenuCommand::right) menuCommand = menu.onRight;
    if (menuCommand == MenuCommand::left) menuCommand = menu.onLeft;
}

}  // namespace

void dictionaryMenu(Console& con) { runMenu(con, kDictionaryMenu); }
void learnMenu(Console& con) { runMenu(con, kLearnMenu); }
void helpMenu(Console& con) { runMenu(con, kHelpMenu); }

void openForEditing(Console& con) {
    const std::optional<DictionaryFile> file = chooseDictionary(con);
    if (!file) return;
    currentDictionary = file->name;
    editDictionary(con, *file);
}
void openForLearning(Console& con) {
    const std::optional<DictionaryFile> file = chooseDictionary(con);
    if (!file) return;
    currentDictionary = file->name;
    std::mt19937 random = clockSeededRandom();
    learnDictionary(con, *file, random);
}

}  // namespace zapamix
