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
// what they put on the screen. Colours are kept as xterm's palette does:
// 30-37 are entries 0-7, 90-97 entries 8-15, 38;5;N entry N.
struct MockTerminal {
    struct Shown {
        char32_t glyph = U' ';
        int fg = -1, bg = -1;  // palette entries, -1 the default colours
        bool bold = false, blink = false;
    };
    std::vector<Shown> cells = std::vector<Shown>(kScreenColumns * kScreenRows);
    int x = 1, y = 1;
    Shown pen;

    void sgr(const std::vector<int>& params) {
        for (std::size_t i = 0; i < params.size(); ++i) {
            const int p = params[i];
            if (p == 0) {
                pen = Shown{};
            } else if (p == 1) {
                pen.bold = true;
            } else if (p == 5) {
                pen.blink = true;
            } else if (p >= 30 && p <= 37) {
                pen.fg = p - 30;
            } else if (p >= 90 && p <= 97) {
                pen.fg = p - 90 + 8;
            } else if (p >= 40 && p <= 47) {
                pen.bg = p - 40;
            } else if ((p == 38 || p == 48) && i + 2 < params.size() && params[i + 1] == 5 && params[i + 2] < 256) {
                (p == 38 ? pen.fg : pen.bg) = params[i + 2];
                i += 2;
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
    static Shown expected(const Cell& c, ColourCodes codes) {
        const std::string sgr = sgrFor(c.attr, codes);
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

    void expectShows(const CellGrid& grid, ColourCodes codes) const {
        // The colours depend on the attribute alone: work each out once.
        std::array<std::optional<Shown>, 256> byAttr;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            auto& colours = byAttr[grid[i].attr];
            if (!colours) colours = expected(Cell{' ', grid[i].attr}, codes);
            Shown want = *colours;
            want.glyph = kCp852Glyphs[grid[i].glyph];
            const Shown& got = cells[i];
            ASSERT_TRUE(want.glyph == got.glyph && want.fg == got.fg && want.bg == got.bg && want.bold == got.bold &&
                        want.blink == got.blink)
                << "cell " << i % kScreenColumns + 1 << "," << i / kScreenColumns + 1;
        }
    }
};

// 0xB1 is the ▒ glyph. In the attribute the low four bits are the foreground, the next three the
// background and the top bit blinking, so 0x71 is blue on light grey.
CellGrid desktop() {
    CellGrid grid;
    grid.fill(Cell{0xB1, 0x71});
    return grid;
}

Cell& at(CellGrid& grid, int x, int y) { return grid[static_cast<std::size_t>((y - 1) * kScreenColumns + x - 1)]; }

constexpr ColourCodes kAllCodes[] = {ColourCodes::ansi8, ColourCodes::ansi16, ColourCodes::palette256};

TEST(ScreenWriterTest, EachColourShowsInTheTerminalsCodes) {
    // BIOS: 0 black 1 blue 2 green 3 cyan 4 red 5 magenta 6 brown 7 grey.
    const int ansi[8] = {0, 4, 2, 6, 1, 5, 3, 7};
    // The 256-colour palette entries nearest the VGA colours.
    const int vga[16] = {16, 19, 34, 37, 124, 127, 130, 248, 240, 63, 83, 87, 203, 207, 227, 231};
    struct Wanted {
        int fg, bg;
        bool bold;
    };
    auto wanted = [&](ColourCodes codes, int fg, int bg) {
        switch (codes) {
            case ColourCodes::ansi8:
                return Wanted{ansi[fg & 7], ansi[bg], fg >= 8};
            case ColourCodes::ansi16:
                return Wanted{ansi[fg & 7] + (fg & 8), ansi[bg], false};
            case ColourCodes::palette256:
                break;
        }
        return Wanted{vga[fg], vga[bg], false};
    };
    // Every pair twice: along a row the foreground changes alone in the
    // first block, the background alone in the second.
    CellGrid grid = desktop();
    for (int fg = 0; fg < 16; ++fg) {
        for (int bg = 0; bg < 8; ++bg) {
            const auto attr = static_cast<std::uint8_t>(bg << 4 | fg);
            at(grid, 1 + fg, 3 + bg) = Cell{'A', attr};
            at(grid, 30 + bg, 3 + fg) = Cell{'B', attr};
        }
    }
    at(grid, 50, 3) = Cell{'C', 0x80 | 0x4E};  // blinking yellow on red
    for (ColourCodes codes : kAllCodes) {
        SCOPED_TRACE(static_cast<int>(codes));
        TerminalScreen screen;
        screen.colourCodes = codes;
        MockTerminal term;
        term.feed(renderFrame(screen, grid, 1, 1));
        for (int fg = 0; fg < 16; ++fg) {
            for (int bg = 0; bg < 8; ++bg) {
                const Wanted w = wanted(codes, fg, bg);
                for (auto [x, y] : {std::pair{1 + fg, 3 + bg}, std::pair{30 + bg, 3 + fg}}) {
                    const MockTerminal::Shown& got = term.cells[static_cast<std::size_t>((y - 1) * kScreenColumns + x - 1)];
                    EXPECT_TRUE(got.fg == w.fg && got.bg == w.bg && got.bold == w.bold && !got.blink)
                        << "colour " << fg << " on " << bg << " at " << x << "," << y << ": " << got.fg << " on "
                        << got.bg << (got.bold ? " bold" : "");
                }
            }
        }
        const MockTerminal::Shown& blinking = term.cells[2 * kScreenColumns + 49];
        const Wanted w = wanted(codes, 14, 4);
        EXPECT_TRUE(blinking.fg == w.fg && blinking.bg == w.bg && blinking.bold == w.bold && blinking.blink);
    }
}

TEST(ScreenWriterTest, AColourChangeSendsOnlyWhatChanged) {
    struct Case {
        ColourCodes codes;
        std::uint8_t from, to;
        std::string_view bytes;
    };
    const Case cases[] = {
        {ColourCodes::palette256, 0x1E, 0x1F, "\x1B[38;5;231m"},
        {ColourCodes::palette256, 0x1E, 0x3E, "\x1B[48;5;37m"},
        {ColourCodes::palette256, 0x1E, 0x60, "\x1B[38;5;16;48;5;130m"},
        {ColourCodes::palette256, 0x1E, 0x9E, "\x1B[5m"},
        {ColourCodes::palette256, 0x9E, 0x1E, "\x1B[0;38;5;227;48;5;19m"},
        {ColourCodes::ansi16, 0x1E, 0x1F, "\x1B[97m"},
        {ColourCodes::ansi16, 0x1E, 0x3E, "\x1B[46m"},
        {ColourCodes::ansi16, 0x17, 0x1F, "\x1B[97m"},
        {ColourCodes::ansi8, 0x1E, 0x1F, "\x1B[37m"},
        {ColourCodes::ansi8, 0x17, 0x1F, "\x1B[1m"},
        {ColourCodes::ansi8, 0x1F, 0x17, "\x1B[0;37;44m"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.codes) << ": " << int(c.from) << " to " << int(c.to));
        TerminalScreen screen;
        screen.colourCodes = c.codes;
        CellGrid grid = desktop();
        renderFrame(screen, grid, 10, 5);
        at(grid, 10, 5) = Cell{'X', c.from};
        renderFrame(screen, grid, 10, 5);
        at(grid, 10, 5) = Cell{'Y', c.to};
        EXPECT_EQ(renderFrame(screen, grid, 10, 5), std::string(c.bytes) + "Y\x1B[5;10H");
    }
}

TEST(ScreenWriterTest, TheFirstFrameDrawsEveryCellWithItsGraphic) {
    CellGrid grid = desktop();
    // Every byte, controls included, somewhere on the screen.
    for (int b = 0; b < 256; ++b) at(grid, 1 + b % 80, 3 + b / 80) = Cell{static_cast<std::uint8_t>(b), 0x1F};
    for (ColourCodes codes : kAllCodes) {
        TerminalScreen screen;
        screen.colourCodes = codes;
        const std::string bytes = renderFrame(screen, grid, 5, 7);
        MockTerminal term;
        term.feed(bytes);
        term.expectShows(grid, codes);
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
    for (ColourCodes codes : kAllCodes) {
        TerminalScreen screen;
        screen.colourCodes = codes;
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
            ASSERT_NO_FATAL_FAILURE(term.expectShows(grid, codes)) << "frame " << frame;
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
    term.expectShows(grid, ColourCodes::ansi16);
}

}  // namespace
}  // namespace zapamix
