#include "renderer/frame_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "support/frame_scrolls.h"
#include "support/test_terminal.h"
#include "support/utf8_text.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

CellGrid desktop() {
    CellGrid grid;
    grid.fill(Cell{0xB1, 0x71});
    return grid;
}

Cell& at(CellGrid& grid, int x, int y) { return grid[cellIndex(x, y)]; }

constexpr ColourCodes kAllCodes[] = {ColourCodes::ansi8, ColourCodes::ansi16, ColourCodes::palette256};
constexpr ColourCodes kEveryCoding[] = {ColourCodes::ansi8, ColourCodes::ansi16, ColourCodes::palette256,
                                        ColourCodes::none};

void put(CellGrid& grid, int x, int y, std::string_view cp852, std::uint8_t attr) {
    for (char c : cp852) at(grid, x++, y) = Cell{static_cast<std::uint8_t>(c), attr};
}

// Rows as the program paints them: the menu bar with its first item
// highlighted (blue on brown, the item on light grey), the desktop (blue
// on light grey), a menu's selected item (white on blue) with the window's
// shadow beside it (dark grey on black), a blinking word as the limits
// pages show one, and the status line (black on cyan).
CellGrid paintedRows() {
    CellGrid grid = desktop();
    put(grid, 1, 1, std::string(kScreenColumns, ' '), 0x61);
    put(grid, 2, 1, "F1: Słowniki"_cp, 0x71);
    put(grid, 19, 1, "F2: Nauka"_cp, 0x61);
    put(grid, 33, 1, "F3: Pomoc"_cp, 0x61);
    put(grid, 68, 1, "Esc: Wyjście"_cp, 0x61);
    put(grid, 2, 3, "│ Nowy      Ctrl+N │▒▒"_cp, 0x71);
    put(grid, 3, 3, " Nowy      Ctrl+N "_cp, 0x1F);
    put(grid, 22, 3, "▒▒"_cp, 0x08);
    put(grid, 1, 4, std::string(kScreenColumns, ' '), 0x70);
    put(grid, 46, 4, "ENTER", 0x80 | 0x71);
    put(grid, 1, 25, std::string(kScreenColumns, ' '), 0x30);
    put(grid, 2, 25, "Wybierz którąś z opcji."_cp, 0x30);
    return grid;
}

