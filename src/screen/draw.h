// The drawing vocabulary of every screen: the desktop, framed windows with a
// title and a shadow, texts and bars. All of it draws through the console.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"

namespace zapamix {

// Where writeAt puts its text.
enum class WriteMode : std::uint8_t {
    relative = 0,  // at (x, y) in the current window
    absolute = 1,  // at (x, y) on the screen
    atCursor = 2,  // where the cursor stands
    centred = 3,   // centred on the screen in row y
};
// writeAt background that keeps the current colours.
inline constexpr int kKeepColours = 99;

// The small dot whose dark grey row under an input field marks its length.
inline constexpr char kPlaceholderDot = '\xFA';
inline constexpr auto kPlaceholderDots = [] {
    std::array<char, kScreenColumns> dots{};
    dots.fill(kPlaceholderDot);
    return dots;
}();
// The row of dots under a field of length characters.
constexpr std::string_view placeholderRow(std::size_t length) {
    return std::string_view(kPlaceholderDots.data(), kPlaceholderDots.size()).substr(0, length);
}

// drawWindow's frame, in single (┌─┐) or double (╔═╗) lines, and whether it
// casts a shadow.
enum class FrameStyle : std::uint8_t { singleLine = 1, doubleLine = 2 };
enum class Shadow : std::uint8_t { none = 0, shown = 1 };

void fillDesktop(Console& con);
void resetScreen(Console& con);
void drawWindow(Console& con, int x1, int y1, int x2, int y2, std::string_view title, FrameStyle style, int fg, int bg,
                Shadow shadow);
void closeWindow(Console& con, int x1, int y1, int x2, int y2);
// Paints the area a shadow of the box (x1, y1)-(x2, y2) takes in bg, and
// leaves fg selected for what is written into it next.
void paintBoxShadow(Console& con, int x1, int y1, int x2, int y2, int fg, int bg);
void writeAt(Console& con, int x, int y, std::string_view text, WriteMode mode, int bg);
void writeBar(Console& con, int x, int y, int width, std::string_view text, int fg, int bg);
// The same for texts from files or the keyboard: every byte shows as its
// glyph, so a control byte in a word cannot move or wipe what is drawn.
void writeDataAt(Console& con, int x, int y, std::string_view text, WriteMode mode, int bg);
void writeDataBar(Console& con, int x, int y, int width, std::string_view text, int fg, int bg);
std::string byteToText(std::uint8_t value);

}  // namespace zapamix
