// What the frame writer knows of the terminal: how it is told colours,
// which controls it understands, the pen it draws with and the cells it
// shows.
#pragma once

#include <array>
#include <cstdint>

#include "console/console.h"

namespace zapamix {

// How the terminal is told a colour.
enum class ColourCodes : std::uint8_t {
    ansi8,       // 30-37 / 40-47, the bright foregrounds as bold
    ansi16,      // the bright foregrounds as 90-97
    palette256,  // 38;5;N / 48;5;N: the palette entries nearest the VGA colours
    none,        // no colours: light backgrounds in reverse video, bright foregrounds bold
};

// For each of the 16 colours, the entry of the 256-colour palette nearest to
// its VGA value. Themes leave entries 16-255 alone, so the screen looks the
// same in every terminal.
constexpr std::array<std::uint8_t, 16> kVgaPaletteEntry = {16, 19, 34, 37, 124, 127, 130, 248,
                                                           240, 63, 83, 87, 203, 207, 227, 231};

// What the terminal understands beyond cursor moves, text and SGR, as its
// terminfo entry declares it, each in the form the writer sends it.
struct TerminalControls {
    bool eraseCharacters = false;  // ECH (CSI n X), erasing in the current background
    bool scrollRegion = false;     // DECSTBM, IND (LF) and RI (ESC M): rows scrolled within a region
    bool scrollUpByCount = false;  // SU (CSI n S) within the region
    bool attributesOff = false;    // SGR 22, 25 and 27 turn bold, blink and reverse off
};

// The terminal's drawing state as SGR sets it: colours as sent (palette
// entries or ANSI colours), -1 the terminal's default.
struct TerminalPen {
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool operator==(const TerminalPen&) const = default;
};

// What the terminal shows now, as far as the writer knows.
struct ShownFrame {
    CellGrid cells{};
    bool valid = false;  // false: the next frame repaints everything
    ColourCodes colourCodes = ColourCodes::ansi16;
    TerminalControls controls{};
    // Rows whose cells are not known (cleared or scrolled in): painted whole.
    std::array<bool, kScreenRows> rowUnknown{};
    TerminalPen pen{};
    bool penKnown = false;
    // Terminal cursor in the frame's coordinates, 0 when unknown. atX 0 with
    // a row: the column is not known (after the last column is written, a
    // wrap may be pending).
    int atX = 0, atY = 0;
    // Where the frame stands in the terminal: the columns and rows before it.
    int originX = 0, originY = 0;
    // The terminal has columns beside the frame, which rows moved by a
    // scroll would take along.
    bool columnsBeside = false;
    // The grid row the terminal has no room for, 0 when every row shows.
    int hiddenRow = 0;
};

// The row of the frame in the terminal that shows grid row y: the rows
// below a hidden row move up into its place.
inline int terminalRowOf(const ShownFrame& shown, int y) {
    return shown.hiddenRow != 0 && y > shown.hiddenRow ? y - 1 : y;
}

// How many of the terminal's rows the frame takes.
inline int frameRows(const ShownFrame& shown) { return shown.hiddenRow != 0 ? kScreenRows - 1 : kScreenRows; }

// The cell at column x, row y (1-based) of a grid.
inline const Cell& cellOf(const CellGrid& grid, int x, int y) { return grid[cellIndex(x, y)]; }

}  // namespace zapamix
