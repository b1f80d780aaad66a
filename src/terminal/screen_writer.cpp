#include "terminal/screen_writer.h"

#include <optional>

#include "console/codepage852.h"

namespace zapamix {

namespace {

constexpr std::string_view kResetAndClear = "\x1B[0m\x1B[H\x1B[2J";
constexpr std::string_view kTooSmallNotice = "Zapamix potrzebuje okna co najmniej 80x25.";

// BIOS colours are IRGB, ANSI's are BGR: swap the red and blue bits.
int ansiColour(int bios) { return ((bios & 1) << 2) | (bios & 2) | ((bios & 4) >> 2); }

struct Pen {
    int foreground;  // palette entry, or ANSI colour 0-15 (0-7 with bold)
    int background;  // palette entry, or ANSI colour 0-7
    bool bold;
    bool blink;
};

Pen penFor(std::uint8_t attr, ColourCodes codes) {
    const Cell cell{' ', attr};
    const int fg = cell.foreground();
    const int bg = cell.background();
    Pen pen{};
    pen.blink = cell.blinking();
    if (codes == ColourCodes::palette256) {
        pen.foreground = kVgaPaletteEntry[static_cast<std::size_t>(fg)];
        pen.background = kVgaPaletteEntry[static_cast<std::size_t>(bg)];
        return pen;
    }
    const bool bright = fg >= 8;
    pen.bold = bright && (codes == ColourCodes::ansi8 || codes == ColourCodes::none);
    pen.foreground = ansiColour(fg & 7) + (bright && !pen.bold ? 8 : 0);
    pen.background = ansiColour(bg);
    return pen;
}

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

void appendParam(std::string& params, std::string_view prefix, int n) {
    if (!params.empty()) params += ';';
    params += prefix;
    appendNumber(params, n);
}

void appendForeground(std::string& params, ColourCodes codes, int colour) {
    if (codes == ColourCodes::palette256) {
        appendParam(params, "38;5;", colour);
    } else {
        appendParam(params, "", colour < 8 ? 30 + colour : 90 + colour - 8);
    }
}

void appendBackground(std::string& params, ColourCodes codes, int colour) {
    if (codes == ColourCodes::palette256) {
        appendParam(params, "48;5;", colour);
    } else {
        appendParam(params, "", 40 + colour);
    }
}

void appendPenChange(std::string& out, TerminalScreen& screen, std::uint8_t attr) {
    if (screen.penAttr == attr) return;
    const ColourCodes codes = screen.colourCodes;
    const bool known = screen.penAttr >= 0;
    const Pen to = penFor(attr, codes);
    const Pen from = known ? penFor(static_cast<std::uint8_t>(screen.penAttr), codes) : Pen{};
    screen.penAttr = attr;
    // Bold and blink go off only with a reset, which an unknown pen needs too.
    if (!known || (from.bold && !to.bold) || (from.blink && !to.blink)) {
        out += "\x1B[0;";
        out += sgrFor(attr, codes);
        out += 'm';
        return;
    }
    std::string params;
    if (to.bold && !from.bold) appendParam(params, "", 1);
    if (to.blink && !from.blink) appendParam(params, "", 5);
    if (to.foreground != from.foreground) appendForeground(params, codes, to.foreground);
    if (to.background != from.background) appendBackground(params, codes, to.background);
    if (params.empty()) return;
    out += "\x1B[";
    out += params;
    out += 'm';
}

// The shortest absolute move: the row and column default to 1.
std::string cursorTo(int x, int y) {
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

// CUF or CUB by n columns; a count of 1 goes without saying.
std::string cursorBy(int n, char final) {
    std::string s = "\x1B[";
    if (n > 1) appendNumber(s, n);
    s += final;
    return s;
}

const Cell& cellOf(const CellGrid& grid, int x, int y) {
    return grid[static_cast<std::size_t>((y - 1) * kScreenColumns + (x - 1))];
}

// The cells from..to-1 of row y written again as the terminal shows them, when
// they are all in the current pen and take no more than limit bytes; else
// nothing. Rewriting what is shown changes nothing but the cursor.
std::optional<std::string> rewriteOf(const TerminalScreen& screen, int from, int to, int y, std::size_t limit) {
    std::string s;
    for (int x = from; x < to; ++x) {
        const Cell& c = cellOf(screen.cells, x, y);
        if (c.attr != screen.penAttr) return std::nullopt;
        appendUtf8(s, kCp852Glyphs[c.glyph]);
        if (s.size() > limit) return std::nullopt;
    }
    return s;
}

// Moves the terminal cursor to (x, y) by the shortest of the absolute move,
// the relative ones along the row (CUF, CUB, BS, CR with or without CUF) and
// writing the cells between again. Only an absolute move or CR leaves a
// column that is not known: there the terminal may hold a pending wrap, which
// terminals resolve differently for everything else.
void moveTo(std::string& out, TerminalScreen& screen, int x, int y) {
    if (screen.atX == x && screen.atY == y) return;
    std::string best = cursorTo(x, y);
    auto consider = [&best](std::string candidate) {
        if (candidate.size() < best.size()) best = std::move(candidate);
    };
    if (screen.atY == y) {
        const int from = screen.atX;  // 0: not known
        if (from > 0 && x > from) {
            consider(cursorBy(x - from, 'C'));
            if (auto same = rewriteOf(screen, from, x, y, best.size() - 1)) consider(std::move(*same));
        }
        if (from > 0 && x < from) {
            consider(cursorBy(from - x, 'D'));
            if (static_cast<std::size_t>(from - x) < best.size()) consider(std::string(static_cast<std::size_t>(from - x), '\b'));
        }
        if (x == 1) {
            consider("\r");
        } else if (best.size() > 2) {
            consider("\r" + cursorBy(x - 1, 'C'));
            if (auto same = rewriteOf(screen, 1, x, y, best.size() - 2)) consider("\r" + *same);
        }
    }
    out += best;
    screen.atX = x;
    screen.atY = y;
}

}  // namespace

std::string sgrFor(std::uint8_t attr, ColourCodes codes) {
    const Pen pen = penFor(attr, codes);
    std::string s;
    if (pen.bold) appendParam(s, "", 1);
    if (pen.blink) appendParam(s, "", 5);
    appendForeground(s, codes, pen.foreground);
    appendBackground(s, codes, pen.background);
    return s;
}

std::string renderFrame(TerminalScreen& screen, const CellGrid& grid, int cursorX, int cursorY) {
    std::string out;
    if (!screen.valid) {
        out += kResetAndClear;
        screen.penAttr = -1;
        screen.atX = 1;
        screen.atY = 1;
    }
    for (int y = 1; y <= kScreenRows; ++y) {
        for (int x = 1; x <= kScreenColumns; ++x) {
            const Cell& cell = cellOf(grid, x, y);
            Cell& shown = screen.cells[static_cast<std::size_t>((y - 1) * kScreenColumns + (x - 1))];
            if (screen.valid && shown == cell) continue;
            moveTo(out, screen, x, y);
            appendPenChange(out, screen, cell.attr);
            appendUtf8(out, kCp852Glyphs[cell.glyph]);
            shown = cell;
            // After the last column the terminal may hold a pending wrap
            // (autowrap is off, but not every terminal drops the state).
            screen.atX = x < kScreenColumns ? x + 1 : 0;
        }
    }
    screen.valid = true;
    moveTo(out, screen, cursorX, cursorY);
    return out;
}

std::string renderTooSmallNotice(TerminalScreen& screen, int columns, int rows) {
    std::string out(kResetAndClear);
    if (columns > 0 && rows > 0)
        out += kTooSmallNotice.substr(0, std::min<std::size_t>(kTooSmallNotice.size(), static_cast<std::size_t>(columns)));
    screen.valid = false;
    screen.penAttr = -1;
    screen.atX = 0;
    screen.atY = 0;
    return out;
}

}  // namespace zapamix
