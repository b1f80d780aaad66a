#include "screen/menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/draw.h"
#include "support/scripted_backend.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

using testing::bgAt;
using testing::fgAt;
using testing::rowText;
using testing::ScriptedBackend;
using testing::textAt;

struct BarCase {
    int state;
    std::string row;           // the whole of row 1
    int highlightFrom, highlightTo;  // light grey columns, 0 for none
};

const std::string kMainBar =
    " F1: Słowniki     F2: Nauka     F3: Pomoc                          Esc: Wyjście ";
const std::string kEditorBar =
    " F1: Słownik      F2: Słówko                                       Esc: Wyjście ";
const std::string kLearningBar =
    "                                                                   Esc: Wyjście ";

TEST(ShowMenuBar, ItemsAndHighlightByState) {
    const std::vector<BarCase> cases = {
        {0, kMainBar, 0, 0},      {1, kMainBar, 2, 13},     {2, kMainBar, 19, 27},  {3, kMainBar, 33, 41},
        {4, kMainBar, 68, 79},    {9, kMainBar, 0, 0},      {10, kEditorBar, 0, 0}, {12, kEditorBar, 2, 12},
        {13, kEditorBar, 19, 28}, {39, kEditorBar, 0, 0},   {14, kEditorBar, 0, 0},
        {40, kLearningBar, 0, 0}, {200, kLearningBar, 0, 0},
    };
    for (const BarCase& c : cases) {
        ScriptedBackend keys;
        Console con{keys};
        showMenuBar(con, c.state);
        EXPECT_EQ(rowText(con, 1), c.row) << "state " << c.state;
        for (int x = 1; x <= 80; ++x) {
            const bool lit = x >= c.highlightFrom && x <= c.highlightTo;
            EXPECT_EQ(bgAt(con, x, 1), lit ? 7 : 6) << "state " << c.state << " column " << x;
            EXPECT_EQ(fgAt(con, x, 1), 1) << "state " << c.state << " column " << x;
        }
        EXPECT_EQ(bgAt(con, 1, 2), 0);
    }
}

struct MenuTest : ::testing::Test {
    ScriptedBackend keys;
    Console con{keys};
    std::string result;

    void SetUp() override { fillDesktop(con); }

    void run(int x, std::vector<std::string_view> items) {
        items.resize(5);
        pullDownMenu(con, result, x, items[0], items[1], items[2], items[3], items[4]);
    }

    // The screen at the moment of each key read is only visible to a backend;
    // the test instead stops the menu by running out of keys.
    void runUntilKeysRunOut(int x, std::vector<std::string_view> items) {
        EXPECT_EQ(testing::exitCodeOf([&] { run(x, items); }), testing::kScriptExhausted);
    }

    int selectedRow(int x) {
        int row = 0;
        for (int y = 3; y <= 7; ++y)
            if (bgAt(con, x + 1, y) == 1) {
                EXPECT_EQ(row, 0) << "two items selected";
                row = y - 2;
            }
        return row;
    }
};

const std::vector<std::string_view> kDictionaryItems = {"Nowy      Ctrl+N"_cp, "Otwórz    Ctrl+O"_cp};
const std::vector<std::string_view> kHelpItems = {"Pomoc"_cp, "Ograniczenia"_cp, "O programie"_cp};

TEST_F(MenuTest, OpensWithTheFirstItemSelected) {
    runUntilKeysRunOut(2, kDictionaryItems);
    EXPECT_EQ(textAt(con, 2, 2, 20), "┌──────────────────┐");
    EXPECT_EQ(textAt(con, 2, 3, 20), "│ Nowy      Ctrl+N │");
    EXPECT_EQ(textAt(con, 2, 4, 20), "│ Otwórz    Ctrl+O │");
    EXPECT_EQ(textAt(con, 2, 5, 20), "└──────────────────┘");
    // Bars over columns 3-20: selected white on blue, the other black on grey.
    for (int x = 3; x <= 20; ++x) {
        EXPECT_EQ(bgAt(con, x, 3), 1) << x;
        EXPECT_EQ(bgAt(con, x, 4), 7) << x;
    }
    EXPECT_EQ(fgAt(con, 4, 3), 15);
    EXPECT_EQ(fgAt(con, 4, 4), 0);
    EXPECT_EQ(fgAt(con, 2, 3), 1);
    EXPECT_EQ(bgAt(con, 21, 3), 7);
    // Shadow two columns right, one row down.
    EXPECT_EQ(bgAt(con, 22, 3), 0);
    EXPECT_EQ(bgAt(con, 23, 6), 0);
    EXPECT_EQ(bgAt(con, 4, 6), 0);
    EXPECT_EQ(bgAt(con, 3, 6), 7);
    EXPECT_EQ(textAt(con, 2, 25, 23), "Wybierz którąś z opcji.");
}

