// What a terminal without colours shows of the grid. It tells backgrounds
// apart only as normal or reverse video, so a highlight whose background is
// as light or as dark as the one around it (a selected button blue in a red
// box, the menu bar's light grey item on brown) would not show at all.
#pragma once

#include "console/console.h"

namespace zapamix {

// The grid with every such highlight in the other video: a run of cells of
// one background between cells of one other background of the same video,
// on both sides in its row, takes a background of the opposite video. The
// rest stays as it is, so the picture depends on the grid alone and the
// writer's damage tracking holds for it.
CellGrid noColourPicture(const CellGrid& grid);

}  // namespace zapamix
