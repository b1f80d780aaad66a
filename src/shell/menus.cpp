#include "shell/menus.h"

#include <array>
#include <cstdint>
#include <optional>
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

// One pull-down menu of the main screen: its items' commands, and the menus
// Right and Left lead to.
struct MainMenu {
    Menu menu;
    std::array<Command, 3> commands{};
    MenuCommand onRight = MenuCommand::nothing;
    MenuCommand onLeft = MenuCommand::nothing;
};

constexpr MainMenu kDictionaryMenu{
    .menu = {.column = 2,
             .items = {"Nowy      Ctrl+N"_cp, "Otwórz    Ctrl+O"_cp},
             .barWhileOpen = MenuBar::dictionaries},
    .commands = {newCurrentDictionary, openForEditing},
    .onRight = MenuCommand::openF2,
    .onLeft = MenuCommand::openF3,
};
constexpr MainMenu kLearnMenu{
    .menu = {.column = 19, .items = {"Ucz się!  Ctrl+U"_cp}, .barWhileOpen = MenuBar::learning},
    .commands = {openForLearning},
    .onRight = MenuCommand::openF3,
    .onLeft = MenuCommand::openF1,
};
constexpr MainMenu kHelpMenu{
    .menu = {.column = 33, .items = {"Pomoc"_cp, "Bugs'y"_cp, "Informacje o..."_cp}, .barWhileOpen = MenuBar::help},
    .commands = {showHelp, showBugs, showAbout},
    .onRight = MenuCommand::openF1,
    .onLeft = MenuCommand::openF2,
};

void runMainMenu(Console& con, const MainMenu& menu) {
    menuCommand = runMenu(con, menu.menu);
    const int item = chosenItem(menuCommand);
    const auto index = static_cast<std::size_t>(item - 1);
    if (item >= 1 && index < menu.commands.size() && menu.commands[index]) menu.commands[index](con);
    if (menuCommand == MenuCommand::right) menuCommand = menu.onRight;
    if (menuCommand == MenuCommand::left) menuCommand = menu.onLeft;
}

// The chooser, and a dictionary chosen there as the current one.
std::optional<DictionaryFile> chooseCurrentDictionary(Console& con) {
    std::optional<DictionaryFile> file = chooseDictionary(con);
    if (file) currentDictionary = file->name;
    return file;
}

}  // namespace

void newCurrentDictionary(Console& con) { newDictionary(con, currentDictionary); }

void dictionaryMenu(Console& con) { runMainMenu(con, kDictionaryMenu); }
void learnMenu(Console& con) { runMainMenu(con, kLearnMenu); }
void helpMenu(Console& con) { runMainMenu(con, kHelpMenu); }

void openForEditing(Console& con) {
    if (const std::optional<DictionaryFile> file = chooseCurrentDictionary(con)) editDictionary(con, *file);
}

void openForLearning(Console& con) {
    if (const std::optional<DictionaryFile> file = chooseCurrentDictionary(con)) {
        std::mt19937 random = clockSeededRandom();
        learnDictionary(con, *file, random);
    }
}

}  // namespace zapamix
