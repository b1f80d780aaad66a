#include "shell/main_loop.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "console/codepage852.h"
#include "console/keys.h"
#include "console/program_end.h"
#include "screen/draw.h"
#include "screen/hints.h"
#include "screen/menu.h"
#include "screen/status_line.h"
#include "shell/exit_box.h"
#include "shell/globals.h"
#include "shell/menus.h"
#include "shell/new_dictionary.h"

namespace zapamix {

namespace {

constexpr const char* kDictionaryDirectory = "slowniki";
constexpr auto kNoDirectoryMessage = "Nie mozna utworzyc katalogu .\\Slowniki!"_cp;
// A failure, so that scripts can see it.
constexpr int kNoDirectoryExitCode = 1;

void runKey(Console& con, std::uint8_t code) {
    switch (code) {
        case key::ctrlN:
            newDictionary(con, currentDictionary);
            break;
        case key::ctrlO:
            openForEditing(con);
            break;
        case key::ctrlU:
            openForLearning(con);
            break;
        case key::esc:
            confirmExit(con);
            break;
        default:
            break;
    }
}

void runExtendedKey(Console& con, std::uint8_t scanCode) {
    switch (scanCode) {
        case scan::f1:
            dictionaryMenu(con);
            break;
        case scan::f2:
            learnMenu(con);
            break;
        case scan::f3:
            helpMenu(con);
            break;
        default:
            break;
    }
}

// DOS found the directory whatever the case of its name; so do we, so that
// a "SLOWNIKI" brought over from DOS is not left aside for a new one.
bool enterDirectoryInAnyCase() {
    std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir("."), closedir);
    if (!dir) return false;
    while (const dirent* entry = readdir(dir.get())) {
        if (strcasecmp(entry->d_name, kDictionaryDirectory) != 0) continue;
        struct stat info {};
        if (stat(entry->d_name, &info) == 0 && S_ISDIR(info.st_mode) && chdir(entry->d_name) == 0) return true;
    }
    return false;
}

}  // namespace

void ensureDictionaryDirectory(Console&) {
    if (chdir(kDictionaryDirectory) == 0) return;
    if (enterDirectoryInAnyCase()) return;
    if (mkdir(kDictionaryDirectory, 0777) == 0 && chdir(kDictionaryDirectory) == 0) return;
    // Written once the terminal is given back, where the cursor stood at start.
    std::string text(kNoDirectoryMessage);
    text += "\r\n";
    endProgram(kNoDirectoryExitCode, std::move(text));
}

void mainLoop(Console& con) {
    ensureDictionaryDirectory(con);
    fillDesktop(con);
    showMenuBar(con, menuBar::plain);
    showHint(con, hint::chooseAnOption);

    while (lastKey != key::ctrlL) {
        // Each test sees what the one before left, so Right in the F1 menu
        // opens the F2 menu within the same turn.
        if (menuCommand == "F1") dictionaryMenu(con);
        if (menuCommand == "F2") learnMenu(con);
        if (menuCommand == "F3") helpMenu(con);
        if (menuCommand == "brak") showHint(con, hint::chooseAnOption);
        if (!menuCommand.empty() && menuCommand[0] == 'F') continue;

        const KeyStroke k = readKey(con);
        lastKey = k.code;
        if (k.extended) {
            runExtendedKey(con, lastKey);
        } else {
            runKey(con, lastKey);
        }
    }
}

}  // namespace zapamix
