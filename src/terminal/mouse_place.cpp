#include "terminal/mouse_place.h"

#include "console/console.h"

namespace zapamix {

std::optional<MouseEvent> onGrid(const FramePlace& place, MouseEvent report) {
    const int shownRows = place.hiddenRow != 0 ? kScreenRows - 1 : kScreenRows;
    // Subtracted from the report, so that no sum of the two can overflow.
    const int x = report.x - place.originX;
    const int row = report.y - place.originY;
    if (x < 1 || x > kScreenColumns || row < 1 || row > shownRows) return std::nullopt;
    report.x = x;
    // The rows below the hidden one show one row higher.
    report.y = place.hiddenRow != 0 && row >= place.hiddenRow ? row + 1 : row;
    return report;
}

}  // namespace zapamix
