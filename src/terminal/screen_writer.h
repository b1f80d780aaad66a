// The damage-tracked writer: compares the grid with what the terminal shows
// and produces the bytes that bring the terminal up to date. Pure, so the
// bytes can be checked without a terminal.
#pragma once

#include <string>

#include "console/console.h"
#include "terminal/terminal_screen.h"

namespace zapamix {

// Places the frame in the middle of a terminal of the given size (at the
// top left of one too small for it); a new place repaints everything.
void placeFrame(TerminalScreen& screen, int columns, int rows);

// Bytes that make the terminal show grid with the cursor at (cursorX,
// cursorY) (absolute, 1-based): only the cells that look different from
// what it shows, all of them when screen is not valid. Updates screen.
// Without colours the terminal shows the grid's noColourPicture.
std::string renderFrame(TerminalScreen& screen, const CellGrid& grid, int cursorX, int cursorY);

// Bytes for the notice shown while the terminal has fewer than 80 columns
// or 25 rows, at the place the frame would have. Invalidates screen, so the
// grid is repainted once it fits.
std::string renderTooSmallNotice(TerminalScreen& screen, int columns, int rows);

}  // namespace zapamix
