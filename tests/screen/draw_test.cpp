/*
 * Checks the drawing routines cell by cell: windows with frame, title and shadow, the desktop
 * pattern, positioned texts and bars. Each test draws on a console and compares glyphs, foreground
 * and background separately; boxColours gives one hexadecimal digit per cell, foreground by
 * default and background when its last argument is true. Many calls also leave a current window,
 * cursor and colours behind, and later relative writes depend on that state, so it is checked too.
 * Cursor positions count from 1 inside the current window, not from the screen's corner.
 */
#include "screen/draw.h"

#include <gtest/gtest.h>

#include "support/scripted_backend.h"
#include "support/utf8_text.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

using testing::bgAt;
using testing::boxColours;
using testing::boxText;
using testing::fgAt;
using testing::repeated;
using testing::rowText;
using testing::ScriptedBackend;
using testing::textAt;

struct DrawTest : ::testing::Test {
    // Has to precede con, whose constructor takes it.
    ScriptedBackend keys;
    Console con{keys};

    // Every cell outside the rectangle still as it was before.
    void expectUntouchedOutside(const CellGrid& before, int x1, int y1, int x2, int y2) {
        // Screen positions start at 1 while the grid is a flat row-by-row array starting at 0:
        // column 3 of row 2 is index 80 + 2 = 82.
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

    // Shadow: columns 54-55 of rows 9-13 and row 13 from column 28; the
    // desktop shows around it, right of the shadow and under the corners.
    // The blanks inside keep the shadow's dark grey, unseen on light grey.
    EXPECT_EQ(boxText(con, 26, 8, 56, 14),
              "╔══════ Nowy słownik ══════╗▒▒▒\n"
              "║                          ║▒▒▒\n"
              "║                          ║▒▒▒\n"
              "║                          ║▒▒▒\n"
              "╚══════════════════════════╝▒▒▒\n"
              "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n"
              "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n");
    // Column 27 lies left of the shadow and still reads 8, so the grey of the blanks is not merely
    // shadow cells left in place. The shadow is the window moved two columns right and one row
    // down, covered by the window where they overlap.
    EXPECT_EQ(boxColours(con, 26, 8, 56, 14),
              "6666666666666666666666666666111\n"
              "6888888888888888888888888886881\n"
              "6888888888888888888888888886881\n"
              "6888888888888888888888888886881\n"
              "6666666666666666666666666666881\n"
              "1188888888888888888888888888881\n"
              "1111111111111111111111111111111\n");
    EXPECT_EQ(boxColours(con, 26, 8, 56, 14, true),
              "7777777777777777777777777777777\n"
              "7777777777777777777777777777007\n"
              "7777777777777777777777777777007\n"
              "7777777777777777777777777777007\n"
              "7777777777777777777777777777007\n"
              "7700000000000000000000000000007\n"
              "7777777777777777777777777777777\n");

    // The window is one column wider, cursor right of the bottom-right corner.
    EXPECT_EQ(con.window.x1, 26);
    EXPECT_EQ(con.window.y1, 8);
    EXPECT_EQ(con.window.x2, 54);
    EXPECT_EQ(con.window.y2, 12);
    // Relative to the window at 26,8, cursor 29,5 is screen column 54 and row 12.
    EXPECT_EQ(con.cursorX, 29);
    EXPECT_EQ(con.cursorY, 5);
}

TEST_F(DrawTest, SingleFrameGlyphs) {
    // An empty title must leave the top edge unbroken, without even a blank in it.
    drawWindow(con, 2, 2, 21, 5, ""_cp, FrameStyle::singleLine, 1, 7, Shadow::shown);
    EXPECT_EQ(boxText(con, 2, 2, 21, 5),
              "┌──────────────────┐\n"
              "│                  │\n"
              "│                  │\n"
              "└──────────────────┘\n");
}

TEST_F(DrawTest, TitlesOfOddAndEvenLength) {
    // Of the 39 cells between the corners the title takes 9, which leaves 15 on each side.
    drawWindow(con, 20, 9, 60, 15, " Wyjście "_cp, FrameStyle::doubleLine, 15, 7, Shadow::shown);
    // The title from column 36.
    EXPECT_EQ(boxText(con, 20, 9, 60, 9), "╔═══════════════ Wyjście ═══════════════╗\n");

    // Here 59 - 6 = 53 cells are left, an odd number, and the extra one goes to the left: 27
    // before the title, 26 after it.
    drawWindow(con, 10, 8, 70, 12, " Opis "_cp, FrameStyle::doubleLine, 15, 7, Shadow::shown);
    // The title from column 38.
    EXPECT_EQ(boxText(con, 10, 8, 70, 8), "╔═══════════════════════════ Opis ══════════════════════════╗\n");
}

TEST_F(DrawTest, WithoutShadowNothingOutsideChanges) {
    // Neither number may count as Shadow::shown. The cast makes it possible to pass them as plain
    // integers.
    for (int shadow : {0, 3}) {
        fillDesktop(con);
        const CellGrid before = con.cells;
        drawWindow(con, 20, 9, 60, 15, " Wyjście "_cp, FrameStyle::doubleLine, 15, 1, static_cast<Shadow>(shadow));
        expectUntouchedOutside(before, 20, 9, 60, 15);
    }
}

TEST_F(DrawTest, ClosingRepaintsWindowShadowAndNothingElse) {
    // Starting from a blank screen makes the repainted cells stand out; on a filled desktop this
    // repaint would be invisible.
    resetScreen(con);
    const CellGrid before = con.cells;
    // The caller passes the window's own corners. The repaint reaches two columns further right
    // and one row further down, to cover the shadow as well.
    closeWindow(con, 10, 10, 10, 10);
    // A 1x1 window: columns 10-12 of rows 10-11.
    EXPECT_EQ(boxText(con, 10, 10, 12, 11), "▒▒▒\n▒▒▒\n");
    EXPECT_EQ(boxColours(con, 10, 10, 12, 11), "111\n111\n");
    EXPECT_EQ(boxColours(con, 10, 10, 12, 11, true), "777\n777\n");
    expectUntouchedOutside(before, 10, 10, 12, 11);
    EXPECT_EQ(con.window.x1, 12);
    EXPECT_EQ(con.window.x2, 13);
    EXPECT_EQ(con.window.y1, 11);
    // The high digit is the background, 7, and the low digit the foreground, 1: the desktop's
    // colours stay current after closing.
    EXPECT_EQ(con.attr, 0x71);
}

TEST_F(DrawTest, ClosingAWindowRestoresTheDesktop) {
    fillDesktop(con);
    const CellGrid desktop = con.cells;
    drawWindow(con, 26, 8, 53, 12, " Nowy słownik "_cp, FrameStyle::doubleLine, 6, 7, Shadow::shown);
    closeWindow(con, 26, 8, 53, 12);
    // Compares cells alone. The current window, cursor and colours are not put back by closing, so
    // callers must set what they need next.
    EXPECT_EQ(con.cells, desktop);
}

TEST_F(DrawTest, DesktopAndReset) {
    resetScreen(con);
    setBackground(con, 4);
    // Row 1 is filled first because fillDesktop must leave the menu line alone.
    writeText(con, "menu");
    fillDesktop(con);
    EXPECT_EQ(textAt(con, 1, 1, 4), "menu");
    EXPECT_EQ(boxText(con, 1, 2, 80, 24), repeated(repeated("▒", 80) + "\n", 23));
    EXPECT_EQ(boxText(con, 1, 25, 80, 25), "▒" + std::string(79, ' ') + "\n");
    EXPECT_EQ(boxColours(con, 1, 2, 80, 25), repeated(std::string(80, '1') + "\n", 24));
    EXPECT_EQ(boxColours(con, 1, 2, 80, 25, true), repeated(std::string(80, '7') + "\n", 24));
    EXPECT_EQ(con.window.y1, 2);
    EXPECT_EQ(con.cursorX, 2);
    // The window starts at row 2, so its row 24 is screen row 25. The cursor stands just after the
    // single pattern character written there.
    EXPECT_EQ(con.cursorY, 24);

    // The current window now begins at row 2, yet row 1 must be cleared too, so the reset cannot
    // rely on the window it finds.
    resetScreen(con);
    EXPECT_EQ(boxText(con, 1, 1, 80, 25), repeated(std::string(80, ' ') + "\n", 25));
    EXPECT_EQ(boxColours(con, 1, 1, 80, 25), repeated(std::string(80, '7') + "\n", 25));
    EXPECT_EQ(boxColours(con, 1, 1, 80, 25, true), repeated(std::string(80, '0') + "\n", 25));
    EXPECT_EQ(con.window.y1, 1);
    EXPECT_EQ(con.window.y2, 25);
}

TEST_F(DrawTest, WriteAtKeepingColoursAfterAWindow) {
    drawWindow(con, 20, 9, 60, 15, ""_cp, FrameStyle::doubleLine, 14, 1, Shadow::none);
    // Position 3,3 counts from the frame's corner at 20,9 and lands on column 22, row 11. The
    // frame itself therefore occupies row 1 and column 1 of the relative coordinates.
    writeAt(con, 3, 3, "Tak", WriteMode::relative, kKeepColours);
    EXPECT_EQ(textAt(con, 22, 11, 3), "Tak");
    EXPECT_EQ(fgAt(con, 22, 11), 14);
    EXPECT_EQ(bgAt(con, 22, 11), 1);
}

TEST_F(DrawTest, WriteAtModes) {
    setWindow(con, 11, 6, 30, 10);
    // The last argument is a background colour; kKeepColours leaves the current one as it is.
    writeAt(con, 2, 2, "ab", WriteMode::relative, 2);
    EXPECT_EQ(textAt(con, 12, 7, 2), "ab");
    EXPECT_EQ(bgAt(con, 12, 7), 2);
    // Outside the window: written at the cursor.
    writeAt(con, 40, 2, "c", WriteMode::relative, kKeepColours);
    EXPECT_EQ(textAt(con, 14, 7, 1), "c");
    // Any other mode writes at the cursor.
    writeAt(con, 1, 1, "z", WriteMode::atCursor, kKeepColours);
    EXPECT_EQ(textAt(con, 12, 7, 4), "abcz");

    // An absolute write makes its own window, one column wider than the text: 3 letters at column
    // 5 give 5 to 8, with the cursor in the spare column. By the same sum an empty text at column
    // 80 still fits.
    writeAt(con, 5, 20, "abc", WriteMode::absolute, 3);
    EXPECT_EQ(textAt(con, 5, 20, 3), "abc");
    EXPECT_EQ(con.window.x1, 5);
    EXPECT_EQ(con.window.x2, 8);
    EXPECT_EQ(con.cursorX, 4);

    // Even length 4 covers 38-41, odd length 5 covers 38-42.
    writeAt(con, 0, 3, "abcd", WriteMode::centred, 4);
    // Reading one cell more on each side shows that the text starts at 40 minus half its length,
    // rounded down, and that nothing spills past it.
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
    // The width argument counts the columns after the first, so 17 from column 3 colours 18 cells,
    // 3 to 20. The window left behind fits the text instead: 5 letters plus one.
    writeBar(con, 3, 4, 17, " Nowy", 15, 1);
    EXPECT_EQ(boxText(con, 2, 4, 21, 4), "  Nowy              \n");
    EXPECT_EQ(boxColours(con, 2, 4, 21, 4), "7FFFFFFFFFFFFFFFFFF7\n");
    EXPECT_EQ(boxColours(con, 2, 4, 21, 4, true), "01111111111111111110\n");
    EXPECT_EQ(con.window.x1, 3);
    EXPECT_EQ(con.window.x2, 8);
}

TEST_F(DrawTest, WriteBarBeyondColumn80LandsInTheCurrentWindow) {
    // The menu bar's window is current; the bar's own window is refused.
    setWindow(con, 1, 1, 80, 1);
    // Background 6 marks the cells the bar has not touched; column 59 has to keep it.
    setBackground(con, 6);
    clearWindow(con);
    moveCursor(con, 60, 1);
    // The bar would need columns 68 to 91. With that window refused, the blanks start at the
    // cursor, column 60, and run to 80. The 12-letter text needs just 68 to 80, so its own window
    // is accepted and it lands in the right place.
    writeBar(con, 68, 1, 23, "Esc: Wyjście"_cp, 1, 7);
    EXPECT_EQ(boxText(con, 59, 1, 80, 1), "         Esc: Wyjście \n");
    EXPECT_EQ(boxColours(con, 59, 1, 80, 1), "7111111111111111111111\n");
    EXPECT_EQ(boxColours(con, 59, 1, 80, 1, true), "6777777777777777777777\n");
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
    // The literal "a\x07" "b" is split because a hexadecimal escape would otherwise swallow the b
    // as another digit. The last case gives its length explicitly, since a leading zero byte would
    // end an ordinary C string at once; that byte is shown as a blank.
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
        // One byte of data fills one cell, so data.size() is the width on screen, whereas shown is
        // longer in UTF-8. The extra cell must still be blank, which shows that no byte produced
        // two glyphs.
        EXPECT_EQ(textAt(con, 10, 5, static_cast<int>(c.data.size()) + 1), std::string(c.shown) + " ");
        writeDataBar(con, 10, 6, 20, c.data, 0, 7);
        EXPECT_EQ(textAt(con, 10, 6, static_cast<int>(c.data.size())), c.shown);
        writeDataAt(con, 0, 7, c.data, WriteMode::centred, 7);
        EXPECT_EQ(textAt(con, 40 - static_cast<int>(c.data.size()) / 2, 7, static_cast<int>(c.data.size())), c.shown);
    }
    // Nothing beyond the rows written changed.
    EXPECT_EQ(rowText(con, 8), std::string(80, ' '));

    resetScreen(con);
    // The contrast to the data routines: here the backspace steps back and X overwrites B.
    writeAt(con, 10, 5, "AB\x08X", WriteMode::absolute, 7);
    EXPECT_EQ(textAt(con, 10, 5, 3), "AX ");
}

// Covers both ends of the byte range; the result has no leading zeros or padding.
TEST(ByteToText, Decimal) {
    EXPECT_EQ(byteToText(0), "0");
    EXPECT_EQ(byteToText(7), "7");
    EXPECT_EQ(byteToText(100), "100");
    EXPECT_EQ(byteToText(255), "255");
}

}  // namespace
}  // namespace zapamix
