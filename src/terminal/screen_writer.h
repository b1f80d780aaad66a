// The damage-tracked writer: compares the grid with what the terminal shows
// and produces the bytes that bring the terminal up to date. Pure, so the
// bytes can be checked without a terminal.
#pragma once

#include <string>

#include "console/console.h"

namespace zapamix {

// What the terminal shows now, as far as the writer knows.
struct TerminalScreen {
    CellGrid cells{};
    bool valid = false;       // false: the next frame repaints everything
    bool brightAsBold = false;  // 8-colour terminal: colours 8-15 as bold
    int penAttr = -1;         // attribute of the last SGR sent, -1 unknown
    int atX = 0, atY = 0;     // terminal cursor, 0 when unknown
};

// Bytes that make the terminal show grid with the cursor at (cursorX,
// cursorY) (absolute, 1-based): only the cells that differ from what it
// shows, all of them when screen is not valid. Updates screen.
std::string renderFrame(TerminalScreen& screen, const CellGrid& grid, int cursorX, int cursorY);

// Bytes for the notice shown while the terminal has fewer than 80 columns
// or 25 rows. Invalidates screen, so the grid is repainted once it fits.
std::string renderTooSmallNotice(TerminalScreen& screen, int columns, int rows);

// SGR parameters for a cell attribute: BIOS colours reordered to ANSI, the
// bright foregrounds as 90-97 or as bold, the blink bit as 5.
std::string sgrFor(std::uint8_t attr, bool brightAsBold);

}  // namespace zapamix
