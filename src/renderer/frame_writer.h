// The damage-tracked writer: compares the grid with what the terminal shows
// and produces the bytes that bring the terminal up to date. Pure, so the
// bytes can be checked without a terminal.
#pragma once

#include <string>

#include "console/console.h"
#include "renderer/shown_frame.h"

namespace zapamix {

// Whether a terminal of the given size has room for the frame: 80 columns
// and 25 rows, or 24 rows, which show every row of the grid but row 24.
bool frameFits(int columns, int rows);

// Places the frame in the middle of a terminal of the given size, which it
// fits; a new place repaints everything.
void placeFrame(ShownFrame& shown, int columns, int rows);

// Bytes that make the terminal show grid with the cursor at (cursorX,
// cursorY) (absolute, 1-based): only the cells that look different from
// what it shows, all of them when shown is not valid. Updates shown.
// Without colours the terminal shows the grid's noColourPicture.
std::string renderFrame(ShownFrame& shown, const CellGrid& grid, int cursorX, int cursorY);

// Bytes for the notice shown while the frame does not fit: in the middle
// of the terminal, the size needed and the size now, and how to go on, as
// much of it as fits. Invalidates shown, so the grid is repainted once it
// fits.
std::string renderTooSmallNotice(ShownFrame& shown, int columns, int rows);

}  // namespace zapamix
