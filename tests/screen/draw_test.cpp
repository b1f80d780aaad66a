#include "screen/draw.h"

#include <gtest/gtest.h>

#include "support/scripted_backend.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

using testing::bgAt;
using testing::fgAt;
using testing::rowText;
using testing::ScriptedBackend;
using testing::textAt;

struct DrawTest : ::testing::Test {
    ScriptedBackend keys;
    Console con{keys};

    // Every cell outside the rectangle still as it was before.
    void expectUntouchedOutside(const CellGrid& before, int x1, int y1, int x2, int y2) {
        for (int y = 1; y <= kScreenRows; ++y)
            for (int x = 1; x <= kScreenColumns; ++x)
                if (x < x1 || x > x2 || y < y1 || y > y2) {
                    EXPECT_EQ(cellAt(con, x, y), before[static_cast<std::size_t>((y - 1) * 80 + x - 1)])
                        << "at " << x << "," << y;
                }
    }
};

TEST_F(DrawTest, NewDictionaryWindowCellByCell) {
    fillDesktop(con);
    drawWindow(con, 26, 8, 53, 12, " Nowy słownik "_cp, FrameStyle::doubleLine, 6, 7, Shadow::shown);

    EXPECT_EQ(textAt(con, 26, 8, 28), "╔══════ Nowy słownik ══════╗");
    EXPECT_EQ(textAt(con, 33, 8, 14), " Nowy słownik ");
    for (int y = 9; y <= 11; ++y) {
        EXPECT_EQ(textAt(con, 26, y, 28), "║                          ║") << y;
    }
    EXPECT_EQ(textAt(con, 26, 12, 28), "╚══════════════════════════╝");
    for (int y = 8; y <= 12; ++y)
        for (int x = 26; x <= 53; ++x) {
            if (y == 8 || y == 12 || x == 26 || x == 53) {
                EXPECT_EQ(fgAt(con, x, y), 6) << x << "," << y;
            }
            EXPECT_EQ(bgAt(con, x, y), 7) << x << "," << y;
        }

    // Shadow: columns 54-55 of rows 9-13 and row 13 from column 28.
    for (int y = 9; y <= 13; ++y)
        for (int x = 54; x <= 55; ++x) {
            EXPECT_EQ(cellAt(con, x, y).glyph, 0xB1);
            EXPECT_EQ(fgAt(con, x, y), 8);
            EXPECT_EQ(bgAt(con, x, y), 0);
        }
    for (int x = 28; x <= 53; ++x) EXPECT_EQ(bgAt(con, x, 13), 0) << x;
    // The desktop shows around it: right of the shadow, under the corner.
    EXPECT_EQ(bgAt(con, 56, 9), 7);
    EXPECT_EQ(bgAt(con, 54, 8), 7);
    EXPECT_EQ(bgAt(con, 27, 13), 7);
    EXPECT_EQ(bgAt(con, 28, 14), 7);
    EXPECT_EQ(cellAt(con, 54, 8).glyph, 0xB1);

    // The window is one column wider, cursor right of the bottom-right corner.
    EXPECT_EQ(con.window.x1, 26);
    EXPECT_EQ(con.window.y1, 8);
    EXPECT_EQ(con.window.x2, 54);
    EXPECT_EQ(con.window.y2, 12);
    EXPECT_EQ(con.cursorX, 29);
    EXPECT_EQ(con.cursorY, 5);
}

TEST_F(DrawTest, SingleFrameGlyphs) {
    drawWindow(con, 2, 2, 21, 5, ""_cp, FrameStyle::singleLine, 1, 7, Shadow::shown);
    EXPECT_EQ(textAt(con, 2, 2, 20), "┌──────────────────┐");
    EXPECT_EQ(textAt(con, 2, 3, 20), "│                  │");
    EXPECT_EQ(textAt(con, 2, 5, 20), "└──────────────────┘");
}

TEST_F(DrawTest, TitlesOfOddAndEvenLength) {
    drawWindow(con, 20, 9, 60, 15, " Wyjście "_cp, FrameStyle::doubleLine, 15, 7, Shadow::shown);
    EXPECT_EQ(textAt(con, 36, 9, 9), " Wyjście ");
    EXPECT_EQ(textAt(con, 35, 9, 1), "═");
    EXPECT_EQ(textAt(con, 45, 9, 1), "═");

    drawWindow(con, 10, 8, 70, 12, " Opis "_cp, FrameStyle::doubleLine, 15, 7, Shadow::shown);
    EXPECT_EQ(textAt(con, 38, 8, 6), " Opis ");
    EXPECT_EQ(textAt(con, 37, 8, 1), "═");
    EXPECT_EQ(textAt(con, 44, 8, 1), "═");
}