TEST(FrameWriterTest, EachCodingPaintsTheseRowsInTheseBytes) {
    struct Coding {
        ColourCodes codes;
        std::string bar, desktop, item, blinking, status;
    };
    const std::string desktopRow = testing::repeated("▒", kScreenColumns);
    const std::string barText = "F2: Nauka     F3: Pomoc                          Esc: Wyjście ";
    const std::string itemEnd = testing::repeated("▒", 57);
    const std::string blinkingText = std::string(45, ' ') + "ENTER";
    const std::string statusText = " Wybierz którąś z opcji." + std::string(56, ' ');
    const Coding codings[] = {
        {ColourCodes::ansi8,
         "\x1B[43m \x1B[34;47mF1: Słowniki\x1B[43m     " + barText,
         "\x1B[47m" + desktopRow,
         "▒│\x1B[1;37;44m Nowy      Ctrl+N \x1B[0;34;47m│\x1B[1;30;40m▒▒\x1B[0;34;47m" + itemEnd,
         "\x1B[5m" + blinkingText + "\x1B[0;34;47m" + std::string(30, ' '),
         "\x1B[30;46m" + statusText},
        {ColourCodes::ansi16,
         "\x1B[43m \x1B[34;47mF1: Słowniki\x1B[43m     " + barText,
         "\x1B[47m" + desktopRow,
         "▒│\x1B[97;44m Nowy      Ctrl+N \x1B[34;47m│\x1B[90;40m▒▒\x1B[34;47m" + itemEnd,
         "\x1B[5m" + blinkingText + "\x1B[0;34;47m" + std::string(30, ' '),
         "\x1B[30;46m" + statusText},
        {ColourCodes::palette256,
         "\x1B[48;5;130m \x1B[38;5;19;48;5;248mF1: Słowniki\x1B[48;5;130m     " + barText,
         "\x1B[48;5;248m" + desktopRow,
         "▒│\x1B[38;5;231;48;5;19m Nowy      Ctrl+N \x1B[38;5;19;48;5;248m│\x1B[38;5;240;48;5;16m▒▒"
         "\x1B[38;5;19;48;5;248m" + itemEnd,
         "\x1B[5m" + blinkingText + "\x1B[0;38;5;19;48;5;248m" + std::string(30, ' '),
         "\x1B[38;5;16;48;5;37m" + statusText},
        // Light backgrounds in reverse video, bright foregrounds bold; no
        // blinking. The bar's highlight, as light as the bar, in normal video.
        {ColourCodes::none,
         "\x1B[7m \x1B[0mF1: Słowniki\x1B[7m     " + barText,
         desktopRow,
         "▒│\x1B[0;1m Nowy      Ctrl+N \x1B[0;7m│\x1B[0;1m▒▒\x1B[0;7m" + itemEnd,
         blinkingText + std::string(30, ' '),
         statusText},
    };
    const CellGrid grid = paintedRows();
    for (const Coding& c : codings) {
        SCOPED_TRACE(static_cast<int>(c.codes));
        ShownFrame shown{.colourCodes = c.codes};
        // The first frame, row by row; the rows between are the desktop,
        // in the pen it already has.
        std::string expected = "\x1B[0m\x1B[H\x1B[2J" + c.bar + "\x1B[2H" + c.desktop + "\x1B[3H" + c.item + "\x1B[4H" +
                               c.blinking;
        for (int y = 5; y < kScreenRows; ++y) expected += "\x1B[" + std::to_string(y) + "H" + desktopRow;
        expected += "\x1B[25H" + c.status + "\r\x1B[79C";
        const std::string frame = renderFrame(shown, grid, kScreenColumns, kScreenRows);
        EXPECT_EQ(frame, expected);
        TestTerminal term;
        term.feed(frame);
        EXPECT_EQ(term.error, "");
        EXPECT_EQ(term.differenceFrom(grid, c.codes), "");
    }
}

// The controls of the two terminfo entries the program meets most.
constexpr TerminalControls kXtermControls{.eraseCharacters = true, .scrollRegion = true, .scrollUpByCount = true,
                                          .attributesOff = true};
constexpr TerminalControls kTmuxControls{.scrollRegion = true, .scrollUpByCount = true, .attributesOff = true};

