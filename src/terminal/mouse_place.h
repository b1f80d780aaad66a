// A mouse report's cell in the terminal turned into the grid's: the frame
// may stand centred in a larger terminal, and at 24 rows one grid row is
// not shown.
#pragma once

#include <optional>

#include "console/input_event.h"

namespace zapamix {

// Where the frame stands in the terminal.
struct FramePlace {
    int originX = 0;    // the terminal's columns left of the frame
    int originY = 0;    // its rows above the frame
    int hiddenRow = 0;  // the grid row the terminal has no room for, 0 when every row shows
};

// The report with the grid's column and row in place of the terminal's
// (1-based both); nullopt when the cell lies outside the frame.
std::optional<MouseEvent> onGrid(const FramePlace& place, MouseEvent report);

}  // namespace zapamix
