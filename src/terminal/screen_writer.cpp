#include "terminal/screen_writer.h"

#include "console/codepage852.h"

namespace zapamix {

namespace {

constexpr std::string_view kResetAndClear = "\x1B[0m\x1B[H\x1B[2J";
constexpr std::string_view kTooSmallNotice = "Zapamix potrzebuje okna co najmniej 80x25.";

// BIOS colours are IRGB, ANSI's are BGR: swap the red and blue bits.
int ansiColour(int bios) { return ((bios & 1) << 2) | (bios & 2) | ((bios & 4) >> 2); }

struct Pen {
    int foreground;  // SGR parameter 30-37 or 90-97
    int background;  // 40-47
    bool bold;
    bool blink;
};

Pen penFor(std::uint8_t attr, bool brightAsBold) {
    const Cell cell{' ', attr};
    const int fg = cell.foreground();
    const bool bright = fg >= 8;
    Pen pen{};
    pen.foreground = (bright && !brightAsBold ? 90 : 30) + ansiColour(fg & 7);
    pen.background = 40 + ansiColour(cell.background());
    pen.bold = bright && brightAsBold;
    pen.blink = cell.blinking();
    return pen;
}

void appendNumber(std::string& out, int n) { out += std::to_string(n); }

void appendPenChange(std::string& out, TerminalScreen& screen, std::uint8_t attr) {
    if (screen.penAttr == attr) return;
    const bool known = screen.penAttr >= 0;
    const Pen to = penFor(attr, screen.brightAsBold);
    const Pen from = known ? penFor(static_cast<std::uint8_t>(screen.penAttr), screen.brightAsBold) : Pen{};
    screen.penAttr = attr;
    // Bold and blink go off only with a reset, which an unknown pen needs too.
    if (!known || (from.bold && !to.bold) || (from.blink && !to.blink)) {
        out += "\x1B[0;";
        out += sgrFor(attr, screen.brightAsBold);
        out += 'm';
        return;
    }
    std::string params;
    auto add = [&params](int p) {
        if (!params.empty()) params += ';';
        appendNumber(params, p);
    };
    if (to.bold && !from.bold) add(1);
    if (to.blink && !from.blink) add(5);
    if (to.foreground != from.foreground) add(to.foreground);
    if (to.background != from.background) add(to.background);
    if (params.empty()) return;
    out += "\x1B[";
    out += params;
    out += 'm';
}

std::string cursorTo(int x, int y) {
    std::string s = "\x1B[";
    appendNumber(s, y);
    s += ';';
    appendNumber(s, x);
    s += 'H';
    return s;
}

std::size_t glyphLength(std::uint8_t glyph) {
    const char32_t cp = kCp852Glyphs[glyph];
    return cp < 0x80 ? 1 : cp < 0x800 ? 2 : 3;
}

const Cell& cellOf(const CellGrid& grid, int x, int y) {
    return grid[static_cast<std::size_t>((y - 1) * kScreenColumns + (x - 1))];
}

// Moves the terminal cursor to (x, y): bridging a short gap of unchanged
// cells in the current pen by writing them again when that is shorter.
void moveTo(std::string& out, TerminalScreen& screen, const CellGrid& grid, int x, int y) {
    if (screen.atX == x && screen.atY == y) return;
    std::string jump = cursorTo(x, y);
    if (screen.atY == y && screen.atX > 0 && screen.atX < x) {
        std::string forward = "\x1B[";
        appendNumber(forward, x - screen.atX);
        forward += 'C';
        if (forward.size() < jump.size()) jump = forward;
        std::size_t gapBytes = 0;
        bool samePen = true;
        for (int gx = screen.atX; gx < x && samePen; ++gx) {
            const Cell& c = cellOf(grid, gx, y);
            samePen = c.attr == screen.penAttr;
            gapBytes += glyphLength(c.glyph);
        }
        if (samePen && gapBytes <= jump.size()) {
            for (int gx = screen.atX; gx < x; ++gx) appendUtf8(out, kCp852Glyphs[cellOf(grid, gx, y).glyph]);
            screen.atX = x;
            return;
        }
    }
    out += jump;
    screen.atX = x;
    screen.atY = y;
}

}  // namespace

std::string sgrFor(std::uint8_t attr, bool brightAsBold) {
    const Pen pen = penFor(attr, brightAsBold);
    std::string s;
    if (pen.bold) s += "1;";
    if (pen.blink) s += "5;";
    appendNumber(s, pen.foreground);
    s += ';';
    appendNumber(s, pen.background);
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
            moveTo(out, screen, grid, x, y);
            appendPenChange(out, screen, cell.attr);
            appendUtf8(out, kCp852Glyphs[cell.glyph]);
            shown = cell;
            // Autowrap is off, so the cursor sticks at the last column.
            screen.atX = x < kScreenColumns ? x + 1 : 0;
        }
    }
    screen.valid = true;
    if (screen.atX != cursorX || screen.atY != cursorY) {
        out += cursorTo(cursorX, cursorY);
        screen.atX = cursorX;
        screen.atY = cursorY;
    }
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
