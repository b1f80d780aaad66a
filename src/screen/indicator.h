// The "[position/count]" mark on a window's bottom frame (the chooser's
// list, the editor's entries).
#pragma once

#include <string_view>

#include "console/console.h"
#include "screen/colour_roles.h"

namespace zapamix {

// Writes lead and the mark in colours, its "]" in column lastColumn of row.
// lead (frame glyphs) wipes what a longer mark left.
void writeIndicator(Console& con, int lastColumn, int row, int position, int count, Colours colours,
                    std::string_view lead = {});

}  // namespace zapamix
