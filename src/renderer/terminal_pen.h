// The pens the terminal draws cells with, and the SGR codes that set them.
// The looks of cells are inline: they are asked for every cell of a frame.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "renderer/shown_frame.h"
#include "text/codepage852.h"

namespace zapamix {

// Whether a background shows in reverse video on a terminal without
// colours: green, cyan, brown and light grey, the backgrounds of bars,
// windows and highlights.
constexpr bool reversedWithoutColours(int background) {
    return background == 2 || background == 3 || background == 6 || background == 7;
}

// SGR parameters for a cell attribute: the colours in the terminal's codes
// (BIOS colours reordered to ANSI, or palette entries), the blink bit as 5.
std::string sgrFor(std::uint8_t attr, ColourCodes codes);

// Whether a glyph byte shows nothing but its background (the blank, the
// no-break space): such a cell looks the same whatever its foreground.
inline bool showsOnlyBackground(std::uint8_t glyph) {
    const char32_t cp = kCp852Glyphs[glyph];
    return cp == U' ' || cp == U'\u00A0';
}

using Pens = std::array<TerminalPen, 256>;

// The pen of every attribute in the given codes.
const Pens& pensOf(ColourCodes codes);

// What of a pen shows on a cell without foreground pixels.
inline TerminalPen blankLook(const TerminalPen& pen) {
    TerminalPen look;
    look.background = pen.background;
    look.reverse = pen.reverse;
    look.bold = pen.reverse && pen.bold;  // bold may brighten a reversed cell's background
    return look;
}

// Whether a cell the terminal shows looks the same as the one wanted, in
// these pens.
inline bool sameLook(const Cell& shown, const Cell& wanted, const Pens& pens) {
    if (shown == wanted) return true;
    if (kCp852Glyphs[shown.glyph] != kCp852Glyphs[wanted.glyph]) return false;
    const TerminalPen& a = pens[shown.attr];
    const TerminalPen& b = pens[wanted.attr];
    return showsOnlyBackground(wanted.glyph) ? blankLook(a) == blankLook(b) : a == b;
}

// A number in a control sequence, in decimal.
inline void appendNumber(std::string& out, int n) { out += std::to_string(n); }

// SGR 0: the terminal's default pen.
inline constexpr std::string_view kPenReset = "\x1B[0m";

// The shorter of a reset with the whole pen and the change alone.
void appendPenChange(std::string& out, ShownFrame& shown, const TerminalPen& to);

}  // namespace zapamix
