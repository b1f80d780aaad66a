#include "terminal/screen_writer.h"

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "console/codepage852.h"

namespace zapamix {
namespace {

// A small terminal that understands exactly what an ANSI terminal would of
// the writer's output (CUP, CUF, SGR, ED 2, UTF-8 text, no autowrap) and
// fails the test on anything else, so the writer's bytes can be checked by
// what they put on the screen.
struct MockTerminal {
    struct Shown {
        char32_t glyph = U' ';
        int fg = 39, bg = 49;
        bool bold = false, blink = false;
    };
    std::vector<Shown> cells = std::vector<Shown>(kScreenColumns * kScreenRows);
    int x = 1, y = 1;
    Shown pen;

    void sgr(const std::vector<int>& params) {
        for (int p : params) {
            if (p == 0) {
                pen = Shown{};
            } else if (p == 1) {
                pen.bold = true;
            } else if (p == 5) {
                pen.blink = true;
            } else if ((p >= 30 && p <= 37) || (p >= 90 && p <= 97)) {
                pen.fg = p;
            } else if (p >= 40 && p <= 47) {
                pen.bg = p;
            } else {
                ADD_FAILURE() << "SGR " << p;
            }
        }
    }

    void feed(std::string_view bytes) {
        std::size_t i = 0;
        while (i < bytes.size()) {
            const auto b = static_cast<unsigned char>(bytes[i]);
            if (b == 0x1B) {
                ASSERT_LT(i + 1, bytes.size());
                ASSERT_EQ(bytes[i + 1], '[') << "only CSI sequences";
                std::size_t j = i + 2;
                std::string params;
                while (j < bytes.size() && ((bytes[j] >= '0' && bytes[j] <= '9') || bytes[j] == ';')) params += bytes[j++];
                ASSERT_LT(j, bytes.size());
                std::vector<int> numbers;
                std::size_t start = 0;
                while (start <= params.size()) {
                    const std::size_t semi = std::min(params.find(';', start), params.size());
                    numbers.push_back(semi == start ? 0 : std::stoi(params.substr(start, semi - start)));
                    start = semi + 1;
                }
                switch (bytes[j]) {
                    case 'H':
                        y = std::max(numbers[0], 1);
                        x = numbers.size() > 1 ? std::max(numbers[1], 1) : 1;
                        break;
                    case 'C':
                        x += numbers[0];
                        break;
                    case 'm':
                        sgr(numbers);
                        break;
                    case 'J':
                        ASSERT_EQ(numbers[0], 2);
                        for (Shown& c : cells) c = Shown{U' ', pen.fg, pen.bg, false, false};
                        break;
                    default:
                        FAIL() << "unexpected CSI final " << bytes[j];
                }
                i = j + 1;
                continue;
            }
            ASSERT_GE(b, 0x20) << "raw control byte " << int(b);
            ASSERT_NE(b, 0x7F);
            std::size_t len = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
            char32_t cp = len == 1 ? b : b & (0x7F >> len);
            for (std::size_t k = 1; k < len; ++k) cp = (cp << 6) | (static_cast<unsigned char>(bytes[i + k]) & 0x3F);
            i += len;
            ASSERT_TRUE(x >= 1 && x <= kScreenColumns && y >= 1 && y <= kScreenRows);
            Shown s = pen;
            s.glyph = cp;
            cells[static_cast<std::size_t>((y - 1) * kScreenColumns + x - 1)] = s;
            if (x < kScreenColumns) ++x;
        }
    }

    // What a cell of the grid must look like on a terminal.
    static Shown expected(const Cell& c, bool brightAsBold) {
        const std::string sgr = sgrFor(c.attr, brightAsBold);
        MockTerminal t;
        std::vector<int> numbers;
        std::size_t start = 0;
        while (start < sgr.size()) {
            const std::size_t semi = std::min(sgr.find(';', start), sgr.size());
            numbers.push_back(std::stoi(sgr.substr(start, semi - start)));
            start = semi + 1;
        }
        t.sgr(numbers);
        t.pen.glyph = kCp852Glyphs[c.glyph];
        return t.pen;
    }

