// Moving the terminal's cursor in the fewest bytes.
#pragma once

#include <string>

#include "renderer/shown_frame.h"
#include "renderer/terminal_pen.h"

namespace zapamix {

// The shortest absolute move to column x, row y of the frame: the row and
// column default to 1.
std::string cursorTo(const ShownFrame& shown, int x, int y);

// The shortest way to (x, y) from the terminal cursor among the absolute
// move, the relative ones along the row (CUF, CUB, BS, CR with or without
// CUF) and writing the cells between again. Only an absolute move or CR
// leaves a column that is not known: there the terminal may hold a pending
// wrap, which terminals resolve differently for everything else.
std::string bestMove(const ShownFrame& shown, const Pens& pens, int x, int y);

// ECH for n cells from the cursor, which stays.
std::string eraseOf(int n);

// Moves the cursor to (x, y) the shortest way, and notes it there.
void moveTo(std::string& out, ShownFrame& shown, const Pens& pens, int x, int y);

}  // namespace zapamix
