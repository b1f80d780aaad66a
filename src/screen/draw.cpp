#include "screen/draw.h"

#include "console/colours.h"
#include "screen/colour_roles.h"

namespace zapamix {

namespace {

inline constexpr std::uint8_t kShade = 0xB1;

inline constexpr int kDesktopFg = kColourRoles.desktop.fg;
inline constexpr int kDesktopBg = kColourRoles.desktop.bg;
inline constexpr int kShadowFg = kColourRoles.shadow.fg;
inline constexpr int kShadowBg = kColourRoles.shadow.bg;
// 23 full rows of the desktop and the first cell of row 25.
inline constexpr int kDesktopGlyphs = 1841;

struct FrameGlyphs {
    std::uint8_t topLeft, topRight, bottomLeft, bottomRight, horizontal, vertical;
};
inline constexpr FrameGlyphs kSingleLine{0xDA, 0xBF, 0xC0, 0xD9, 0xC4, 0xB3};
inline constexpr FrameGlyphs kDoubleLine{0xC9, 0xBB, 0xC8, 0xBC, 0xCD, 0xBA};

void writeRepeated(Console& con, std::uint8_t glyph, int count) {
    for (int i = 0; i < count; ++i) writeChar(con, glyph);
}

// Fills a rectangle with the shade glyph without scrolling it: the last
// cell goes through a two-column window of its own, since writing the
// bottom-right cell of a window scrolls it.
void shadeRectangle(Console& con, int x1, int y1, int x2, int y2) {
    setWindow(con, x1, y1, x2, y2);
    clearWindow(con);
    // One cell short: a rectangle of 10 by 3 gets 29 glyphs here and its thirtieth from the small
    // window below.
    writeRepeated(con, kShade, (x2 - x1 + 1) * (y2 - y1 + 1) - 1);
    setWindow(con, x2, y2, x2 + 1, y2);
    writeChar(con, kShade);
}

// inner counts the cells between the corners, so the row takes inner + 2 columns.
void writeFrameRow(Console& con, const FrameGlyphs& g, std::uint8_t left, std::uint8_t right, int inner) {
    writeChar(con, left);
    writeRepeated(con, g.horizontal, inner);
    writeChar(con, right);
}

}  // namespace

void fillDesktop(Console& con) {
    setWindow(con, 1, 2, kScreenColumns, kScreenRows);
    setBackground(con, kDesktopBg);
    setForeground(con, kDesktopFg);
    clearWindow(con);
    writeRepeated(con, kShade, kDesktopGlyphs);
}

void resetScreen(Console& con) {
    setWindow(con, 1, 1, kScreenColumns, kScreenRows);
    setBackground(con, colour::black);
    setForeground(con, colour::lightGrey);
    clearWindow(con);
}

void drawWindow(Console& con, int x1, int y1, int x2, int y2, std::string_view title, FrameStyle style, int fg, int bg,
                Shadow shadow) {
    const int width = x2 - x1 + 1;
    const int height = y2 - y1 + 1;
    if (shadow == Shadow::shown) {
        setBackground(con, kShadowBg);
        setForeground(con, kShadowFg);
        // Drawn before the window, which then covers all of it but two columns at the right and
        // one row at the bottom. Its last cell is written through a console window that reaches
        // column x2 + 3.
        shadeRectangle(con, x1 + 2, y1 + 1, x2 + 2, y2 + 1);
    }

    setWindow(con, x1, y1, x2, y2);
    setBackground(con, bg);
    clearWindow(con);

    // One column wider than the window, so the right-hand frame never wraps.
    setWindow(con, x1, y1, x2 + 1, y2);
    setForeground(con, fg);
    const FrameGlyphs& g = style == FrameStyle::singleLine ? kSingleLine : kDoubleLine;
    writeFrameRow(con, g, g.topLeft, g.topRight, x2 - x1 - 1);

    const int titleLength = static_cast<int>(title.size());
    // Columns count from the window's left edge. In a window 20 wide, a title of 4 starts at 9
    // with 8 columns free on each side; a title of 5 starts at 8, with 7 free on the left and 8 on
    // the right.
    const int titleColumn = (x2 - x1) / 2 - titleLength / 2 + (titleLength % 2 == 0 ? 2 : 1);
    moveCursor(con, titleColumn, 1);
    writeText(con, title);

    // The corner rows are written whole, so the sides cover only the rows between them; a window
    // two rows high has none.
    for (int row = 2; row <= height - 1; ++row) {
        moveCursor(con, 1, row);
        writeChar(con, g.vertical);
        moveCursor(con, width, row);
        writeChar(con, g.vertical);
    }

    moveCursor(con, 1, height);
    writeFrameRow(con, g, g.bottomLeft, g.bottomRight, x2 - x1 - 1);
}

// Takes in the shadow's strip whether or not the window was drawn with one.
void closeWindow(Console& con, int x1, int y1, int x2, int y2) {
    setBackground(con, kDesktopBg);
    setForeground(con, kDesktopFg);
    shadeRectangle(con, x1, y1, x2 + 2, y2 + 1);
}

namespace {

using TextWriter = void (*)(Console&, std::string_view);

// Sets no foreground; the text takes the one already selected.
void writeAtWith(Console& con, int x, int y, std::string_view text, WriteMode mode, int bg, TextWriter write) {
    if (bg != kKeepColours) setBackground(con, bg);
    const int length = static_cast<int>(text.size());
    // The one-row windows are one column longer than the text, so the cursor
    // ends in the spare column instead of wrapping.
    switch (mode) {
        case WriteMode::relative:
            moveCursor(con, x, y);
            break;
        case WriteMode::absolute:
            setWindow(con, x, y, x + length, y);
            break;
        case WriteMode::centred: {
            // On 80 columns a text of 10 starts at column 35 and ends at 44.
            const int column = kScreenColumns / 2 - length / 2;
            setWindow(con, column, y, column + length, y);
            break;
        }
        case WriteMode::atCursor:
        default:
            break;
    }
    write(con, text);
}

void writeBarWith(Console& con, int x, int y, int width, std::string_view text, int fg, int bg, TextWriter write) {
    setWindow(con, x, y, x + width, y);
    setForeground(con, fg);
    setBackground(con, bg);
    // Has to run while the bar's own window is in force, since writeAtWith then narrows it to the
    // text.
    clearToLineEnd(con);
    writeAtWith(con, x, y, text, WriteMode::absolute, bg, write);
}

}  // namespace

// Uses drawWindow's shadow offset but fills with plain background, and leaves the window on that
// area.
void paintBoxShadow(Console& con, int x1, int y1, int x2, int y2, int fg, int bg) {
    setWindow(con, x1 + 2, y1 + 1, x2 + 2, y2 + 1);
    setBackground(con, bg);
    setForeground(con, fg);
    clearWindow(con);
}

void writeAt(Console& con, int x, int y, std::string_view text, WriteMode mode, int bg) {
    writeAtWith(con, x, y, text, mode, bg, writeText);
}

void writeBar(Console& con, int x, int y, int width, std::string_view text, int fg, int bg) {
    writeBarWith(con, x, y, width, text, fg, bg, writeText);
}

void writeDataAt(Console& con, int x, int y, std::string_view text, WriteMode mode, int bg) {
    writeAtWith(con, x, y, text, mode, bg, writeGlyphs);
}

void writeDataBar(Console& con, int x, int y, int width, std::string_view text, int fg, int bg) {
    writeBarWith(con, x, y, width, text, fg, bg, writeGlyphs);
}

std::string byteToText(std::uint8_t value) { return std::to_string(value); }

}  // namespace zapamix
