/*
 * Runs mainLoop from start-up to its end with scripted keys and compares the screen, the exit
 * code, the end text and the working directory. A run ends in one of three ways: mainLoop returns,
 * the script runs out while the program waits for a key, or the program exits with a code of its
 * own. Start-up enters the dictionary directory, so the working directory changes during a run,
 * and the shell globals outlive it. Tests that play keys to a second program reset those globals
 * first.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "shell/globals.h"
#include "shell/main_loop.h"
#include "support/key_script.h"
#include "support/scripted_backend.h"
#include "support/temp_directory.h"
#include "support/utf8_text.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

namespace fs = std::filesystem;
using testing::boxColours;
using testing::boxText;
using testing::fileBytes;
using testing::kReturned;
using testing::kScriptExhausted;
using testing::padded;
using testing::play;
using testing::repeated;
using testing::textAt;

// The whole program from start-up, driven by a key script in a fresh
// directory.
struct ShellTest : ::testing::Test {
    testing::TempDirectory dir;
    testing::ScriptedBackend keys;
    // con is built from keys and has to come after it, since members are set up in the order of
    // their declaration.
    Console con{keys};
    std::string endText;

    ShellTest() { resetShellGlobals(); }

    // Gives kReturned when mainLoop comes back, kScriptExhausted when the keys run out, and
    // otherwise the program's exit code. The text the program ends with goes to endText.
    int run() { return testing::exitCodeOf([&] { mainLoop(con); }, &endText); }

    // The grid of the main screen as start-up paints it.
    CellGrid mainScreen() {
        // Without keys the loop ends at its first wait, with just the start screen painted. The
        // run has its own console and directory, so con, keys and the files in dir stay as they
        // are, and the working directory is back where it was once elsewhere is gone.
        testing::ScriptedBackend none;
        Console fresh{none};
        testing::TempDirectory elsewhere;
        testing::exitCodeOf([&] { mainLoop(fresh); });
        return fresh.cells;
    }

    // Built on the absolute dir.path(), so it names the same place after start-up has changed the
    // working directory.
    fs::path dictionaryDir() const { return dir.path() / "slowniki"; }
    std::string hint() const { return textAt(con, 2, 25, 60); }
};

TEST_F(ShellTest, StartUpCreatesTheDictionaryDirectoryAndPaintsTheMainScreen) {
    EXPECT_EQ(run(), kScriptExhausted);
    EXPECT_TRUE(fs::is_directory(dictionaryDir()));
    // The program stays in slowniki after start-up, which is why other tests here read a
    // dictionary by its bare name.
    EXPECT_EQ(fs::current_path(), dictionaryDir());

    // The menu bar, the desktop and hint 1.
    EXPECT_EQ(boxText(con, 1, 1, 80, 25),
              " F1: Słowniki     F2: Nauka     F3: Pomoc                          Esc: Wyjście \n" +
                  repeated(repeated("▒", 80) + "\n", 23) + " " + padded("Wybierz którąś z opcji.", 79) + "\n");
    EXPECT_EQ(boxColours(con, 1, 1, 80, 25), repeated(repeated("1", 80) + "\n", 24) + repeated("0", 80) + "\n");
    // Backgrounds are 6 for the bar, 7 for the desktop and 3 for the hint: 1 + 23 + 1 rows make
    // the 25 of the screen.
    EXPECT_EQ(boxColours(con, 1, 1, 80, 25, true),
              repeated("6", 80) + "\n" + repeated(repeated("7", 80) + "\n", 23) + repeated("3", 80) + "\n");
    // While the program waits for a key, the cursor is in the bottom right corner.
    EXPECT_EQ(keys.lastCursorX(), 80);
    EXPECT_EQ(keys.lastCursorY(), 25);
}

TEST_F(ShellTest, StartUpEntersAnExistingDictionaryDirectory) {
    fs::create_directory("slowniki");
    testing::writeFileBytes("slowniki/a.dik", "x\r\n");
    const fs::path killedSave = testing::writeAbandonedTemporary("slowniki", "a.dik");
    EXPECT_EQ(run(), kScriptExhausted);
    EXPECT_EQ(fs::current_path(), dictionaryDir());
    EXPECT_EQ(fileBytes("a.dik"), "x\r\n");
    // What a killed save left is gone.
    EXPECT_FALSE(fs::exists(dir.path() / killedSave));
    // The one entry left is a.dik, so the clean-up took the leftover without touching the
    // dictionary.
    EXPECT_EQ(std::distance(fs::directory_iterator("."), fs::directory_iterator()), 1);
}

TEST_F(ShellTest, StartUpEntersTheDirectoryWhateverTheCaseOfItsName) {
    // This needs a file system that tells upper and lower case apart; there a second directory
    // named slowniki could appear beside this one, and the last check shows that none does.
    fs::create_directory("SLOWNIKI");
    EXPECT_EQ(run(), kScriptExhausted);
    EXPECT_EQ(fs::current_path(), dir.path() / "SLOWNIKI");
    EXPECT_FALSE(fs::exists(dir.path() / "slowniki"));
}

TEST_F(ShellTest, APlainFileNamedSlownikiEndsWithTheMessageAndNothingDrawn) {
    // A plain file of that name blocks the directory: it can be neither entered nor created.
    testing::writeFileBytes("slowniki", "");
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(endText, "Nie mozna utworzyc katalogu .\\Slowniki!\r\n");
    // The grid has its initial cells and no frame was presented, so the directory is dealt with
    // before the first painting.
    EXPECT_EQ(con.cells, CellGrid{});
    EXPECT_EQ(keys.presentCount(), 0);
    EXPECT_EQ(fs::current_path(), dir.path());
}

TEST_F(ShellTest, KeysWithoutAMeaningChangeNothingAndCtrlLEndsAtOnce) {
    const CellGrid before = mainScreen();
    // Ctrl+L comes last because it makes mainLoop return, and kReturned tells that from a script
    // that ran out.
    play(keys, "a{^S}{pgup}{f4}{enter}{^L}");
    EXPECT_EQ(run(), kReturned);
    EXPECT_EQ(con.cells, before);
    EXPECT_EQ(keys.keysLeft(), 0u);
    // Ctrl+L leaves the working directory in slowniki, unlike Wyjdź in the exit box, which goes
    // back to the start directory.
    EXPECT_EQ(fs::current_path(), dictionaryDir());
}

TEST_F(ShellTest, F1OpensTheDictionaryMenuAndEscClosesIt) {
    play(keys, "{f1}");
    run();
    // "F1: Słowniki" highlighted over the menu.
    EXPECT_EQ(boxText(con, 2, 1, 23, 6),
              "F1: Słowniki     F2: N\n"
              "┌──────────────────┐▒▒\n"
              "│ Nowy      Ctrl+N │▒▒\n"
              "│ Otwórz    Ctrl+O │▒▒\n"
              "└──────────────────┘▒▒\n"
              "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n");
    EXPECT_EQ(boxColours(con, 2, 1, 23, 6),
              "1111111111111111111111\n"
              "1111111111111111111111\n"
              "1FFFFFFFFFFFFFFFFFF188\n"
              "1000000000000000000188\n"
              "1111111111111111111188\n"
              "1188888888888888888888\n");
    // The twelve 7s in the first row are the highlight of F1: Słowniki. The 1s two rows below are
    // the bar, which stands on Nowy when the menu opens.
    EXPECT_EQ(boxColours(con, 2, 1, 23, 6, true),
              "7777777777776666666666\n"
              "7777777777777777777777\n"
              "7111111111111111111700\n"
              "7777777777777777777700\n"
              "7777777777777777777700\n"
              "7700000000000000000000\n");

    const CellGrid before = mainScreen();
    // The grid is emptied so that the comparison proves a full repaint and cannot pass on cells
    // left from the run before.
    con.cells = {};
    play(keys, "{f1}{down}{esc}");
    resetShellGlobals();
    run();
    EXPECT_EQ(con.cells, before);
}

TEST_F(ShellTest, RightAndLeftGoRoundTheRingOfMenus) {
    struct Case {
        std::string arrows;
        int openColumn;  // left frame of the menu that is open at the end
        std::string firstItem;
    };
    // The ring has three menus, with their left frames at columns 2, 19 and 33. Three steps right
    // therefore end where they began, and one step left from the first menu opens the last.
    const std::vector<Case> cases = {
        {"", 2, " Nowy      Ctrl+N"},
        {"{right}", 19, " Ucz się!  Ctrl+U"},
        {"{right}{right}", 33, " Pomoc"},
        {"{right*3}", 2, " Nowy      Ctrl+N"},
        {"{left}", 33, " Pomoc"},
        {"{left}{left}", 19, " Ucz się!  Ctrl+U"},
        {"{right}{left}", 2, " Nowy      Ctrl+N"},
    };
    for (const Case& c : cases) {
        testing::TempDirectory fresh;
        testing::ScriptedBackend script;
        Console screen{script};
        resetShellGlobals();
        play(script, "{f1}" + c.arrows);
        testing::exitCodeOf([&] { mainLoop(screen); });
        SCOPED_TRACE(c.firstItem);
        // Row 3 holds the first item of the open menu on its bar, and of
        // the other menus nothing: desktop all round.
        const int before = c.openColumn - 1;
        // An open menu takes 22 columns: two of frame, 18 of item and two of shadow. With its
        // frame at column 19, 18 desktop cells come before it and 80 - 18 - 22 = 40 after it.
        const int after = 80 - before - 22;
        EXPECT_EQ(boxText(screen, 1, 3, 80, 3),
                  repeated("▒", before) + "│" + padded(c.firstItem, 18) + "│▒▒" + repeated("▒", after) + "\n");
        // before + 1 takes in the left frame, whose foreground is 1 like the desktop's. In 188 the
        // 1 is the right frame and the 8s are the shadow.
        EXPECT_EQ(boxColours(screen, 1, 3, 80, 3),
                  repeated("1", before + 1) + repeated("F", 18) + "188" + repeated("1", after) + "\n");
        EXPECT_EQ(boxColours(screen, 1, 3, 80, 3, true),
                  repeated("7", before + 1) + repeated("1", 18) + "700" + repeated("7", after) + "\n");
    }
}

TEST_F(ShellTest, EscInAMenuThenCtrlNBringsHintOneBackButAMenuChoiceKeepsHintFive) {
    // The three calls add up to one script. Here the dialog is opened by Ctrl+N on the main
    // screen, and the next turn of the loop paints hint 1 over its message.
    play(keys, "{f1}{esc}");
    play(keys, "{^N}slowo{enter}opis{enter}");
    play(keys, "{^S}");  // one more turn of the main loop
    run();
    EXPECT_EQ(hint(), padded("Wybierz którąś z opcji.", 60));

    resetShellGlobals();
    testing::TempDirectory fresh;
    testing::ScriptedBackend script;
    Console screen{script};
    // Now the dialog is reached by Enter on Nowy in the menu, and its message outlasts the same
    // extra {^S}.
    play(script, "{f1}{enter}inne{enter}opis{enter}{^S}");
    testing::exitCodeOf([&] { mainLoop(screen); });
    EXPECT_EQ(textAt(screen, 2, 25, 15), "Plik utworzony.");
    EXPECT_EQ(fileBytes("inne.dik"), "opis\r\n");
}

TEST_F(ShellTest, TheExitBoxAndItsCancelPathRestoreTheScreenCellByCell) {
    play(keys, "{esc}");
    run();
    // "Esc: Wyjście" highlighted
    EXPECT_EQ(boxColours(con, 66, 1, 80, 1, true), "667777777777776\n");
    EXPECT_EQ(boxText(con, 20, 9, 62, 16),
              "╔═══════════════ Wyjście ═══════════════╗▒▒\n"
              "║                                       ║▒▒\n"
              "║       Czy napewno chcesz wyjść?       ║▒▒\n"
              "║                                       ║▒▒\n"
              "║         Wyjdź          Anuluj         ║▒▒\n"
              "║                                       ║▒▒\n"
              "╚═══════════════════════════════════════╝▒▒\n"
              "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n");
    EXPECT_EQ(boxColours(con, 20, 9, 62, 16),
              "4444444444444444444444444444444444444444411\n"
              "4888888888888888888888888888888888888888488\n"
              "4888888800000000000000000000000008888888488\n"
              "4888888888888888888888888888888888888888488\n"
              "488888888FFFFFFF88888888FFFFFFFF88888888488\n"
              "4888888888888888888888888888888888888888488\n"
              "4444444444444444444444444444444444444444488\n"
              "1188888888888888888888888888888888888888888\n");
    // The 4s at columns 44 to 51 lie behind Anuluj, so the box opens on the answer that stays in
    // the program, and {left} is needed to reach Wyjdź.
    EXPECT_EQ(boxColours(con, 20, 9, 62, 16, true),
              "7777777777777777777777777777777777777777777\n"
              "7777777777777777777777777777777777777777700\n"
              "7777777777777777777777777777777777777777700\n"
              "7777777777777777777777777777777777777777700\n"
              "7777777777777777777777774444444477777777700\n"
              "7777777777777777777777777777777777777777700\n"
              "7777777777777777777777777777777777777777700\n"
              "7700000000000000000000000000000000000000000\n");
    EXPECT_EQ(textAt(con, 2, 25, 19), "<-, ->: Wybór opcji");

    const CellGrid before = mainScreen();
    // Four ways to stay: Enter on Anuluj at once, Esc at once, Esc with the bar on Wyjdź, and
    // Enter after going to Wyjdź and back.
    for (const char* script : {"{enter}", "{esc}", "{left}{esc}", "{left}{right}{enter}"}) {
        testing::TempDirectory fresh;
        testing::ScriptedBackend keysNow;
        Console screen{keysNow};
        resetShellGlobals();
        play(keysNow, std::string("{esc}") + script);
        // The program was still waiting for keys when the script ran out, so the box was cancelled
        // and not confirmed.
        EXPECT_EQ(testing::exitCodeOf([&] { mainLoop(screen); }), kScriptExhausted);
        EXPECT_EQ(screen.cells, before);
    }
}

TEST_F(ShellTest, WyjdzPaintsTheFarewellBoxAndGoesBackToTheStartDirectory) {
    play(keys, "{esc}{left}{enter}");
    // The program ends with its own exit code 0 here, not by mainLoop returning, as it does after
    // Ctrl+L.
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(endText, "");
    EXPECT_EQ(fs::current_path(), dir.path());
    // No shadow, the rest blank light grey on black.
    const std::vector<std::string> box = {"╔═══════ Koniec ═══════╗", "║                      ║",
                                          "║     Zapamix 1.1.0    ║", "║                      ║",
                                          "╚══════════════════════╝"};
    const std::vector<std::string> colours = {"888888888888888888888888", "877777777777777777777778",
                                              "877777888888888888877778", "877777777777777777777778",
                                              "888888888888888888888888"};
    // Nine blank rows, the five of the box and eleven more make 25. Across, 29 + 24 + 27 columns
    // make 80.
    std::string text = repeated(repeated(" ", 80) + "\n", 9);
    std::string foreground = repeated(repeated("7", 80) + "\n", 9);
    std::string background = repeated(repeated("0", 80) + "\n", 9);
    for (std::size_t i = 0; i < box.size(); ++i) {
        text += repeated(" ", 29) + box[i] + repeated(" ", 27) + "\n";
        foreground += repeated("7", 29) + colours[i] + repeated("7", 27) + "\n";
        // Only the 24 columns of the box have the light grey background 7.
        background += repeated("0", 29) + repeated("7", 24) + repeated("0", 27) + "\n";
    }
    text += repeated(repeated(" ", 80) + "\n", 11);
    foreground += repeated(repeated("7", 80) + "\n", 11);
    background += repeated(repeated("0", 80) + "\n", 11);
    EXPECT_EQ(boxText(con, 1, 1, 80, 25), text);
    EXPECT_EQ(boxColours(con, 1, 1, 80, 25), foreground);
    EXPECT_EQ(boxColours(con, 1, 1, 80, 25, true), background);
    // The window is the whole screen again, so the cursor position below counts from its top left
    // corner.
    EXPECT_EQ(con.window.x1, 1);
    EXPECT_EQ(con.window.y2, 25);
    EXPECT_EQ(con.cursorX, 1);
    // The box ends at row 14, so the cursor is left two rows below it.
    EXPECT_EQ(con.cursorY, 16);
    EXPECT_EQ(con.attr & 0x0F, 0);
}

}  // namespace
}  // namespace zapamix