TEST_F(DrawTest, WithoutShadowNothingOutsideChanges) {
    for (int shadow : {0, 3}) {
        fillDesktop(con);
        const CellGrid before = con.cells;
        drawWindow(con, 20, 9, 60, 15, " Wyjście "_cp, FrameStyle::doubleLine, 15, 1, static_cast<Shadow>(shadow));
        expectUntouchedOutside(before, 20, 9, 60, 15);
    }
}

TEST_F(DrawTest, ClosingRepaintsWindowShadowAndNothingElse) {
    resetScreen(con);
    const CellGrid before = con.cells;
    closeWindow(con, 10, 10, 10, 10);
    // A 1x1 window: columns 10-12 of rows 10-11.
    for (int y = 10; y <= 11; ++y)
        for (int x = 10; x <= 12; ++x) {
            EXPECT_EQ(cellAt(con, x, y).glyph, 0xB1);
            EXPECT_EQ(fgAt(con, x, y), 1);
            EXPECT_EQ(bgAt(con, x, y), 7);
        }
    expectUntouchedOutside(before, 10, 10, 12, 11);
    EXPECT_EQ(con.window.x1, 12);
    EXPECT_EQ(con.window.x2, 13);
    EXPECT_EQ(con.window.y1, 11);
    EXPECT_EQ(con.attr, 0x71);
}

TEST_F(DrawTest, ClosingAWindowRestoresTheDesktop) {
    fillDesktop(con);
    const CellGrid desktop = con.cells;
    drawWindow(con, 26, 8, 53, 12, " Nowy słownik "_cp, FrameStyle::doubleLine, 6, 7, Shadow::shown);
    closeWindow(con, 26, 8, 53, 12);
    EXPECT_EQ(con.cells, desktop);
}

TEST_F(DrawTest, DesktopAndReset) {
    resetScreen(con);
    setBackground(con, 4);
    writeText(con, "menu");
    fillDesktop(con);
    EXPECT_EQ(textAt(con, 1, 1, 4), "menu");
    std::string shadeRow;
    for (int i = 0; i < 80; ++i) shadeRow += "▒";
    for (int y = 2; y <= 24; ++y) EXPECT_EQ(rowText(con, y), shadeRow) << y;
    EXPECT_EQ(textAt(con, 1, 25, 1), "▒");
    EXPECT_EQ(textAt(con, 2, 25, 79), std::string(79, ' '));
    for (int x = 1; x <= 80; ++x) EXPECT_EQ(bgAt(con, x, 25), 7);
    EXPECT_EQ(fgAt(con, 1, 25), 1);
    EXPECT_EQ(con.window.y1, 2);
    EXPECT_EQ(con.cursorX, 2);
    EXPECT_EQ(con.cursorY, 24);

    resetScreen(con);
    for (int y = 1; y <= 25; ++y) EXPECT_EQ(rowText(con, y), std::string(80, ' '));
    EXPECT_EQ(cellAt(con, 80, 25).attr, 0x07);
    EXPECT_EQ(con.window.y1, 1);
    EXPECT_EQ(con.window.y2, 25);
}

TEST_F(DrawTest, WriteAtKeepingColoursAfterAWindow) {
    drawWindow(con, 20, 9, 60, 15, ""_cp, FrameStyle::doubleLine, 14, 1, Shadow::none);
    writeAt(con, 3, 3, "Tak", WriteMode::relative, kKeepColours);
    EXPECT_EQ(textAt(con, 22, 11, 3), "Tak");
    EXPECT_EQ(fgAt(con, 22, 11), 14);
    EXPECT_EQ(bgAt(con, 22, 11), 1);
}