    void expectShows(const CellGrid& grid, bool brightAsBold) const {
        // The colours depend on the attribute alone: work each out once.
        std::array<std::optional<Shown>, 256> byAttr;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            auto& colours = byAttr[grid[i].attr];
            if (!colours) colours = expected(Cell{' ', grid[i].attr}, brightAsBold);
            Shown want = *colours;
            want.glyph = kCp852Glyphs[grid[i].glyph];
            const Shown& got = cells[i];
            ASSERT_TRUE(want.glyph == got.glyph && want.fg == got.fg && want.bg == got.bg && want.bold == got.bold &&
                        want.blink == got.blink)
                << "cell " << i % kScreenColumns + 1 << "," << i / kScreenColumns + 1;
        }
    }
};

CellGrid desktop() {
    CellGrid grid;
    grid.fill(Cell{0xB1, 0x71});
    return grid;
}

Cell& at(CellGrid& grid, int x, int y) { return grid[static_cast<std::size_t>((y - 1) * kScreenColumns + x - 1)]; }

TEST(ScreenWriterTest, BiosColoursBecomeAnsiColours) {
    // BIOS: 0 black 1 blue 2 green 3 cyan 4 red 5 magenta 6 brown 7 grey.
    const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    for (int fg = 0; fg < 16; ++fg) {
        for (int bg = 0; bg < 8; ++bg) {
            const auto attr = static_cast<std::uint8_t>(bg << 4 | fg);
            const std::string fgPart = std::to_string((fg >= 8 ? 90 : 30) + ansi[fg & 7]);
            EXPECT_EQ(sgrFor(attr, false), fgPart + ";" + std::to_string(40 + ansi[bg]));
            const std::string boldPart = (fg >= 8 ? "1;" : "") + std::to_string(30 + ansi[fg & 7]);
            EXPECT_EQ(sgrFor(attr, true), boldPart + ";" + std::to_string(40 + ansi[bg]));
        }
    }
    EXPECT_EQ(sgrFor(0x80 | 0x4E, false), "5;93;41");  // blinking yellow on red
    EXPECT_EQ(sgrFor(0x80 | 0x4E, true), "1;5;33;41");
}

TEST(ScreenWriterTest, TheFirstFrameDrawsEveryCellWithItsGraphic) {
    CellGrid grid = desktop();
    // Every byte, controls included, somewhere on the screen.
    for (int b = 0; b < 256; ++b) at(grid, 1 + b % 80, 3 + b / 80) = Cell{static_cast<std::uint8_t>(b), 0x1F};
    for (bool brightAsBold : {false, true}) {
        TerminalScreen screen;
        screen.brightAsBold = brightAsBold;
        const std::string bytes = renderFrame(screen, grid, 5, 7);
        MockTerminal term;
        term.feed(bytes);
        term.expectShows(grid, brightAsBold);
        EXPECT_EQ(term.x, 5);
        EXPECT_EQ(term.y, 7);
        EXPECT_EQ(bytes.rfind("\x1B[0m\x1B[H\x1B[2J", 0), 0u);
    }
}

TEST(ScreenWriterTest, LaterFramesSendOnlyTheChangedCells) {
    TerminalScreen screen;
    CellGrid grid = desktop();
    renderFrame(screen, grid, 80, 25);
    EXPECT_EQ(renderFrame(screen, grid, 80, 25), "");
    EXPECT_EQ(renderFrame(screen, grid, 3, 4), "\x1B[4;3H");

    at(grid, 10, 5) = Cell{'X', 0x71};
    EXPECT_EQ(renderFrame(screen, grid, 11, 5), "\x1B[5;10HX");
    at(grid, 10, 5) = Cell{'Y', 0x1E};
    EXPECT_EQ(renderFrame(screen, grid, 11, 5), "\x1B[5;10H\x1B[93;44mY");
    // A short hop along the row; a cell in another colour is jumped over...
    at(grid, 12, 5) = Cell{'Z', 0x1E};
    EXPECT_EQ(renderFrame(screen, grid, 1, 1), "\x1B[1CZ\x1B[1;1H");
    // ...while one in the current colours is cheaper to write again.
    at(grid, 14, 5) = Cell{'A', 0x71};
    at(grid, 16, 5) = Cell{'B', 0x71};
    EXPECT_EQ(renderFrame(screen, grid, 17, 5), "\x1B[5;14H\x1B[34;47mA\xE2\x96\x92" "B");
}

TEST(ScreenWriterTest, RandomChangesKeepTheTerminalEqualToTheGrid) {
    std::mt19937 random(852);
    for (bool brightAsBold : {false, true}) {
        TerminalScreen screen;
        screen.brightAsBold = brightAsBold;
        MockTerminal term;
        CellGrid grid = desktop();
        for (int frame = 0; frame < 200; ++frame) {
            const int changes = static_cast<int>(random() % 40);
            for (int c = 0; c < changes; ++c) {
                Cell& cell = grid[random() % grid.size()];
                cell.glyph = static_cast<std::uint8_t>(random());
                if (random() % 3 == 0) cell.attr = static_cast<std::uint8_t>(random());
            }
            if (frame % 50 == 7) screen.valid = false;  // a resize
            const int cx = 1 + static_cast<int>(random() % 80), cy = 1 + static_cast<int>(random() % 25);
            term.feed(renderFrame(screen, grid, cx, cy));
            ASSERT_NO_FATAL_FAILURE(term.expectShows(grid, brightAsBold)) << "frame " << frame;
            ASSERT_EQ(term.x, cx);
            ASSERT_EQ(term.y, cy);
        }
    }
}

TEST(ScreenWriterTest, TheTooSmallNoticeFitsAndForcesAFullRepaint) {
    TerminalScreen screen;
    const CellGrid grid = desktop();
    renderFrame(screen, grid, 1, 1);
    const std::string notice = renderTooSmallNotice(screen, 20, 5);
    EXPECT_EQ(notice.size(), std::string_view("\x1B[0m\x1B[H\x1B[2J").size() + 20);
    EXPECT_FALSE(screen.valid);
    MockTerminal term;
    term.feed(renderFrame(screen, grid, 1, 1));
    term.expectShows(grid, false);
}

}  // namespace
}  // namespace zapamix