TEST_F(MenuTest, UpAndDownWrapBothWays) {
    struct Case {
        std::vector<int> moves;  // scan codes
        int selected;
    };
    const std::vector<Case> cases = {
        {{scan::down}, 2},
        {{scan::down, scan::down}, 3},
        {{scan::down, scan::down, scan::down}, 1},
        {{scan::up}, 3},
        {{scan::up, scan::up}, 2},
        {{scan::up, scan::down}, 1},
    };
    for (const Case& c : cases) {
        ScriptedBackend moves;
        Console menuCon{moves};
        fillDesktop(menuCon);
        for (int code : c.moves) moves.extended(static_cast<std::uint8_t>(code));
        moves.press(key::enter);
        std::string chosen;
        pullDownMenu(menuCon, chosen, 33, kHelpItems[0], kHelpItems[1], kHelpItems[2], "", "");
        EXPECT_EQ(chosen, std::to_string(c.selected));
    }
}

TEST_F(MenuTest, MovingRedrawsTheOldAndTheNewItem) {
    keys.extended(scan::down).extended(scan::down);
    runUntilKeysRunOut(33, kHelpItems);
    EXPECT_EQ(selectedRow(33), 3);
    EXPECT_EQ(fgAt(con, 35, 5), 15);
    EXPECT_EQ(fgAt(con, 35, 3), 0);
    EXPECT_EQ(textAt(con, 34, 5, 18), " O programie      ");
}

TEST_F(MenuTest, OneItemMenuKeepsItsItem) {
    keys.extended(scan::down).extended(scan::up).extended(scan::up).press(key::enter);
    run(19, {"Ucz się"_cp});
    EXPECT_EQ(result, "1");
}

TEST_F(MenuTest, OtherKeysAreIgnored) {
    keys.extended(scan::f1).extended(scan::f2).extended(scan::f3).type("aZ").press(key::tab);
    keys.extended(scan::home).extended(scan::pageDown);
    runUntilKeysRunOut(2, kDictionaryItems);
    EXPECT_EQ(selectedRow(2), 1);
    EXPECT_EQ(textAt(con, 2, 3, 20), "│ Nowy      Ctrl+N │");
}

TEST_F(MenuTest, ResultsAndTheClosedMenu) {
    struct Case {
        std::vector<int> keys;  // negative: extended scan code
        std::string result;
    };
    const std::vector<Case> cases = {
        {{key::enter}, "1"},
        {{-scan::down, -scan::down, -scan::down, -scan::down, key::enter}, "5"},
        {{key::esc}, "brak"},
        {{-scan::down, -scan::left}, "lewo"},
        {{-scan::right}, "prawo"},
    };
    for (const Case& c : cases) {
        ScriptedBackend script;
        Console menuCon{script};
        fillDesktop(menuCon);
        const CellGrid desktop = menuCon.cells;
        for (int k : c.keys) {
            if (k < 0) {
                script.extended(static_cast<std::uint8_t>(-k));
            } else {
                script.press(static_cast<std::uint8_t>(k));
            }
        }
        std::string chosen = "old";
        pullDownMenu(menuCon, chosen, 33, "1", "2", "3", "4", "5");
        EXPECT_EQ(chosen, c.result);
        // The menu and its shadow are gone, hint 1 stands on row 25.
        for (std::size_t i = 80; i < 24 * 80; ++i) EXPECT_EQ(menuCon.cells[i], desktop[i]) << c.result << " " << i;
        EXPECT_EQ(textAt(menuCon, 2, 25, 23), "Wybierz którąś z opcji.");
    }
}

TEST_F(MenuTest, ItemsAreCutTo20AndCountedUntilEmpty) {
    keys.extended(scan::up).press(key::enter);
    run(2, {"abcdefghijklmnopqrstuvwxyz"_cp, "b"_cp});
    EXPECT_EQ(result, "2");

    ScriptedBackend more;
    Console con2{more};
    fillDesktop(con2);
    EXPECT_EQ(testing::exitCodeOf([&] {
                  pullDownMenu(con2, result, 2, "abcdefghijklmnopqrstuvwxyz", "b", "", "", "");
              }),
              testing::kScriptExhausted);
    // Two items: the bottom frame on row 5.
    EXPECT_EQ(textAt(con2, 2, 5, 1), "└");
    // The 21 characters of the bar text run one cell past the 18-cell bar.
    EXPECT_EQ(textAt(con2, 3, 3, 21), " abcdefghijklmnopqrst");
}

}  // namespace
}  // namespace zapamix