TEST_F(DrawTest, WriteAtModes) {
    setWindow(con, 11, 6, 30, 10);
    writeAt(con, 2, 2, "ab", WriteMode::relative, 2);
    EXPECT_EQ(textAt(con, 12, 7, 2), "ab");
    EXPECT_EQ(bgAt(con, 12, 7), 2);
    // Outside the window: written at the cursor.
    writeAt(con, 40, 2, "c", WriteMode::relative, kKeepColours);
    EXPECT_EQ(textAt(con, 14, 7, 1), "c");
    // Any other mode writes at the cursor.
    writeAt(con, 1, 1, "z", WriteMode::atCursor, kKeepColours);
    EXPECT_EQ(textAt(con, 12, 7, 4), "abcz");

    writeAt(con, 5, 20, "abc", WriteMode::absolute, 3);
    EXPECT_EQ(textAt(con, 5, 20, 3), "abc");
    EXPECT_EQ(con.window.x1, 5);
    EXPECT_EQ(con.window.x2, 8);
    EXPECT_EQ(con.cursorX, 4);

    // Even length 4 covers 38-41, odd length 5 covers 38-42.
    writeAt(con, 0, 3, "abcd", WriteMode::centred, 4);
    EXPECT_EQ(textAt(con, 37, 3, 6), " abcd ");
    writeAt(con, 0, 4, "abcde", WriteMode::centred, 4);
    EXPECT_EQ(textAt(con, 37, 4, 7), " abcde ");


    // An empty text parks the cursor in a one-cell window.
    writeAt(con, 80, 25, "", WriteMode::absolute, kKeepColours);
    EXPECT_EQ(con.window.x1, 80);
    EXPECT_EQ(con.window.x2, 80);
    EXPECT_EQ(con.cursorX, 1);
}

TEST_F(DrawTest, WriteBar) {
    writeBar(con, 3, 4, 17, " Nowy", 15, 1);
    EXPECT_EQ(textAt(con, 2, 4, 20), "  Nowy" + std::string(14, ' '));
    for (int x = 3; x <= 20; ++x) EXPECT_EQ(bgAt(con, x, 4), 1) << x;
    EXPECT_EQ(bgAt(con, 2, 4), 0);
    EXPECT_EQ(bgAt(con, 21, 4), 0);
    EXPECT_EQ(fgAt(con, 4, 4), 15);
    EXPECT_EQ(con.window.x1, 3);
    EXPECT_EQ(con.window.x2, 8);
}

TEST_F(DrawTest, WriteBarBeyondColumn80LandsInTheCurrentWindow) {
    // The menu bar's window is current; the bar's own window is refused.
    setWindow(con, 1, 1, 80, 1);
    setBackground(con, 6);
    clearWindow(con);
    moveCursor(con, 60, 1);
    writeBar(con, 68, 1, 23, "Esc: Wyjście"_cp, 1, 7);
    EXPECT_EQ(bgAt(con, 59, 1), 6);
    for (int x = 60; x <= 80; ++x) EXPECT_EQ(bgAt(con, x, 1), 7) << x;
    EXPECT_EQ(textAt(con, 68, 1, 12), "Esc: Wyjście");
    EXPECT_EQ(fgAt(con, 68, 1), 1);
    EXPECT_EQ(con.window.x1, 68);
    EXPECT_EQ(con.window.x2, 80);
}

// Texts from files and the keyboard show every byte, controls included, as
// its glyph; the program's own texts keep the console's meaning of them.
TEST_F(DrawTest, DataTextsShowControlBytesAsGlyphs) {
    struct Case {
        std::string_view data;
        std::string_view shown;
    };
    const Case cases[] = {
        {"AB\x08\x08XY", "AB◘◘XY"},
        {"ukryte\nwidoczne", "ukryte◙widoczne"},
        {"a\x07" "b", "a•b"},
        {"\r\t\x1b", "♪○←"},
        {std::string_view("\x00\x01\x1f", 3), " ☺▼"},
    };
    for (const Case& c : cases) {
        resetScreen(con);
        writeDataAt(con, 10, 5, c.data, WriteMode::absolute, 7);
        EXPECT_EQ(textAt(con, 10, 5, static_cast<int>(c.data.size()) + 1), std::string(c.shown) + " ");
        writeDataBar(con, 10, 6, 20, c.data, 0, 7);
        EXPECT_EQ(textAt(con, 10, 6, static_cast<int>(c.data.size())), c.shown);
        writeDataAt(con, 0, 7, c.data, WriteMode::centred, 7);
        EXPECT_EQ(textAt(con, 40 - static_cast<int>(c.data.size()) / 2, 7, static_cast<int>(c.data.size())), c.shown);
    }
    // Nothing beyond the rows written changed.
    EXPECT_EQ(rowText(con, 8), std::string(80, ' '));

    resetScreen(con);
    writeAt(con, 10, 5, "AB\x08X", WriteMode::absolute, 7);
    EXPECT_EQ(textAt(con, 10, 5, 3), "AX ");
}

TEST(ByteToText, Decimal) {
    EXPECT_EQ(byteToText(0), "0");
    EXPECT_EQ(byteToText(7), "7");
    EXPECT_EQ(byteToText(100), "100");
    EXPECT_EQ(byteToText(255), "255");
}

}  // namespace
}  // namespace zapamix
