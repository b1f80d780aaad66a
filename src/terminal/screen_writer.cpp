#include "terminal/screen_writer.h"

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
    pen.bold = bright && codes == ColourCodes::ansi8;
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
