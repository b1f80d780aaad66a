#include "screen/menu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "screen/draw.h"
#include "support/key_script.h"
#include "support/scripted_backend.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

using testing::bgAt;
using testing::boxColours;
using testing::boxText;
using testing::play;
using testing::rowText;
using testing::ScriptedBackend;
using testing::textAt;

// The highlight columns count from 1 and both ends belong to it: 2 to 13 covers "F1: Słowniki".
struct BarCase {
    int state;
    std::string row;           // the whole of row 1
    int highlightFrom, highlightTo;  // light grey columns, 0 for none
};

// The bars spell out all 80 columns, so a shifted item or a leftover character fails the
// comparison. Their size in bytes is larger, as the Polish letters take two bytes each in UTF-8.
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
        showMenuBar(con, static_cast<MenuBar>(c.state));
        EXPECT_EQ(rowText(con, 1), c.row) << "state " << c.state;
        std::string backgrounds(80, '6');
        for (int x = c.highlightFrom; x >= 1 && x <= c.highlightTo; ++x)
            backgrounds[static_cast<std::size_t>(x - 1)] = '7';
        EXPECT_EQ(boxColours(con, 1, 1, 80, 1), std::string(80, '1') + "\n") << "state " << c.state;
        EXPECT_EQ(boxColours(con, 1, 1, 80, 1, true), backgrounds + "\n") << "state " << c.state;
        EXPECT_EQ(bgAt(con, 1, 2), 0);
    }
}

struct MenuTest : ::testing::Test {
    ScriptedBackend keys;
    Console con{keys};
    MenuCommand result = MenuCommand::nothing;

    void SetUp() override { fillDesktop(con); }

    void run(int x, std::vector<std::string_view> items) {
        Menu menu{.column = x};
        std::copy(items.begin(), items.end(), menu.items.begin());
        result = pullDownMenu(con, menu);
    }

    // The screen at the moment of each key read is only visible to a backend;
    // the test instead stops the menu by running out of keys.
    void runUntilKeysRunOut(int x, std::vector<std::string_view> items) {
        EXPECT_EQ(testing::exitCodeOf([&] { run(x, items); }), testing::kScriptExhausted);
    }
};

const std::vector<std::string_view> kDictionaryItems = {"Nowy      Ctrl+N"_cp, "Otwórz    Ctrl+O"_cp};
const std::vector<std::string_view> kHelpItems = {"Pomoc"_cp, "Ograniczenia"_cp, "O programie"_cp};

// The menu of kDictionaryItems at column 2 with item 1 selected: bars over
// columns 3-20, the selected white on blue, the other black on grey; the
// shadow two columns right, one row down.
void expectDictionaryMenuOnItem1(const Console& con) {
    // The frame takes columns 2 to 21 and the shadow columns 22 and 23. The shadow keeps the
    // desktop's characters and changes only their colours, to 8 on 0, so it shows in the colour
    // drawings but not in the text. Its bottom row starts two cells in, where the first two cells
    // keep 1 on 7.
    EXPECT_EQ(boxText(con, 2, 2, 23, 6),
              "┌──────────────────┐▒▒\n"
              "│ Nowy      Ctrl+N │▒▒\n"
              "│ Otwórz    Ctrl+O │▒▒\n"
              "└──────────────────┘▒▒\n"
              "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n");
    EXPECT_EQ(boxColours(con, 2, 2, 23, 6),
              "1111111111111111111111\n"
              "1FFFFFFFFFFFFFFFFFF188\n"
              "1000000000000000000188\n"
              "1111111111111111111188\n"
              "1188888888888888888888\n");
    EXPECT_EQ(boxColours(con, 2, 2, 23, 6, true),
              "7777777777777777777777\n"
              "7111111111111111111700\n"
              "7777777777777777777700\n"
              "7777777777777777777700\n"
              "7700000000000000000000\n");
}

TEST_F(MenuTest, OpensWithTheFirstItemSelected) {
    runUntilKeysRunOut(2, kDictionaryItems);
    expectDictionaryMenuOnItem1(con);
    EXPECT_EQ(textAt(con, 2, 25, 23), "Wybierz którąś z opcji.");
}

TEST_F(MenuTest, UpAndDownWrapBothWays) {
    struct Case {
        const char* moves;
        int selected;
    };
    const std::vector<Case> cases = {
        {"{down}", 2},
        {"{down}{down}", 3},
        {"{down*3}", 1},
        {"{up}", 3},
        {"{up}{up}", 2},
        {"{up}{down}", 1},
    };
    for (const Case& c : cases) {
        ScriptedBackend moves;
        Console menuCon{moves};
        fillDesktop(menuCon);
        play(moves, std::string(c.moves) + "{enter}");
        EXPECT_EQ(pullDownMenu(menuCon, {.column = 33, .items = {kHelpItems[0], kHelpItems[1], kHelpItems[2]}}),
                  menuItem(c.selected));
    }
}