TEST(FrameWriterTest, AColourChangeSendsOnlyWhatChanged) {
    struct Case {
        ColourCodes codes;
        bool attributesOff;
        std::uint8_t from, to;
        std::string_view bytes;
    };
    const Case cases[] = {
        {ColourCodes::palette256, true, 0x1E, 0x1F, "\x1B[38;5;231m"},
        {ColourCodes::palette256, true, 0x1E, 0x3E, "\x1B[48;5;37m"},
        {ColourCodes::palette256, true, 0x1E, 0x60, "\x1B[38;5;16;48;5;130m"},
        {ColourCodes::palette256, true, 0x1E, 0x9E, "\x1B[5m"},
        {ColourCodes::palette256, true, 0x9E, 0x1E, "\x1B[25m"},
        {ColourCodes::palette256, false, 0x9E, 0x1E, "\x1B[0;38;5;227;48;5;19m"},
        {ColourCodes::palette256, true, 0x9E, 0x14, "\x1B[25;38;5;124m"},
        {ColourCodes::ansi16, true, 0x1E, 0x1F, "\x1B[97m"},
        {ColourCodes::ansi16, true, 0x1E, 0x3E, "\x1B[46m"},
        {ColourCodes::ansi16, true, 0x17, 0x1F, "\x1B[97m"},
        {ColourCodes::ansi8, true, 0x1E, 0x1F, "\x1B[37m"},
        {ColourCodes::ansi8, true, 0x17, 0x1F, "\x1B[1m"},
        {ColourCodes::ansi8, true, 0x1F, 0x17, "\x1B[22m"},
        {ColourCodes::ansi8, false, 0x1F, 0x17, "\x1B[0;37;44m"},
        // Bold and blink off with both colours new: the reset is shorter.
        {ColourCodes::ansi8, true, 0x9F, 0x60, "\x1B[0;30;43m"},
        // Without colours: light backgrounds reversed, bright foregrounds bold.
        {ColourCodes::none, true, 0x7F, 0x70, "\x1B[22m"},
        {ColourCodes::none, false, 0x7F, 0x70, "\x1B[0;7m"},
        {ColourCodes::none, true, 0x7F, 0x1F, "\x1B[27m"},
        {ColourCodes::none, true, 0x1F, 0x70, "\x1B[0;7m"},
        {ColourCodes::none, true, 0x70, 0x74, ""},
        {ColourCodes::none, true, 0x70, 0xF6, ""},
        {ColourCodes::none, true, 0x17, 0x1E, "\x1B[1m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.codes) << ": " << int(c.from) << " to " << int(c.to));
        ShownFrame shown;
        shown.colourCodes = c.codes;
        shown.controls.attributesOff = c.attributesOff;
        CellGrid grid = desktop();
        renderFrame(shown, grid, 10, 5);
        at(grid, 10, 5) = Cell{'X', c.from};
        renderFrame(shown, grid, 10, 5);
        at(grid, 10, 5) = Cell{'Y', c.to};
        EXPECT_EQ(renderFrame(shown, grid, 10, 5), std::string(c.bytes) + "Y\b");
    }
}

// Full-width rows of text on rows 2 to 24, each its own letter, in black
// on grey.
CellGrid textRows() {
    CellGrid grid = desktop();
    for (int y = 2; y <= 24; ++y)
        for (int x = 1; x <= kScreenColumns; ++x) at(grid, x, y) = Cell{static_cast<std::uint8_t>('A' + y), 0x70};
    return grid;
}

CellGrid shiftedRows(CellGrid grid, int top, int bottom, int by, std::uint8_t newGlyph) {
    CellGrid moved = grid;
    for (int y = top; y <= bottom; ++y) {
        const int from = y + by;
        for (int x = 1; x <= kScreenColumns; ++x)
            at(moved, x, y) = from >= top && from <= bottom ? at(grid, x, from) : Cell{newGlyph, 0x70};
    }
    return moved;
}

TEST(FrameWriterTest, TypicalChangesTakeTheseBytes) {
    const std::string hashes(80, '#');
    struct Case {
        const char* what;
        TerminalControls controls;
        ColourCodes codes;
        CellGrid before, after;
        std::string bytes;
    };
    CellGrid blankField = desktop();
    for (int x = 10; x < 30; ++x) at(blankField, x, 5) = Cell{' ', 0x70};
    auto changed = [](CellGrid grid, int x1, int x2, int y, Cell cell) {
        for (int x = x1; x <= x2; ++x) at(grid, x, y) = cell;
        return grid;
    };
    const CellGrid blueRun = changed(desktop(), 10, 29, 5, Cell{' ', 0x17});
    const Case cases[] = {
        {"a blank whose foreground alone changes", kXtermControls, ColourCodes::ansi16, blankField,
         changed(blankField, 10, 29, 5, Cell{' ', 0x74}), ""},
        {"a no-break space whose foreground alone changes", kXtermControls, ColourCodes::palette256,
         changed(desktop(), 10, 10, 5, Cell{0xFF, 0x70}), changed(desktop(), 10, 10, 5, Cell{0xFF, 0x7E}), ""},
        {"a blank and a blank NUL look the same", kXtermControls, ColourCodes::ansi16, blankField,
         changed(blankField, 10, 29, 5, Cell{0x00, 0x70}), ""},
        {"a blank on another background changes only that", kXtermControls, ColourCodes::ansi16, desktop(),
         changed(desktop(), 10, 10, 5, Cell{' ', 0x17}), "\x1B[5;10H\x1B[44m \x1B[H"},
        {"a run of blanks erased", kXtermControls, ColourCodes::ansi16, desktop(), blueRun,
         "\x1B[5;10H\x1B[44m\x1B[20X\x1B[H"},
        {"a run of blanks written where nothing erases in our colours", kTmuxControls, ColourCodes::ansi16, desktop(),
         blueRun, "\x1B[5;10H\x1B[44m" + std::string(20, ' ') + "\x1B[H"},
        {"a short run of blanks written", kXtermControls, ColourCodes::ansi16, desktop(),
         changed(desktop(), 10, 12, 5, Cell{' ', 0x17}), "\x1B[5;10H\x1B[44m   \x1B[H"},
        {"blanks before text erased in the text's pen", kXtermControls, ColourCodes::palette256, desktop(),
         changed(blueRun, 30, 31, 5, Cell{'A', 0x1F}), "\x1B[5;10H\x1B[38;5;231;48;5;19m\x1B[20X\x1B[20CAA\x1B[H"},
        {"rows scrolled up", kXtermControls, ColourCodes::ansi16, textRows(), shiftedRows(textRows(), 2, 24, 1, '#'),
         "\x1B[2;24r\x1B[1S\x1B[r\x1B[24H\x1B[30m" + hashes + "\x1B[H"},
        {"rows scrolled up without SU", {.scrollRegion = true}, ColourCodes::ansi16, textRows(),
         shiftedRows(textRows(), 2, 24, 1, '#'), "\x1B[2;24r\x1B[24H\n\x1B[r\x1B[24H\x1B[30m" + hashes + "\x1B[H"},
        {"rows scrolled down by two", kTmuxControls, ColourCodes::ansi16, textRows(),
         shiftedRows(textRows(), 2, 24, -2, '#'),
         "\x1B[2;24r\x1B[2H\x1BM\x1BM\x1B[r\x1B[2H\x1B[30m" + hashes + "\x1B[3H" + hashes + "\x1B[H"},
        {"a scroll within the rows that change", kTmuxControls, ColourCodes::ansi16, textRows(),
         shiftedRows(textRows(), 5, 12, 1, '#'), "\x1B[5;12r\x1B[1S\x1B[r\x1B[12H\x1B[30m" + hashes + "\x1B[H"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShownFrame shown;
        shown.colourCodes = c.codes;
        shown.controls = c.controls;
        TestTerminal term(TestTerminal::Kind::writer, c.controls.eraseCharacters);
        term.feed(renderFrame(shown, c.before, 1, 1));
        const std::string bytes = renderFrame(shown, c.after, 1, 1);
        EXPECT_EQ(bytes, c.bytes);
        term.feed(bytes);
        EXPECT_EQ(term.error, "");
        EXPECT_EQ(term.differenceFrom(c.after, c.codes), "");
        EXPECT_TRUE(term.wholeScreenRegion());
    }
}

TEST(FrameWriterTest, TheFirstFrameDrawsEveryCellWithItsGraphic) {
    CellGrid grid = desktop();
    // Every byte, controls included, somewhere on the screen.
    for (int b = 0; b < 256; ++b) at(grid, 1 + b % 80, 3 + b / 80) = Cell{static_cast<std::uint8_t>(b), 0x1F};
    for (ColourCodes codes : kAllCodes) {
        ShownFrame shown;
        shown.colourCodes = codes;
        const std::string bytes = renderFrame(shown, grid, 5, 7);
        TestTerminal term;
        term.feed(bytes);
        EXPECT_EQ(term.error, "");
        EXPECT_EQ(term.differenceFrom(grid, codes), "");
        EXPECT_EQ(term.x, 5);
        EXPECT_EQ(term.y, 7);
        EXPECT_EQ(bytes.rfind("\x1B[0m\x1B[H\x1B[2J", 0), 0u);
    }
}

TEST(FrameWriterTest, LaterFramesSendOnlyTheChangedCells) {
    ShownFrame shown;
    CellGrid grid = desktop();
    renderFrame(shown, grid, 80, 25);
    EXPECT_EQ(renderFrame(shown, grid, 80, 25), "");
    EXPECT_EQ(renderFrame(shown, grid, 3, 4), "\x1B[4;3H");

    at(grid, 10, 5) = Cell{'X', 0x71};
    EXPECT_EQ(renderFrame(shown, grid, 11, 5), "\x1B[5;10HX");
    at(grid, 10, 5) = Cell{'Y', 0x1E};
    EXPECT_EQ(renderFrame(shown, grid, 11, 5), "\b\x1B[93;44mY");
    // A cell in another colour is jumped over.
    at(grid, 12, 5) = Cell{'Z', 0x1E};
    EXPECT_EQ(renderFrame(shown, grid, 1, 1), "\x1B[CZ\x1B[H");
}

// A field on row 11: "Abcdefghij" at columns 30-39, blanks to column 59, all
// in black on grey, over the desktop.
CellGrid withField() {
    CellGrid grid = desktop();
    for (int x = 30; x < 60; ++x) at(grid, x, 11) = Cell{' ', 0x70};
    const std::string_view text = "Abcdefghij";
    for (std::size_t i = 0; i < text.size(); ++i)
        at(grid, 30 + static_cast<int>(i), 11) = Cell{static_cast<std::uint8_t>(text[i]), 0x70};
    return grid;
}

TEST(FrameWriterTest, CursorMovesTakeTheShortestSequence) {
    struct Change {
        int x, y;
        std::uint8_t glyph, attr;
    };
    struct Case {
        const char* what;
        int fromX, fromY;
        std::vector<Change> changes;
        int toX, toY;
        std::string_view bytes;
    };
    const std::uint8_t aOgonek = static_cast<std::uint8_t>("ą"_cp[0]);
    const std::vector<Change> inserted = {{32, 11, 'X', 0x70}, {33, 11, 'c', 0x70}, {34, 11, 'd', 0x70},
                                          {35, 11, 'e', 0x70}, {36, 11, 'f', 0x70}, {37, 11, 'g', 0x70},
                                          {38, 11, 'h', 0x70}, {39, 11, 'i', 0x70}, {40, 11, 'j', 0x70}};
    const Case cases[] = {
        {"a typed letter", 40, 11, {{40, 11, 'k', 0x70}}, 41, 11, "k"},
        {"a typed Polish letter", 40, 11, {{40, 11, aOgonek, 0x70}}, 41, 11, "\xC4\x85"},
        {"a letter typed before others", 32, 11, inserted, 33, 11, "Xcdefghij\x1B[8D"},
        {"backspace", 40, 11, {{39, 11, ' ', 0x70}}, 39, 11, "\b \b"},
        {"one to the left", 40, 11, {}, 39, 11, "\b"},
        {"one to the right, over a letter", 35, 11, {}, 36, 11, "f"},
        {"two to the right, over letters", 30, 11, {}, 32, 11, "Ab"},
        {"to the start of the field", 50, 11, {}, 30, 11, "\x1B[20D"},
        {"to the end of the text", 30, 11, {}, 40, 11, "\x1B[10C"},
        {"over cells in another colour", 20, 11, {}, 25, 11, "\x1B[5C"},
        {"to column 1", 50, 11, {}, 1, 11, "\r"},
        {"to column 2", 70, 11, {}, 2, 11, "\r\x1B[C"},
        {"from the last column written", 79, 11, {{79, 11, 'x', 0x70}, {80, 11, 'y', 0x70}}, 80, 11, "xy\r\x1B[79C"},
        {"to another row", 40, 11, {}, 41, 14, "\x1B[14;41H"},
        {"to column 1 of another row", 40, 11, {}, 1, 14, "\x1B[14H"},
        {"to the top left corner", 40, 11, {}, 1, 1, "\x1B[H"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ShownFrame shown;
        TestTerminal term;
        CellGrid grid = withField();
        term.feed(renderFrame(shown, grid, 1, 1));
        // A cell of the field written last, so its colours are the pen's.
        at(grid, 59, 11).glyph = '.';
        term.feed(renderFrame(shown, grid, c.fromX, c.fromY));
        for (const Change& change : c.changes) at(grid, change.x, change.y) = Cell{change.glyph, change.attr};
        const std::string bytes = renderFrame(shown, grid, c.toX, c.toY);
        EXPECT_EQ(bytes, c.bytes);
        term.feed(bytes);
        EXPECT_EQ(term.error, "");
        EXPECT_EQ(term.differenceFrom(grid, ColourCodes::ansi16), "");
        EXPECT_EQ(term.x, c.toX);
        EXPECT_EQ(term.y, c.toY);
    }
}

TEST(FrameWriterTest, RandomChangesKeepTheTerminalEqualToTheGrid) {
    // Scattered changes in any colours, typing-like ones (a few cells in two
    // colours near the cursor, the last column often among them), and bands
    // of rows moved up or down; in every terminal the writer knows.
    struct Terminal {
        const char* name;
        TerminalControls controls;
        int columns = kScreenColumns, rows = kScreenRows;
    };
    const Terminal terminals[] = {{"plain", {}},
                                  {"xterm", kXtermControls},
                                  {"tmux", kTmuxControls},
                                  {"no SU", {.scrollRegion = true}},
                                  {"xterm, wider and taller", kXtermControls, 101, 32},
                                  {"tmux, taller", kTmuxControls, kScreenColumns, 30},
                                  // One row short: grid row 24 is left out.
                                  {"xterm, 24 rows", kXtermControls, kScreenColumns, 24},
                                  {"tmux, wider and 24 rows", kTmuxControls, 91, 24}};
    std::mt19937 random(852);
    for (const Terminal& terminal : terminals) {
        for (ColourCodes codes : kEveryCoding) {
            for (const bool typing : {false, true}) {
                SCOPED_TRACE(::testing::Message() << terminal.name << " " << static_cast<int>(codes)
                                                << (typing ? " typing" : " scattered"));
                ShownFrame shown;
                shown.colourCodes = codes;
                shown.controls = terminal.controls;
                placeFrame(shown, terminal.columns, terminal.rows);
                TestTerminal term(TestTerminal::Kind::writer, terminal.controls.eraseCharacters, terminal.columns,
                                  terminal.rows);
                CellGrid grid = desktop();
                int cx = 1, cy = 1;
                int scrolls = 0;
                for (int frame = 0; frame < 150; ++frame) {
                    if (typing) {
                        const int changes = static_cast<int>(random() % 4);
                        for (int c = 0; c < changes; ++c) {
                            const int x = std::clamp(cx + static_cast<int>(random() % 9) - 4, 1, kScreenColumns);
                            const int y = random() % 8 == 0 ? 1 + static_cast<int>(random() % 25) : cy;
                            const std::uint8_t glyphs[] = {'a', 'b', ' ', 0xA5, 0xB1, 0xFF, 0x00};
                            const std::uint8_t attrs[] = {0x70, 0x71, 0x74, 0xF0};
                            at(grid, x, y) = Cell{glyphs[random() % 7], attrs[random() % 4]};
                        }
                        const int step = static_cast<int>(random() % 7);
                        if (step < 2) cx = std::clamp(cx + (step == 0 ? 1 : -1), 1, kScreenColumns);
                        if (step == 2) cx = random() % 2 == 0 ? 1 : kScreenColumns;
                        if (step == 3) cx = 1 + static_cast<int>(random() % 80);
                        if (step == 4 && random() % 4 == 0) cy = 1 + static_cast<int>(random() % 25);
                    } else {
                        const int changes = static_cast<int>(random() % 40);
                        for (int c = 0; c < changes; ++c) {
                            Cell& cell = grid[random() % grid.size()];
                            cell.glyph = random() % 3 == 0 ? ' ' : static_cast<std::uint8_t>(random());
                            if (random() % 3 == 0) cell.attr = static_cast<std::uint8_t>(random());
                        }
                        // Runs of blanks.
                        if (random() % 4 == 0) {
                            const int y = 1 + static_cast<int>(random() % 25);
                            const int x = 1 + static_cast<int>(random() % 80);
                            const auto attr = static_cast<std::uint8_t>(random());
                            for (int col = x; col <= std::min(kScreenColumns, x + static_cast<int>(random() % 30)); ++col)
                                at(grid, col, y) = Cell{' ', attr};
                        }
                        // A band of rows moved.
                        if (random() % 5 == 0) {
                            const int top = 1 + static_cast<int>(random() % 20);
                            const int bottom = std::min(kScreenRows, top + 1 + static_cast<int>(random() % 12));
                            const int by = static_cast<int>(random() % 7) - 3;
                            grid = shiftedRows(grid, top, bottom, by == 0 ? 1 : by, static_cast<std::uint8_t>(random()));
                        }
                        cx = 1 + static_cast<int>(random() % 80);
                        cy = 1 + static_cast<int>(random() % 25);
                    }
                    if (frame % 100 == 7) shown.valid = false;  // a resize
                    const std::string bytes = renderFrame(shown, grid, cx, cy);
                    if (frameScrolled(bytes)) ++scrolls;
                    term.feed(bytes);
                    ASSERT_EQ(term.error, "") << "frame " << frame;
                    ASSERT_EQ(term.differenceFrom(grid, codes, shown.originX, shown.originY, shown.hiddenRow), "")
                        << "frame " << frame;
                    ASSERT_EQ(term.x, cx + shown.originX);
                    // A cursor in the row left out stands in the row that takes its place.
                    const int shownY = shown.hiddenRow != 0 ? std::min(cy, kScreenRows - 1) : cy;
                    ASSERT_EQ(term.y, shownY + shown.originY);
                    ASSERT_TRUE(term.wholeScreenRegion());
                }
                // Rows scroll whole, so not beside other columns, nor with a row left out.
                if (!typing && terminal.controls.scrollRegion && terminal.columns == kScreenColumns &&
                    shown.hiddenRow == 0) {
                    EXPECT_GT(scrolls, 0);
                }
            }
        }
    }
}

TEST(FrameWriterTest, ALargerTerminalShowsTheFrameInItsMiddle) {
    // 100x31: ten columns and three rows before the frame.
    ShownFrame shown;
    placeFrame(shown, 100, 31);
    TestTerminal term(TestTerminal::Kind::writer, true, 100, 31);
    CellGrid grid = withField();
    const std::string first = renderFrame(shown, grid, 30, 11);
    EXPECT_EQ(first.rfind("\x1B[0m\x1B[H\x1B[2J\x1B[4;11H", 0), 0u);
    term.feed(first);
    struct Case {
        const char* what;
        int x, y;
        std::string_view bytes;
    };
    const Case moves[] = {
        {"along the row", 40, 11, "\x1B[10C"},
        {"to another row", 40, 12, "\x1B[15;50H"},
        {"to the frame's column 1, left of which CR would go", 1, 12, "\x1B[39D"},
        {"to the frame's top left", 1, 1, "\x1B[4;11H"},
    };
    for (const Case& c : moves) {
        SCOPED_TRACE(c.what);
        const std::string bytes = renderFrame(shown, grid, c.x, c.y);
        EXPECT_EQ(bytes, c.bytes);
        term.feed(bytes);
        EXPECT_EQ(term.x, c.x + 10);
        EXPECT_EQ(term.y, c.y + 3);
    }
    EXPECT_EQ(term.differenceFrom(grid, ColourCodes::ansi16, 10, 3), "");
    // A new size repaints in the new place.
    placeFrame(shown, 120, 35);
    EXPECT_FALSE(shown.valid);
    TestTerminal larger(TestTerminal::Kind::writer, true, 120, 35);
    larger.feed(renderFrame(shown, grid, 5, 5));
    EXPECT_EQ(larger.error, "");
    EXPECT_EQ(larger.differenceFrom(grid, ColourCodes::ansi16, 20, 5), "");
    EXPECT_EQ(larger.x, 25);
    EXPECT_EQ(larger.y, 10);
    placeFrame(shown, 120, 35);
    EXPECT_TRUE(shown.valid);
}

// The terminal's rows as text, blanks at their ends dropped.
std::vector<std::string> shownRows(const TestTerminal& term) {
    std::vector<std::string> rows;
    for (int y = 1; y <= term.rows; ++y) {
        std::string row;
        for (int x = 1; x <= term.columns; ++x) appendUtf8(row, term.at(x, y).glyph);
        rows.push_back(row.substr(0, row.find_last_not_of(' ') + 1));
    }
    return rows;
}

TEST(FrameWriterTest, ATerminalOfTwentyFourRowsLeavesOutRow24) {
    ShownFrame shown;
    placeFrame(shown, 80, 24);
    EXPECT_EQ(shown.hiddenRow, 24);
    CellGrid grid = desktop();
    put(grid, 1, 23, "row 23", 0x70);
    put(grid, 1, 24, "row 24", 0x70);
    put(grid, 1, 25, "row 25", 0x30);
    TestTerminal term(TestTerminal::Kind::writer, true, 80, 24);
    term.feed(renderFrame(shown, grid, 80, 25));
    EXPECT_EQ(term.error, "");
    EXPECT_EQ(term.at(1, 23).glyph, U'r');
    EXPECT_EQ(shownRows(term)[23].substr(0, 6), "row 25");
    EXPECT_EQ(term.y, 24);
    // What changes in row 24 alone sends nothing but the cursor's move.
    put(grid, 1, 24, "ROW 24", 0x70);
    EXPECT_EQ(renderFrame(shown, grid, 80, 25), "");
    // Taller again: everything in its place.
    placeFrame(shown, 80, 25);
    EXPECT_FALSE(shown.valid);
    TestTerminal taller;
    taller.feed(renderFrame(shown, grid, 80, 25));
    EXPECT_EQ(taller.differenceFrom(grid, ColourCodes::ansi16), "");
    // Wider and 24 rows: centred in the columns, from the top row.
    placeFrame(shown, 120, 24);
    EXPECT_EQ(shown.originX, 20);
    EXPECT_EQ(shown.originY, 0);
    EXPECT_EQ(shown.hiddenRow, 24);
    EXPECT_TRUE(frameFits(80, 24));
    EXPECT_FALSE(frameFits(79, 24));
    EXPECT_FALSE(frameFits(200, 23));
}

TEST(FrameWriterTest, TheTooSmallNoticeSaysWhatIsNeededAndWhatToDoInTheMiddleOfAnySize) {
    const std::string needed = "Zapamix potrzebuje okna co najmniej 80x24.";
    const std::string waysOn = "Powiększ okno albo naciśnij Ctrl+C, aby zakończyć program.";
    struct Case {
        int columns, rows;
        std::vector<std::string> lines;  // the rows from the first one with text
        int top;
    };
    const Case cases[] = {
        {79, 24, {needed, "Teraz okno ma 79x24.", "", waysOn}, 11},
        {120, 20, {needed, "Teraz okno ma 120x20.", "", waysOn}, 9},
        // Narrow: the words wrapped, each line centred.
        {30, 10, {"Zapamix potrzebuje okna co", "najmniej 80x24.", "Teraz okno ma 30x10.", "",
                  "Powiększ okno albo naciśnij", "Ctrl+C, aby zakończyć program."}, 3},
        // Too low for all of it: no blank line, then only the first lines.
        {60, 3, {needed, "Teraz okno ma 60x3.", waysOn}, 1},
        {60, 1, {needed}, 1},
        {6, 3, {"Zapami", "x", "potrze"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.columns << "x" << c.rows);
        ShownFrame shown;
        const CellGrid grid = desktop();
        renderFrame(shown, grid, 1, 1);
        const std::string notice = renderTooSmallNotice(shown, c.columns, c.rows);
        EXPECT_FALSE(shown.valid);
        TestTerminal term(TestTerminal::Kind::writer, true, c.columns, c.rows);
        term.feed(notice);
        ASSERT_EQ(term.error, "");
        const std::vector<std::string> rows = shownRows(term);
        for (int y = 1; y <= c.rows; ++y) {
            const int line = y - c.top;
            if (line < 0 || line >= static_cast<int>(c.lines.size())) {
                EXPECT_EQ(rows[static_cast<std::size_t>(y - 1)], "") << "row " << y;
                continue;
            }
            const std::string& want = c.lines[static_cast<std::size_t>(line)];
            const auto left = static_cast<std::size_t>((c.columns - testing::glyphCount(want)) / 2);
            EXPECT_EQ(rows[static_cast<std::size_t>(y - 1)], want.empty() ? "" : std::string(left, ' ') + want)
                << "row " << y;
        }
        // The cursor waits in column 1 below the notice, for ^C and the
        // shell's prompt should the user end the program.
        const int below = c.top + static_cast<int>(c.lines.size());
        if (below <= c.rows) {
            EXPECT_EQ(term.x, 1);
            EXPECT_EQ(term.y, below);
        }
    }
    // Once the frame fits again it is painted whole.
    ShownFrame shown;
    renderTooSmallNotice(shown, 60, 20);
    placeFrame(shown, 80, 25);
    TestTerminal term;
    term.feed(renderFrame(shown, desktop(), 1, 1));
    EXPECT_EQ(term.error, "");
    EXPECT_EQ(term.differenceFrom(desktop(), ColourCodes::ansi16), "");
}

}  // namespace
}  // namespace zapamix
