#include "renderer/no_colour_picture.h"

#include "console/colours.h"
#include "renderer/terminal_pen.h"

namespace zapamix {

namespace {

int backgroundAt(const CellGrid& grid, int x, int y) { return cellOf(grid, x, y).background(); }

// The last column of the run of column x's background.
int runEnd(const CellGrid& grid, int x, int y) {
    const int background = backgroundAt(grid, x, y);
    while (x < kScreenColumns && backgroundAt(grid, x + 1, y) == background) ++x;
    return x;
}

// A highlight between first and last, alike on both sides and of the same
// video as they are.
bool hiddenHighlight(const CellGrid& grid, int first, int last, int y) {
    if (first == 1 || last == kScreenColumns) return false;
    const int around = backgroundAt(grid, first - 1, y);
    return around == backgroundAt(grid, last + 1, y) &&
           reversedWithoutColours(around) == reversedWithoutColours(backgroundAt(grid, first, y));
}

void setBackground(Cell& cell, int background) {
    cell.attr = static_cast<std::uint8_t>((cell.attr & 0x8F) | (background << 4));
}

}  // namespace

CellGrid noColourPicture(const CellGrid& grid) {
    CellGrid picture = grid;
    for (int y = 1; y <= kScreenRows; ++y) {
        for (int x = 1; x <= kScreenColumns;) {
            const int last = runEnd(grid, x, y);
            if (hiddenHighlight(grid, x, last, y)) {
                const int other = reversedWithoutColours(backgroundAt(grid, x, y)) ? colour::black : colour::lightGrey;
                for (int col = x; col <= last; ++col) setBackground(picture[cellIndex(col, y)], other);
            }
            x = last + 1;
        }
    }
    return picture;
}

}  // namespace zapamix
