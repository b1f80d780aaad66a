#include <gtest/gtest.h>

#include <filesystem>

#include "console/codepage852.h"
#include "console/keys.h"
#include "shell/globals.h"
#include "shell/main_loop.h"
#include "support/scripted_backend.h"
#include "support/temp_directory.h"

namespace zapamix {
namespace {

namespace fs = std::filesystem;
using testing::bgAt;
using testing::fgAt;
using testing::fileBytes;
using testing::kScriptExhausted;
using testing::textAt;

constexpr int kReturned = -1;

// The whole program from start-up, driven by a key script in a fresh
// directory.
struct ShellTest : ::testing::Test {
    testing::TempDirectory dir;
    testing::ScriptedBackend keys;
    Console con{keys};
    std::string endText;

    ShellTest() { resetShellGlobals(); }

    int run() { return testing::exitCodeOf([&] { mainLoop(con); }, &endText); }

    // The grid of the main screen as start-up paints it.
    CellGrid mainScreen() {
        testing::ScriptedBackend none;
        Console fresh{none};
        testing::TempDirectory elsewhere;
        testing::exitCodeOf([&] { mainLoop(fresh); });
        return fresh.cells;
    }

    fs::path dictionaryDir() const { return dir.path() / "slowniki"; }
    std::string hint() const { return textAt(con, 2, 25, 60); }
};

int glyphCount(std::string_view utf8) {
    int chars = 0;
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++chars;
    return chars;
}

std::string padded(std::string_view utf8, int width) {
    std::string s(utf8);
    s.append(static_cast<std::size_t>(width - glyphCount(utf8)), ' ');
    return s;
}

std::string repeated(std::string_view utf8, int times) {
    std::string s;
    for (int i = 0; i < times; ++i) s += utf8;
    return s;
}

TEST_F(ShellTest, StartUpCreatesTheDictionaryDirectoryAndPaintsTheMainScreen) {
    EXPECT_EQ(run(), kScriptExhausted);
    EXPECT_TRUE(fs::is_directory(dictionaryDir()));
    EXPECT_EQ(fs::current_path(), dictionaryDir());

    EXPECT_EQ(textAt(con, 2, 1, 12), "F1: Słowniki");
    EXPECT_EQ(textAt(con, 19, 1, 9), "F2: Nauka");
    EXPECT_EQ(textAt(con, 33, 1, 10), "F3: Pomoc ");
    EXPECT_EQ(textAt(con, 68, 1, 12), "Esc: Wyjście");
    for (int x : {1, 2, 40, 80}) {
        EXPECT_EQ(fgAt(con, x, 1), 1);
        EXPECT_EQ(bgAt(con, x, 1), 6);
    }
    for (int y : {2, 13, 24}) {
        EXPECT_EQ(textAt(con, 1, y, 80), repeated("▒", 80));
        EXPECT_EQ(fgAt(con, 40, y), 1);
        EXPECT_EQ(bgAt(con, 40, y), 7);
    }
    EXPECT_EQ(textAt(con, 1, 25, 80), " " + padded("Wybierz którąś z opcji.", 79));
    EXPECT_EQ(fgAt(con, 2, 25), 0);
    EXPECT_EQ(bgAt(con, 2, 25), 3);
    EXPECT_EQ(keys.lastCursorX(), 80);
    EXPECT_EQ(keys.lastCursorY(), 25);
}

TEST_F(ShellTest, StartUpEntersAnExistingDictionaryDirectory) {
    fs::create_directory("slowniki");
    testing::writeFileBytes("slowniki/a.dik", "x\r\n");
    EXPECT_EQ(run(), kScriptExhausted);
    EXPECT_EQ(fs::current_path(), dictionaryDir());
    EXPECT_EQ(fileBytes("a.dik"), "x\r\n");
}

TEST_F(ShellTest, StartUpEntersTheDirectoryWhateverTheCaseOfItsName) {
    fs::create_directory("SLOWNIKI");
    EXPECT_EQ(run(), kScriptExhausted);
    EXPECT_EQ(fs::current_path(), dir.path() / "SLOWNIKI");
    EXPECT_FALSE(fs::exists(dir.path() / "slowniki"));
}

TEST_F(ShellTest, APlainFileNamedSlownikiEndsWithTheMessageAndNothingDrawn) {
    testing::writeFileBytes("slowniki", "");
    EXPECT_EQ(run(), 1);
    EXPECT_EQ(endText, "Nie mozna utworzyc katalogu .\\Slowniki!\r\n");
    EXPECT_EQ(con.cells, CellGrid{});
    EXPECT_EQ(keys.presentCount(), 0);
    EXPECT_EQ(fs::current_path(), dir.path());
}

TEST_F(ShellTest, KeysWithoutAMeaningChangeNothingAndCtrlLEndsAtOnce) {
    const CellGrid before = mainScreen();
    keys.type("a").press(key::ctrlS).extended(scan::pageUp).extended(scan::f4).press(key::enter).press(key::ctrlL);
    EXPECT_EQ(run(), kReturned);
    EXPECT_EQ(con.cells, before);
    EXPECT_EQ(keys.keysLeft(), 0u);
    EXPECT_EQ(fs::current_path(), dictionaryDir());
}

TEST_F(ShellTest, F1OpensTheDictionaryMenuAndEscClosesIt) {
    keys.extended(scan::f1);
    run();
    EXPECT_EQ(bgAt(con, 2, 1), 7);  // "F1: Słowniki" highlighted
    EXPECT_EQ(bgAt(con, 19, 1), 6);
    EXPECT_EQ(textAt(con, 3, 3, 17), " Nowy      Ctrl+N");
    EXPECT_EQ(fgAt(con, 3, 3), 15);
    EXPECT_EQ(bgAt(con, 3, 3), 1);
    EXPECT_EQ(textAt(con, 3, 4, 17), " Otwórz    Ctrl+O");
    EXPECT_EQ(bgAt(con, 3, 4), 7);

    const CellGrid before = mainScreen();
    con.cells = {};
    keys.extended(scan::f1).extended(scan::down).press(key::esc);
    resetShellGlobals();
    run();
    EXPECT_EQ(con.cells, before);
}

TEST_F(ShellTest, RightAndLeftGoRoundTheRingOfMenus) {
    struct Case {
        std::vector<std::uint8_t> arrows;
        int openColumn;  // left frame of the menu that is open at the end
        std::string firstItem;
    };
    const std::vector<Case> cases = {
        {{}, 2, " Nowy      Ctrl+N"},
        {{scan::right}, 19, " Ucz się!  Ctrl+U"},
        {{scan::right, scan::right}, 33, " Pomoc"},
        {{scan::right, scan::right, scan::right}, 2, " Nowy      Ctrl+N"},
        {{scan::left}, 33, " Pomoc"},
        {{scan::left, scan::left}, 19, " Ucz się!  Ctrl+U"},
        {{scan::right, scan::left}, 2, " Nowy      Ctrl+N"},
    };
    for (const Case& c : cases) {
        testing::TempDirectory fresh;
        testing::ScriptedBackend script;
        Console screen{script};
        resetShellGlobals();
        script.extended(scan::f1);
        for (auto arrow : c.arrows) script.extended(arrow);
        testing::exitCodeOf([&] { mainLoop(screen); });
        SCOPED_TRACE(c.firstItem);
        EXPECT_EQ(textAt(screen, c.openColumn + 1, 3, glyphCount(c.firstItem)), c.firstItem);
        EXPECT_EQ(bgAt(screen, c.openColumn + 1, 3), 1);
        // At most one pull-down is on screen: the other menus' rows are desktop.
        for (int column : {2, 19, 33}) {
            if (column == c.openColumn) continue;
            if (column + 1 >= c.openColumn && column + 1 <= c.openColumn + 21) continue;
            EXPECT_EQ(textAt(screen, column + 1, 3, 1), "▒") << column;
        }
    }
}

TEST_F(ShellTest, EscInAMenuThenCtrlNBringsHintOneBackButAMenuChoiceKeepsHintFive) {
    keys.extended(scan::f1).press(key::esc);
    keys.press(key::ctrlN).type("slowo").press(key::enter).type("opis").press(key::enter);
    keys.press(key::ctrlS);  // one more turn of the main loop
    run();
    EXPECT_EQ(hint(), padded("Wybierz którąś z opcji.", 60));

    resetShellGlobals();
    testing::TempDirectory fresh;
    testing::ScriptedBackend script;
    Console screen{script};
    script.extended(scan::f1).press(key::enter).type("inne").press(key::enter).type("opis").press(key::enter);
    script.press(key::ctrlS);
    testing::exitCodeOf([&] { mainLoop(screen); });
    EXPECT_EQ(textAt(screen, 2, 25, 15), "Plik utworzony.");
    EXPECT_EQ(fileBytes("inne.dik"), "opis\r\n");
}

TEST_F(ShellTest, TheExitBoxAndItsCancelPathRestoreTheScreenCellByCell) {
    keys.press(key::esc);
    run();
    EXPECT_EQ(bgAt(con, 68, 1), 7);  // "Esc: Wyjście" highlighted
    EXPECT_EQ(textAt(con, 36, 9, 9), " Wyjście ");
    EXPECT_EQ(fgAt(con, 36, 9), 4);
    EXPECT_EQ(textAt(con, 28, 11, 25), "Czy napewno chcesz wyjść?");
    EXPECT_EQ(fgAt(con, 28, 11), 0);
    EXPECT_EQ(textAt(con, 44, 13, 8), " Anuluj ");
    EXPECT_EQ(bgAt(con, 44, 13), 4);
    EXPECT_EQ(textAt(con, 29, 13, 7), " Wyjdź ");
    EXPECT_EQ(bgAt(con, 29, 13), 7);
    EXPECT_EQ(textAt(con, 2, 25, 19), "<-, ->: Wybór opcji");

    const CellGrid before = mainScreen();
    for (auto script : {std::vector<std::pair<bool, std::uint8_t>>{{false, key::enter}},
                        {{false, key::esc}},
                        {{true, scan::left}, {false, key::esc}},
                        {{true, scan::left}, {true, scan::right}, {false, key::enter}}}) {
        testing::TempDirectory fresh;
        testing::ScriptedBackend keysNow;
        Console screen{keysNow};
        resetShellGlobals();
        keysNow.press(key::esc);
        for (auto [isExtended, code] : script) isExtended ? keysNow.extended(code) : keysNow.press(code);
        EXPECT_EQ(testing::exitCodeOf([&] { mainLoop(screen); }), kScriptExhausted);
        EXPECT_EQ(screen.cells, before);
    }
}

TEST_F(ShellTest, WyjdzPaintsTheFarewellBoxAndGoesBackToTheStartDirectory) {
    keys.press(key::esc).extended(scan::left).press(key::enter);
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(endText, "");
    EXPECT_EQ(fs::current_path(), dir.path());
    EXPECT_EQ(textAt(con, 30, 10, 24), "╔" + repeated("═", 7) + " Koniec " + repeated("═", 7) + "╗");
    EXPECT_EQ(fgAt(con, 30, 10), 8);
    EXPECT_EQ(bgAt(con, 30, 10), 7);
    EXPECT_EQ(textAt(con, 36, 12, 13), "Zapamix 1.1.0");
    EXPECT_EQ(fgAt(con, 36, 12), 8);
    EXPECT_EQ(textAt(con, 30, 14, 1), "╚");
    // No shadow, the rest blank light grey on black.
    EXPECT_EQ(cellAt(con, 54, 11), (Cell{' ', 0x07}));
    EXPECT_EQ(cellAt(con, 1, 1), (Cell{' ', 0x07}));
    EXPECT_EQ(cellAt(con, 80, 25), (Cell{' ', 0x07}));
    EXPECT_EQ(con.window.x1, 1);
    EXPECT_EQ(con.window.y2, 25);
    EXPECT_EQ(con.cursorX, 1);
    EXPECT_EQ(con.cursorY, 16);
    EXPECT_EQ(con.attr & 0x0F, 0);
}

}  // namespace
}  // namespace zapamix
