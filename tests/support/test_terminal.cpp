#include "support/test_terminal.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>

#include "renderer/no_colour_picture.h"
#include "renderer/terminal_pen.h"
#include "text/codepage852.h"
#include "text/utf8.h"

namespace zapamix {

namespace {

// Splits at semicolons, with an empty field as 0: "5;12" gives 5 and 12, "1;" gives 1 and 0. Even
// "" gives one 0, so the result is never empty, and csi relies on that when it reads params[0].
std::vector<int> numbersOf(std::string_view params) {
    std::vector<int> numbers;
    std::size_t start = 0;
    while (start <= params.size()) {
        const std::size_t semi = std::min(params.find(';', start), params.size());
        int n = 0;
        // The cap keeps a long run of digits from overflowing int, and also bounds the repeat
        // counts that scrollRows loops over.
        for (std::size_t i = start; i < semi; ++i) n = std::min(n * 10 + (params[i] - '0'), 100000);
        numbers.push_back(n);
        start = semi + 1;
    }
    return numbers;
}

// Applies SGR parameters to pen; the first it does not know, if any.
std::optional<int> applySgr(TestTerminal::Shown& pen, const std::vector<int>& params) {
    for (std::size_t i = 0; i < params.size(); ++i) {
        const int p = params[i];
        if (p == 0) {
            pen = TestTerminal::Shown{};
        } else if (p == 1 || p == 22) {
            pen.bold = p == 1;
        } else if (p == 5 || p == 25) {
            pen.blink = p == 5;
        } else if (p == 7 || p == 27) {
            pen.reverse = p == 7;
        } else if (p >= 30 && p <= 37) {
            pen.fg = p - 30;
        } else if (p >= 90 && p <= 97) {
            // The bright colours follow the eight plain ones in the palette: 93 becomes entry 11.
            pen.fg = p - 90 + 8;
        } else if (p >= 40 && p <= 47) {
            pen.bg = p - 40;
        } else if (p >= 100 && p <= 107) {
            pen.bg = p - 100 + 8;
        } else if (p == 39 || p == 49) {
            (p == 39 ? pen.fg : pen.bg) = -1;
        } else if ((p == 38 || p == 48) && i + 2 < params.size() && params[i + 1] == 5 && params[i + 2] < 256) {
            (p == 38 ? pen.fg : pen.bg) = params[i + 2];
            // Skips the two parameters just used. In 38;5;208 the 5 would otherwise be read next
            // as blink.
            i += 2;
        } else {
            // Parameters before this one have already changed the pen. A 38 or 48 without a
            // complete 5;N after it also ends here.
            return p;
        }
    }
    return std::nullopt;
}

std::string describe(const TestTerminal::Shown& s) {
    return "U+" + std::to_string(static_cast<unsigned>(s.glyph)) + " fg " + std::to_string(s.fg) + " bg " +
           std::to_string(s.bg) + (s.bold ? " bold" : "") + (s.blink ? " blink" : "") + (s.reverse ? " reverse" : "");
}

}  // namespace

// Keeps the first message, since later ones may just follow from it. It does not leave the caller,
// which must return by itself where going on makes no sense.
void TestTerminal::fail(std::string what) {
    if (error.empty()) error = std::move(what);
}

// Takes over just the colours of the pen: bold, blink and reverse are off in an erased cell either
// way.
TestTerminal::Shown TestTerminal::blank() const {
    return bce_ ? Shown{U' ', pen.fg, pen.bg, false, false, false} : Shown{};
}

void TestTerminal::sgr(const std::vector<int>& params) {
    if (const auto unknown = applySgr(pen, params)) fail("SGR " + std::to_string(*unknown));
}

// Moves the rows one step at a time, |by| times, and blanks the row that comes free. Up copies
// from the top and down from the bottom, so that each row is read before it is overwritten. With
// by = 2 on rows 1 to 5, rows 3 to 5 end up in 1 to 3, and 4 and 5 are blank.
void TestTerminal::scrollRows(int from, int to, int by) {
    for (int n = 0; n < std::abs(by); ++n) {
        if (by > 0) {
            for (int row = from; row < to; ++row)
                for (int col = 1; col <= columns; ++col) cell(col, row) = cell(col, row + 1);
            for (int col = 1; col <= columns; ++col) cell(col, to) = blank();
        } else {
            for (int row = to; row > from; --row)
                for (int col = 1; col <= columns; ++col) cell(col, row) = cell(col, row - 1);
            for (int col = 1; col <= columns; ++col) cell(col, from) = blank();
        }
    }
}

// Scrolls only when the cursor is on the region's last row. Anywhere else it moves down, and on
// the screen's last row below the region it stays put without scrolling. The column is kept.
void TestTerminal::lineFeed() {
    wrapPending = false;
    if (y == bottom_) {
        scrollRows(top_, bottom_, 1);
    } else if (y < rows) {
        ++y;
    }
}

// The mirror of lineFeed: it scrolls down at the region's first row, and above the region stops at
// row 1.
void TestTerminal::reverseLineFeed() {
    wrapPending = false;
    if (y == top_) {
        scrollRows(top_, bottom_, -1);
    } else if (y > 1) {
        --y;
    }
}

void TestTerminal::put(char32_t glyph) {
    if (cursorLost_) return fail("text where a scrolling region left the cursor");
    // A glyph in the last column leaves the cursor there, and only the next glyph wraps. On 80
    // columns the 80th leaves x at 80, and the 81st lands in column 1 of the next row, after a
    // scroll if needed.
    if (wrapPending) {
        if (kind_ == Kind::writer) return fail("text after the last column");
        x = 1;
        lineFeed();
    }
    if (insertMode_) {
        // Works from the right so that no cell is overwritten before it is copied; the glyph in
        // the last column drops out.
        for (int col = columns; col > x; --col) cell(col, y) = cell(col - 1, y);
    }
    Shown s = pen;
    s.glyph = glyph;
    cell(x, y) = s;
    if (x < columns) {
        ++x;
    } else {
        wrapPending = true;
    }
}

void TestTerminal::csi(char privateMark, const std::vector<int>& params, char final) {
    const int first = params[0];
    // An omitted or zero parameter counts as 1 for moves and repeats. The erasing cases and the
    // mode switch use first instead, where 0 has its own meaning.
    const int count = std::max(first, 1);
    const bool writerToo = privateMark == 0 && (final == 'H' || final == 'C' || final == 'D' || final == 'm' ||
                                                (final == 'J' && first == 2) || final == 'X' || final == 'r' ||
                                                final == 'S');
    if (kind_ == Kind::writer && !writerToo) return fail(std::string("CSI ") + final);
    // H, m, J, r and S are still let through, as none of them, in the forms the writer may use,
    // depends on where the cursor is.
    if (kind_ == Kind::writer && cursorLost_ && (final == 'C' || final == 'D' || final == 'X'))
        return fail(std::string("CSI ") + final + " where a scrolling region left the cursor");
    if (privateMark != 0) {
        if (final != 'h' && final != 'l') fail(std::string("CSI ") + privateMark + final);
        return;  // private modes do not change what is shown here
    }
    // A move within the row from a pending wrap lands differently in
    // different terminals.
    if ((final == 'C' || final == 'D') && wrapPending && kind_ == Kind::writer)
        return fail("a relative move from the last column");
    switch (final) {
        case 'H':
        case 'f':
            cursorLost_ = false;
            y = std::clamp(count, 1, rows);
            x = std::clamp(params.size() > 1 ? std::max(params[1], 1) : 1, 1, columns);
            break;
        case 'A':
            // A cursor at or below the region's top stops there; one above it can go on to row 1.
            // With the region starting at row 5, nine up from row 7 ends at 5, and from row 3 at
            // 1.
            y = std::max(y - count, y >= top_ ? top_ : 1);
            break;
        case 'B':
            y = std::min(y + count, y <= bottom_ ? bottom_ : rows);
            break;
        case 'C':
            if (kind_ == Kind::writer && x + count > columns) return fail("CUF beyond the last column");
            x = std::min(x + count, columns);
            break;
        case 'D':
            if (kind_ == Kind::writer && x - count < 1) return fail("CUB beyond the first column");
            x = std::max(x - count, 1);
            break;
        case 'G':
            x = std::clamp(count, 1, columns);
            break;
        case 'd':
            y = std::clamp(count, 1, rows);
            break;
        case 'm':
            sgr(params);
            return;  // the pen leaves a pending wrap as it is
        case 'J':
        case 'K': {
            // Works on indexes into cells: 0 erases from the cursor on, 1 up to and including the
            // cursor, 2 everything. K walks the same range and skips what lies outside the
            // cursor's row. Cursor and pending wrap stay as they are.
            const std::size_t cursor = cellIndex(x, y, columns);
            const std::size_t from = first == 0 ? cursor : 0;
            const std::size_t to = first == 1 ? cursor + 1 : cells.size();
            const std::size_t rowStart = cellIndex(1, y, columns);
            const std::size_t rowEnd = cellIndex(1, y + 1, columns);
            for (std::size_t i = from; i < to; ++i) {
                if (final == 'K' && (i < rowStart || i >= rowEnd)) continue;
                cells[i] = blank();
            }
            if (first > 2) fail(std::string("CSI ") + std::to_string(first) + final);
            return;
        }
        case 'X':
            // Erases in place without shifting the rest of the row, and stops at the right edge.
            for (int col = x; col < std::min(x + count, columns + 1); ++col) cell(col, y) = blank();
            return;
        case 'P':
            // Going left to right reads each source cell before it is overwritten. On 80 columns,
            // deleting 2 at column 10 puts column 12 into 10 and blanks 79 and 80.
            for (int col = x; col <= columns; ++col)
                cell(col, y) = col + count <= columns ? cell(col + count, y) : blank();
            break;
        case '@':
            // Goes right to left for the same reason, as the cells here move right.
            for (int col = columns; col >= x; --col) cell(col, y) = col - count >= x ? cell(col - count, y) : blank();
            break;
        case 'r':
            // top_ must be set first, as it is the lower limit for bottom_. Without parameters, or
            // with zeros, the region becomes the whole screen again.
            top_ = std::clamp(count, 1, rows);
            bottom_ = std::clamp(params.size() > 1 && params[1] > 0 ? params[1] : rows, top_, rows);
            x = 1;
            y = 1;
            // From here a writer has to send a CUP before it prints or moves relative to the
            // cursor.
            cursorLost_ = kind_ == Kind::writer;
            break;
        case 'S':
        case 'T':
            scrollRows(top_, bottom_, final == 'S' ? count : -count);
            return;  // the cursor stays
        case 'L':
        case 'M':
            // Within the scrolling region from the cursor's row down.
            if (y >= top_ && y <= bottom_) scrollRows(y, bottom_, final == 'M' ? count : -count);
            x = 1;
            break;
        case 'h':
        case 'l':
            if (first == 4) {
                insertMode_ = final == 'h';
            } else {
                fail(std::string("mode ") + std::to_string(first));
            }
            return;
        case 't':
            return;  // window operations
        default:
            return fail(std::string("CSI final ") + final);
    }
    // Reached by the cases that break, the moves and row edits. The cases that return keep the
    // pending wrap.
    wrapPending = false;
}

void TestTerminal::feed(std::string_view bytes) {
    // Puts what the last call left over in front, so a sequence cut in two is read again from its
    // start: "ESC [ 3" followed by "1m" sets colour 31. For this to work, nothing may take effect
    // before its sequence is complete.
    const std::string data = partial_ + std::string(bytes);
    partial_.clear();
    std::size_t i = 0;
    while (i < data.size() && error.empty()) {
        const auto b = static_cast<unsigned char>(data[i]);
        if (b == 0x1B) {
            if (i + 1 >= data.size()) break;
            const char next = data[i + 1];
            if (next == '[') {
                std::size_t j = i + 2;
                char privateMark = 0;
                if (j < data.size() && (data[j] == '?' || data[j] == '>')) privateMark = data[j++];
                const std::size_t paramsStart = j;
                while (j < data.size() && ((data[j] >= '0' && data[j] <= '9') || data[j] == ';')) ++j;
                // Leaves i at the ESC, so the whole sequence is kept for the next call.
                if (j >= data.size()) break;
                csi(privateMark, numbersOf(std::string_view(data).substr(paramsStart, j - paramsStart)), data[j]);
                i = j + 1;
                continue;
            }
            if (next == 'M') {
                if (cursorLost_) fail("RI where a scrolling region left the cursor");
                reverseLineFeed();
            } else if (kind_ == Kind::writer) {
                fail("only CSI sequences and RI");
            } else if (next == '(' || next == ')') {
                // Naming a character set takes three bytes, so it needs its own length and its own
                // wait for the last byte.
                if (i + 2 >= data.size()) break;
                // G1 may be the line-drawing set as long as SO never shifts to it.
                if (data[i + 2] != 'B' && !(next == ')' && data[i + 2] == '0')) fail("character set");
                i += 3;
                continue;
            } else if (next != '=' && next != '>') {
                fail(std::string("ESC ") + next);
            }
            i += 2;
            continue;
        }
        if (b == '\r') {
            if (cursorLost_) fail("CR where a scrolling region left the cursor");
            x = 1;
            wrapPending = false;
            ++i;
            continue;
        }
        if (b == '\b') {
            if (cursorLost_) fail("BS where a scrolling region left the cursor");
            if (kind_ == Kind::writer && wrapPending) fail("BS from the last column");
            if (kind_ == Kind::writer && x == 1) fail("BS at the first column");
            x = std::max(x - 1, 1);
            wrapPending = false;
            ++i;
            continue;
        }
        if (b == '\n') {
            if (cursorLost_) fail("LF where a scrolling region left the cursor");
            if (kind_ == Kind::writer && wrapPending) fail("LF from the last column");
            lineFeed();
            ++i;
            continue;
        }
        if (b == 0x0F && kind_ == Kind::ncurses) {  // SI: the first character set, which is in use
            ++i;
            continue;
        }
        // The control bytes that have a meaning were handled above. SI from a writer also ends
        // here.
        if (b < 0x20 || b == 0x7F) {
            fail("control byte " + std::to_string(b));
            break;
        }
        const Utf8Sequence c = decodeUtf8(data, i);
        // A character split between two calls waits for its remaining bytes; only bytes that can
        // never become one are an error.
        if (c.status == Utf8Status::incomplete) break;
        if (c.status == Utf8Status::malformed) {
            fail("not UTF-8");
            break;
        }
        put(c.cp);
        i += c.length;
    }
    // i is at the first byte not yet used, or at the end, which leaves nothing over. After an
    // error the rest is dropped.
    if (error.empty()) partial_ = data.substr(i);
}

TestTerminal::Shown TestTerminal::shownFor(const Cell& cell, ColourCodes codes) {
    Shown shown;
    // sgrFor has to give bare parameters, without the introducer and the final m, because
    // numbersOf takes every byte but a semicolon for a digit.
    applySgr(shown, numbersOf(sgrFor(cell.attr, codes)));
    shown.glyph = kCp852Glyphs[cell.glyph];
    return shown;
}

std::string TestTerminal::differenceFrom(const CellGrid& frame, ColourCodes codes, int originX, int originY,
                                         int hiddenRow) const {
    const CellGrid grid = codes == ColourCodes::none ? noColourPicture(frame) : frame;
    auto where = [](int cx, int cy) { return "cell " + std::to_string(cx) + "," + std::to_string(cy) + ": "; };
    // The colours depend on the attribute alone: work each out once.
    std::array<std::optional<Shown>, 256> byAttr;
    for (std::size_t i = 0; i < grid.size(); ++i) {
        auto& colours = byAttr[grid[i].attr];
        if (!colours) colours = shownFor(Cell{' ', grid[i].attr}, codes);
        Shown want = *colours;
        want.glyph = kCp852Glyphs[grid[i].glyph];
        const int gridRow = static_cast<int>(i / kScreenColumns) + 1;
        if (gridRow == hiddenRow) continue;
        const int cx = originX + static_cast<int>(i % kScreenColumns) + 1;
        const int cy = originY + (hiddenRow != 0 && gridRow > hiddenRow ? gridRow - 1 : gridRow);
        if (cx > columns || cy > rows) return where(cx, cy) + "beyond the terminal";
        const Shown& got = at(cx, cy);
        const bool onlyBackground = want.glyph == U' ' || want.glyph == U'\u00A0';
        const bool same = want.glyph == got.glyph && want.bg == got.bg && want.reverse == got.reverse &&
                          (onlyBackground ? !want.reverse || want.bold == got.bold
                                          : want.fg == got.fg && want.bold == got.bold && want.blink == got.blink);
        if (!same) return where(cx, cy) + describe(got) + " in place of " + describe(want);
    }
    for (int cy = 1; cy <= rows; ++cy) {
        for (int cx = 1; cx <= columns; ++cx) {
            const bool inFrame = cx > originX && cx <= originX + kScreenColumns && cy > originY &&
                                 cy <= originY + kScreenRows - (hiddenRow != 0 ? 1 : 0);
            const Shown& got = at(cx, cy);
            if (!inFrame && (got.glyph != U' ' || got.bg != -1 || got.reverse))
                return where(cx, cy) + describe(got) + " beside the frame";
        }
    }
    return "";
}

}  // namespace zapamix
