#include "console/console.h"

#include "program/program_end.h"

namespace zapamix {

namespace {

int windowWidth(const Console& con) { return con.window.x2 - con.window.x1 + 1; }
int windowHeight(const Console& con) { return con.window.y2 - con.window.y1 + 1; }

Cell blank(const Console& con) { return Cell{' ', con.attr}; }

// Rows are copied from the top down, so each is read before it is overwritten. The freed bottom
// row takes the current colours.
void scrollWindowUp(Console& con) {
    const Window& w = con.window;
    for (int y = w.y1; y < w.y2; ++y)
        for (int x = w.x1; x <= w.x2; ++x) cellAt(con, x, y) = cellAt(con, x, y + 1);
    for (int x = w.x1; x <= w.x2; ++x) cellAt(con, x, w.y2) = blank(con);
}

void lineFeed(Console& con) {
    if (con.cursorY < windowHeight(con)) {
        ++con.cursorY;
    } else {
        scrollWindowUp(con);
    }
}

// The glyph at the cursor, then the cursor one on, wrapping and scrolling.
void putGlyph(Console& con, std::uint8_t glyph) {
    // Both window corner and cursor count from 1, hence the - 1: with x1 = 10 and cursorX = 3 the
    // glyph lands in column 12.
    cellAt(con, con.window.x1 + con.cursorX - 1, con.window.y1 + con.cursorY - 1) = Cell{glyph, con.attr};
    if (con.cursorX < windowWidth(con)) {
        ++con.cursorX;
    } else {
        // The wrap happens as soon as the last column is filled, so a glyph in the bottom right
        // cell scrolls the window at once.
        con.cursorX = 1;
        lineFeed(con);
    }
}

}  // namespace

void setWindow(Console& con, int x1, int y1, int x2, int y2) {
    // Corners that are off the screen or crossed leave the old window and cursor as they were.
    // This check keeps later cell indexes inside the grid.
    if (x1 < 1 || x1 > x2 || x2 > kScreenColumns || y1 < 1 || y1 > y2 || y2 > kScreenRows) return;
    con.window = Window{x1, y1, x2, y2};
    con.cursorX = 1;
    con.cursorY = 1;
}

void clearWindow(Console& con) {
    const Window& w = con.window;
    for (int y = w.y1; y <= w.y2; ++y)
        for (int x = w.x1; x <= w.x2; ++x) cellAt(con, x, y) = blank(con);
    con.cursorX = 1;
    con.cursorY = 1;
}

void clearToLineEnd(Console& con) {
    const int y = con.window.y1 + con.cursorY - 1;
    for (int x = con.window.x1 + con.cursorX - 1; x <= con.window.x2; ++x) cellAt(con, x, y) = blank(con);
}

void moveCursor(Console& con, int x, int y) {
    if (x < 1 || x > windowWidth(con) || y < 1 || y > windowHeight(con)) return;
    con.cursorX = x;
    con.cursorY = y;
}

void setForeground(Console& con, int colour) {
    // Colours 16 and above are the same colours blinking.
    auto fg = static_cast<std::uint8_t>(colour & 0x0F);
    if (colour > 15) fg |= 0x80;
    // 0x70 keeps the background only, so the old blink bit goes too. With attr 0x17, colour 20
    // gives 0x10 | 0x84 = 0x94.
    con.attr = static_cast<std::uint8_t>((con.attr & 0x70) | fg);
}

void setBackground(Console& con, int colour) {
    con.attr = static_cast<std::uint8_t>((con.attr & 0x8F) | ((colour & 0x07) << 4));
}

TextEffect textEffect(std::uint8_t byte) {
    switch (byte) {
        case '\a':
            return TextEffect::bell;
        case '\b':
            return TextEffect::back;
        case '\n':
            return TextEffect::lineFeed;
        case '\r':
            return TextEffect::lineStart;
        default:
            return TextEffect::glyph;
    }
}

void writeChar(Console& con, std::uint8_t glyph) {
    switch (textEffect(glyph)) {
        case TextEffect::glyph:
            putGlyph(con, glyph);
            return;
        case TextEffect::bell:
            return;
        case TextEffect::back:
            if (con.cursorX > 1) --con.cursorX;
            return;
        case TextEffect::lineFeed:
            lineFeed(con);
            return;
        case TextEffect::lineStart:
            con.cursorX = 1;
            return;
    }
}

void writeText(Console& con, std::string_view text) {
    for (char c : text) writeChar(con, static_cast<std::uint8_t>(c));
}

void writeGlyphs(Console& con, std::string_view text) {
    for (char c : text) putGlyph(con, static_cast<std::uint8_t>(c));
}

void writeLine(Console& con, std::string_view text) {
    // A text that exactly fills the row has already wrapped, so the line feed below then leaves an
    // empty row.
    writeText(con, text);
    con.cursorX = 1;
    lineFeed(con);
}

InputEvent getKey(Console& con) {
    if (!con.pendingKeys.empty()) {
        // Not a wait, so nothing is shown in between.
        const Key k = con.pendingKeys.front();
        con.pendingKeys.pop_front();
        return keyEvent(k);
    }
    con.backend.present(con.cells, con.window.x1 + con.cursorX - 1, con.window.y1 + con.cursorY - 1);
    const InputEvent event = con.backend.readEvent();
    if (event.kind == InputKind::ctrlBreak) endProgram(255, "^C\r\n");
    return event;
}

void queueKeys(Console& con, std::span<const Key> keys) {
    con.pendingKeys.insert(con.pendingKeys.end(), keys.begin(), keys.end());
}

}  // namespace zapamix
