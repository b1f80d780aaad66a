#include "renderer/cursor_moves.h"

#include <optional>

#include "text/codepage852.h"

namespace zapamix {

std::string cursorTo(const ShownFrame& shown, int x, int y) {
    x += shown.originX;
    y = shown.originY + terminalRowOf(shown, y);
    std::string s = "\x1B[";
    if (x == 1 && y == 1) return s + 'H';
    appendNumber(s, y);
    if (x > 1) {
        s += ';';
        appendNumber(s, x);
    }
    s += 'H';
    return s;
}

namespace {

// CUF or CUB by n columns; a count of 1 goes without saying.
std::string cursorBy(int n, char final) {
    std::string s = "\x1B[";
    if (n > 1) appendNumber(s, n);
    s += final;
    return s;
}

// The cells from..to-1 of row y written again as the terminal shows them, when
// the current pen draws them alike and they take no more than limit bytes;
// else nothing. Rewriting what is shown changes nothing but the cursor.
std::optional<std::string> rewriteOf(const ShownFrame& shown, const Pens& pens, int from, int to, int y,
                                     std::size_t limit) {
    if (shown.rowUnknown[static_cast<std::size_t>(y - 1)] || !shown.penKnown) return std::nullopt;
    std::string s;
    for (int x = from; x < to; ++x) {
        const Cell& c = cellOf(shown.cells, x, y);
        const TerminalPen& pen = pens[c.attr];
        const bool alike = showsOnlyBackground(c.glyph) ? blankLook(pen) == blankLook(shown.pen) : pen == shown.pen;
        if (!alike) return std::nullopt;
        appendUtf8(s, kCp852Glyphs[c.glyph]);
        if (s.size() > limit) return std::nullopt;
    }
    return s;
}

}  // namespace

std::string bestMove(const ShownFrame& shown, const Pens& pens, int x, int y) {
    if (shown.atX == x && shown.atY == y) return {};
    std::string best = cursorTo(shown, x, y);
    auto consider = [&best](std::string candidate) {
        if (candidate.size() < best.size()) best = std::move(candidate);
    };
    if (shown.atY == y) {
        const int from = shown.atX;  // 0: not known
        if (from > 0 && x > from) {
            consider(cursorBy(x - from, 'C'));
            if (auto same = rewriteOf(shown, pens, from, x, y, best.size() - 1)) consider(std::move(*same));
        }
        if (from > 0 && x < from) {
            consider(cursorBy(from - x, 'D'));
            if (static_cast<std::size_t>(from - x) < best.size()) consider(std::string(static_cast<std::size_t>(from - x), '\b'));
        }
        // CR goes to the terminal's first column, left of a centred frame.
        const int column = shown.originX + x;
        if (column == 1) {
            consider("\r");
        } else if (best.size() > 2) {
            consider("\r" + cursorBy(column - 1, 'C'));
            if (shown.originX == 0)
                if (auto same = rewriteOf(shown, pens, 1, x, y, best.size() - 2)) consider("\r" + *same);
        }
    }
    return best;
}

std::string eraseOf(int n) {
    std::string s = "\x1B[";
    appendNumber(s, n);
    return s + 'X';
}

void moveTo(std::string& out, ShownFrame& shown, const Pens& pens, int x, int y) {
    out += bestMove(shown, pens, x, y);
    shown.atX = x;
    shown.atY = y;
}

}  // namespace zapamix
