// Writes frames through the frame writer to the terminal it runs in, for
// the terminal's own type (TERM): rows of text that move up and down in
// bands, so that the writer scrolls them, and runs of blanks it may erase.
// The script that runs it compares the screen with the text of the last
// frame, which goes to the file named as the first argument; the number of
// frames that scrolled goes to the second.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "renderer/frame_writer.h"
#include "support/frame_scrolls.h"
#include "terminal/terminal_facts.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

// Row y of the text: its number, then letters that differ from row to row.
void writeRow(CellGrid& grid, int y, int number) {
    for (int x = 1; x <= kScreenColumns; ++x) {
        const int c = x <= 3 ? (x == 3 ? ' ' : '0' + (x == 1 ? number / 10 : number % 10)) : 'a' + (number * 7 + x) % 26;
        grid[cellIndex(x, y)] = Cell{static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(0x70 + number % 3)};
    }
}

// Rows top..bottom moved by (up when by > 0), the rows left free numbered from next on.
void moveRows(CellGrid& grid, int top, int bottom, int by, int& next) {
    const CellGrid before = grid;
    for (int y = top; y <= bottom; ++y) {
        const int from = y + by;
        if (from >= top && from <= bottom) {
            for (int x = 1; x <= kScreenColumns; ++x) grid[cellIndex(x, y)] = before[cellIndex(x, from)];
        } else {
            writeRow(grid, y, next++ % 100);
        }
    }
}

std::vector<CellGrid> frames() {
    std::vector<CellGrid> all;
    CellGrid grid;
    grid.fill(Cell{0xB1, 0x71});
    for (int y = 2; y <= 24; ++y) writeRow(grid, y, y);
    all.push_back(grid);
    int next = 30;
    moveRows(grid, 5, 20, 1, next);
    all.push_back(grid);
    moveRows(grid, 3, 22, -2, next);
    all.push_back(grid);
    moveRows(grid, 2, 24, 3, next);
    all.push_back(grid);
    // Runs of blanks on blue.
    for (int x = 10; x <= 40; ++x) grid[cellIndex(x, 8)] = Cell{' ', 0x1F};
    for (int x = 45; x <= 75; ++x) grid[cellIndex(x, 12)] = Cell{' ', 0x1E};
    all.push_back(grid);
    moveRows(grid, 6, 16, -1, next);
    all.push_back(grid);
    return all;
}

}  // namespace
}  // namespace zapamix

int main(int argc, char** argv) {
    using namespace zapamix;
    if (argc != 3) return 2;
    const char* term = std::getenv("TERM");
    const TerminalFacts facts = loadTerminalFacts(term);
    ShownFrame shown;
    // As terminfo alone tells: the environment of the test runner has no say.
    shown.colourCodes = colourCodesFor(term ? term : "", facts.colours, ColourHints{}, std::nullopt);
    shown.controls = facts.controls;
    const std::vector<CellGrid> all = frames();
    long scrolls = 0;
    const std::string autowrapOff = "\x1B[?7l";
    if (write(STDOUT_FILENO, autowrapOff.data(), autowrapOff.size()) < 0) return 1;
    for (const CellGrid& grid : all) {
        const std::string bytes = renderFrame(shown, grid, 1, 25);
        if (frameScrolled(bytes)) ++scrolls;
        for (std::size_t done = 0; done < bytes.size();) {
            const ssize_t n = write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
            if (n <= 0) return 1;
            done += static_cast<std::size_t>(n);
        }
    }
    std::ofstream text(argv[1]);
    for (int y = 1; y <= kScreenRows; ++y) {
        std::string row;
        for (int x = 1; x <= kScreenColumns; ++x) appendUtf8(row, kCp852Glyphs[all.back()[cellIndex(x, y)].glyph]);
        text << row << '\n';
    }
    std::ofstream(argv[2]) << scrolls << '\n';
    return 0;
}
