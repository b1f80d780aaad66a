#include "renderer/scrolled_rows.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "renderer/cursor_moves.h"
#include "renderer/terminal_pen.h"
#include "text/codepage852.h"
#include "text/utf8.h"

namespace zapamix {

namespace {

constexpr std::string_view kIndex = "\n";
constexpr std::string_view kReverseIndex = "\x1BM";

// How many scrolls a frame tries against painting without one.
constexpr std::size_t kScrollsTried = 3;

std::uint64_t rowHash(const CellGrid& cells, int y) {
    constexpr std::size_t kWords = kScreenColumns * sizeof(Cell) / sizeof(std::uint64_t);
    static_assert(kWords * sizeof(std::uint64_t) == kScreenColumns * sizeof(Cell));
    const auto* bytes = reinterpret_cast<const unsigned char*>(&cells[cellIndex(1, y)]);
    std::uint64_t h = 1469598103934665603ULL;
    for (std::size_t w = 0; w < kWords; ++w) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + w * sizeof word, sizeof word);
        h = (h ^ word) * 1099511628211ULL;
        h ^= h >> 29;
    }
    return h;
}

bool sameRow(const CellGrid& a, int ya, const CellGrid& b, int yb) {
    const auto rowA = a.begin() + static_cast<std::ptrdiff_t>(cellIndex(1, ya));
    const auto rowB = b.begin() + static_cast<std::ptrdiff_t>(cellIndex(1, yb));
    return std::equal(rowA, rowA + kScreenColumns, rowB);
}

}  // namespace

std::vector<Scroll> scrollsWorthTrying(const ShownFrame& shown, const CellGrid& grid) {
    auto known = [&](int y) { return !shown.rowUnknown[static_cast<std::size_t>(y - 1)]; };
    // Rows that are right already need no scroll.
    std::array<bool, kScreenRows + 1> changes{};
    bool anyChange = false;
    for (int y = 1; y <= kScreenRows; ++y) {
        changes[static_cast<std::size_t>(y)] = !known(y) || !sameRow(grid, y, shown.cells, y);
        anyChange = anyChange || changes[static_cast<std::size_t>(y)];
    }
    if (!anyChange) return {};
    std::array<std::uint64_t, kScreenRows + 1> wanted{}, showing{};
    for (int y = 1; y <= kScreenRows; ++y) {
        if (changes[static_cast<std::size_t>(y)]) wanted[static_cast<std::size_t>(y)] = rowHash(grid, y);
        showing[static_cast<std::size_t>(y)] = rowHash(shown.cells, y);
    }
    auto rowFits = [&](int y, int from) {
        return known(from) && wanted[static_cast<std::size_t>(y)] == showing[static_cast<std::size_t>(from)] &&
               sameRow(grid, y, shown.cells, from);
    };
    struct Run {
        Scroll scroll;
        int rows;
    };
    std::vector<Run> runs;
    for (int by = -(kScreenRows - 1); by < kScreenRows; ++by) {
        if (by == 0) continue;
        const int last = std::min(kScreenRows, kScreenRows - by);
        auto fits = [&](int y) { return changes[static_cast<std::size_t>(y)] && rowFits(y, y + by); };
        for (int y = std::max(1, 1 - by); y <= last; ++y) {
            if (!fits(y)) continue;
            const int start = y;
            while (y < last && fits(y + 1)) ++y;
            runs.push_back({by > 0 ? Scroll{start, y + by, by} : Scroll{start + by, y, by}, y - start + 1});
        }
    }
    std::stable_sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.rows > b.rows; });
    std::vector<Scroll> scrolls;
    for (std::size_t i = 0; i < runs.size() && i < kScrollsTried; ++i) scrolls.push_back(runs[i].scroll);
    return scrolls;
}

std::size_t glyphBytes(const CellGrid& grid, int y) {
    std::size_t bytes = 0;
    for (int x = 1; x <= kScreenColumns; ++x) {
        const std::uint8_t glyph = cellOf(grid, x, y).glyph;
        if (showsOnlyBackground(glyph)) continue;
        bytes += utf8Length(kCp852Glyphs[glyph]);
    }
    return bytes;
}

void applyScroll(std::string& out, ShownFrame& shown, const Scroll& s) {
    out += "\x1B[";
    appendNumber(out, shown.originY + s.top);
    out += ';';
    appendNumber(out, shown.originY + s.bottom);
    out += 'r';
    const int rows = std::abs(s.by);
    if (s.by > 0 && shown.controls.scrollUpByCount) {
        out += "\x1B[";
        appendNumber(out, rows);
        out += 'S';
    } else {
        // DECSTBM has put the cursor somewhere: where depends on the terminal.
        out += cursorTo(shown, 1, s.by > 0 ? s.bottom : s.top);
        for (int n = 0; n < rows; ++n) out += s.by > 0 ? kIndex : kReverseIndex;
    }
    out += kWholeScreenRegion;
    auto row = [&shown](int y) { return shown.cells.begin() + static_cast<std::ptrdiff_t>(cellIndex(1, y)); };
    auto unknown = [&shown](int y) { return shown.rowUnknown.begin() + (y - 1); };
    const int firstIn = s.by > 0 ? s.bottom - rows + 1 : s.top;  // the rows brought in
    if (s.by > 0) {
        std::copy(row(s.top + rows), row(s.bottom + 1), row(s.top));
        std::copy(unknown(s.top + rows), unknown(s.bottom + 1), unknown(s.top));
    } else {
        std::copy_backward(row(s.top), row(s.bottom - rows + 1), row(s.bottom + 1));
        std::copy_backward(unknown(s.top), unknown(s.bottom - rows + 1), unknown(s.bottom + 1));
    }
    std::fill(unknown(firstIn), unknown(firstIn + rows), true);
    shown.atX = 0;
    shown.atY = 0;
}

}  // namespace zapamix
