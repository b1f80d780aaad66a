#include "shell/main_loop.h"

#include <optional>
#include <string>

#include "console/keys.h"
#include "dictionary/dictionary_directory.h"
#include "program/program_end.h"
#include "screen/clicks.h"
#include "screen/draw.h"
#include "screen/hints.h"
#include "screen/menu.h"
#include "screen/status_line.h"
#include "shell/exit_box.h"
#include "shell/globals.h"
#include "shell/menus.h"
#include "text/codepage852.h"

namespace zapamix {

namespace {

constexpr auto kNoDirectoryMessage = "Nie mozna utworzyc katalogu .\\Slowniki!"_cp;
// A failure, so that scripts can see it.
constexpr int kNoDirectoryExitCode = 1;

// The main screen's keys; every other key is ignored.
struct KeyCommand {
    Key key;
    void (*run)(Console&);
};

constexpr KeyCommand kKeyCommands[] = {
    {key::f1, dictionaryMenu},
    {key::f2, learnMenu},
    {key::f3, helpMenu},
    {key::ctrlN, newCurrentDictionary},
    {key::ctrlO, openForEditing},
    {key::ctrlU, openForLearning},
    {key::esc, confirmExit},
};

bool opensMenu(MenuCommand command) {
    return command == MenuCommand::openF1 || command == MenuCommand::openF2 || command == MenuCommand::openF3;
}

void runKey(Console& con, Key k) {
    for (const KeyCommand& command : kKeyCommands)
        if (command.key == k) command.run(con);
}

}  // namespace

void ensureDictionaryDirectory() {
    if (enterDictionaryDirectory(true) == 0) return;
    // Written once the terminal is given back, where the cursor stood at start.
    std::string text(kNoDirectoryMessage);
    text += "\r\n";
    endProgram(kNoDirectoryExitCode, std::move(text));
}

void mainLoop(Console& con) {
    ensureDictionaryDirectory();
    fillDesktop(con);
    showMenuBar(con, MenuBar::plain);
    showHint(con, Hint::chooseAnOption);

    while (lastKey != key::ctrlL) {
        // Each test sees what the one before left, so Right in the F1 menu
        // opens the F2 menu within the same turn.
        if (menuCommand == MenuCommand::openF1) dictionaryMenu(con);
        if (menuCommand == MenuCommand::openF2) learnMenu(con);
        if (menuCommand == MenuCommand::openF3) helpMenu(con);
        if (menuCommand == MenuCommand::cancelled) showHint(con, Hint::chooseAnOption);
        if (opensMenu(menuCommand)) continue;

        const InputEvent event = getKey(con);
        // The bar's items are the only places on the main screen.
        if (const std::optional<Key> k = barKeyAt(MenuBar::plain, event)) playKeys(con, {*k});
        if (event.kind != InputKind::key) continue;
        lastKey = event.key;
        runKey(con, lastKey);
    }
}

}  // namespace zapamix