// Two moves pass over item 2 and stop on item 3. Items 1 and 2 must both be black on grey again,
// which fails if a move paints only the item it reaches.
TEST_F(MenuTest, MovingRedrawsTheOldAndTheNewItem) {
    play(keys, "{down}{down}");
    runUntilKeysRunOut(33, kHelpItems);
    EXPECT_EQ(boxText(con, 33, 2, 54, 7),
              "┌──────────────────┐▒▒\n"
              "│ Pomoc            │▒▒\n"
              "│ Ograniczenia     │▒▒\n"
              "│ O programie      │▒▒\n"
              "└──────────────────┘▒▒\n"
              "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n");
    EXPECT_EQ(boxColours(con, 33, 2, 54, 7),
              "1111111111111111111111\n"
              "1000000000000000000188\n"
              "1000000000000000000188\n"
              "1FFFFFFFFFFFFFFFFFF188\n"
              "1111111111111111111188\n"
              "1188888888888888888888\n");
    EXPECT_EQ(boxColours(con, 33, 2, 54, 7, true),
              "7777777777777777777777\n"
              "7777777777777777777700\n"
              "7777777777777777777700\n"
              "7111111111111111111700\n"
              "7777777777777777777700\n"
              "7700000000000000000000\n");
}

TEST_F(MenuTest, OneItemMenuKeepsItsItem) {
    play(keys, "{down}{up}{up}{enter}");
    run(19, {"Ucz się"_cp});
    EXPECT_EQ(result, MenuCommand::item1);
}

// The menu must look just as it did on opening, so none of these keys may move the selection or
// close it.
TEST_F(MenuTest, OtherKeysAreIgnored) {
    play(keys, "{f1}{f2}{f3}aZ{tab}{home}{pgdn}");
    runUntilKeysRunOut(2, kDictionaryItems);
    expectDictionaryMenuOnItem1(con);
}

TEST_F(MenuTest, ResultsAndTheClosedMenu) {
    struct Case {
        const char* keys;
        MenuCommand result;
    };
    const std::vector<Case> cases = {
        {"{enter}", MenuCommand::item1},     {"{down*4}{enter}", MenuCommand::item5},
        {"{esc}", MenuCommand::cancelled},   {"{down}{left}", MenuCommand::left},
        {"{right}", MenuCommand::right},
    };
    for (const Case& c : cases) {
        ScriptedBackend script;
        Console menuCon{script};
        fillDesktop(menuCon);
        const CellGrid desktop = menuCon.cells;
        play(script, c.keys);
        EXPECT_EQ(pullDownMenu(menuCon, {.column = 33, .items = {"1", "2", "3", "4", "5"}}), c.result) << c.keys;
        // The menu and its shadow are gone, hint 1 stands on row 25.
        for (std::size_t i = 80; i < 24 * 80; ++i) EXPECT_EQ(menuCon.cells[i], desktop[i]) << c.keys << " " << i;
        EXPECT_EQ(textAt(menuCon, 2, 25, 23), "Wybierz którąś z opcji.");
    }
}

TEST_F(MenuTest, ItemsAreCutTo20AndCountedUntilEmpty) {
    play(keys, "{up}{enter}");
    run(2, {"abcdefghijklmnopqrstuvwxyz"_cp, "b"_cp});
    EXPECT_EQ(result, MenuCommand::item2);

    ScriptedBackend more;
    Console con2{more};
    fillDesktop(con2);
    EXPECT_EQ(testing::exitCodeOf([&] {
                  pullDownMenu(con2, {.column = 2, .items = {"abcdefghijklmnopqrstuvwxyz", "b"}});
              }),
              testing::kScriptExhausted);
    // Two items: the bottom frame on row 5. The 21 characters of the bar
    // text run past the 18-cell bar, over the frame and the shadow.
    EXPECT_EQ(boxText(con2, 2, 2, 23, 6),
              "┌──────────────────┐▒▒\n"
              "│ abcdefghijklmnopqrst\n"
              "│ b                │▒▒\n"
              "└──────────────────┘▒▒\n"
              "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n");
    EXPECT_EQ(boxColours(con2, 2, 2, 23, 6),
              "1111111111111111111111\n"
              "1FFFFFFFFFFFFFFFFFFFFF\n"
              "1000000000000000000188\n"
              "1111111111111111111188\n"
              "1188888888888888888888\n");
    EXPECT_EQ(boxColours(con2, 2, 2, 23, 6, true),
              "7777777777777777777777\n"
              "7111111111111111111111\n"
              "7777777777777777777700\n"
              "7777777777777777777700\n"
              "7700000000000000000000\n");
}

}  // namespace
}  // namespace zapamix
