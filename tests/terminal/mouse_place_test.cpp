#include "terminal/mouse_place.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace zapamix {
namespace {

std::string shown(const std::optional<MouseEvent>& m) {
    return m ? std::to_string(m->x) + "," + std::to_string(m->y) : "none";
}

TEST(MousePlaceTest, TheTerminalsCellBecomesTheGridsWhereverTheFrameStands) {
    struct Case {
        const char* where;
        FramePlace place;
        int column, row;
        const char* grid;
    };
    const Case cases[] = {
        {"80x25", {0, 0, 0}, 1, 1, "1,1"},
        {"80x25", {0, 0, 0}, 80, 25, "80,25"},
        {"80x25", {0, 0, 0}, 81, 1, "none"},
        {"80x25", {0, 0, 0}, 1, 26, "none"},
        // Centred in 120x35: 20 columns left of it, 5 rows above.
        {"120x35", {20, 5, 0}, 21, 6, "1,1"},
        {"120x35", {20, 5, 0}, 100, 30, "80,25"},
        {"120x35", {20, 5, 0}, 20, 6, "none"},
        {"120x35", {20, 5, 0}, 101, 6, "none"},
        {"120x35", {20, 5, 0}, 21, 5, "none"},
        {"120x35", {20, 5, 0}, 21, 31, "none"},
        // 24 rows: grid row 24 is not shown, the status line is the
        // terminal's last row.
        {"80x24", {0, 0, 24}, 5, 23, "5,23"},
        {"80x24", {0, 0, 24}, 5, 24, "5,25"},
        {"80x24", {0, 0, 24}, 5, 25, "none"},
        {"100x24", {10, 0, 24}, 11, 24, "1,25"},
        {"100x24", {10, 0, 24}, 90, 1, "80,1"},
        {"100x24", {10, 0, 24}, 91, 1, "none"},
        {"huge", {0, 0, 0}, 1000000, 1000000, "none"},
        {"huge", {20, 5, 24}, 1000000, 7, "none"},
    };
    for (const Case& c : cases) {
        const MouseEvent report{MouseAction::release, MouseButton::right, c.column, c.row};
        const std::optional<MouseEvent> placed = onGrid(c.place, report);
        EXPECT_EQ(shown(placed), c.grid) << c.where << " at " << c.column << "," << c.row;
        if (placed) {
            EXPECT_EQ(placed->action, MouseAction::release);
            EXPECT_EQ(placed->button, MouseButton::right);
        }
    }
}

}  // namespace
}  // namespace zapamix
