// Rows the terminal shows moved whole within a scrolling region to where a
// frame wants them, in place of painting them again.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "renderer/shown_frame.h"

namespace zapamix {

// DECSTBM without rows: the whole screen scrolls again.
inline constexpr std::string_view kWholeScreenRegion = "\x1B[r";

// Rows top..bottom of the terminal moved up (by > 0) or down by |by| rows.
struct Scroll {
    int top, bottom, by;
};

// Scrolls that bring rows the terminal shows to where the grid wants them:
// for each distance, each run of rows that would then be right and are not
// now, the longest runs first.
std::vector<Scroll> scrollsWorthTrying(const ShownFrame& shown, const CellGrid& grid);

// The bytes of row y's glyphs, blanks aside (they may be erased).
std::size_t glyphBytes(const CellGrid& grid, int y);

// Sends the scroll and moves the rows of shown with it; the rows it brings
// in are not known (without bce they take the default background).
void applyScroll(std::string& out, ShownFrame& shown, const Scroll& s);

}  // namespace zapamix
