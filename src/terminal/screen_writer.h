// The damage-tracked writer: compares the grid with what the terminal shows
// and produces the bytes that bring the terminal up to date. Pure, so the
// bytes can be checked without a terminal.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "console/console.h"

namespace zapamix {

// How the terminal is told a colour.
enum class ColourCodes : std::uint8_t {
    ansi8,       // 30-37 / 40-47, the bright foregrounds as bold
    ansi16,      // the bright foregrounds as 90-97
    palette256,  // 38;5;N / 48;5;N: the palette entries nearest the VGA colours
    none,        // no colour codes at all
};

// For each of the 16 colours, the entry of the 256-colour palette nearest to
// its VGA value. Themes leave entries 16-255 alone, so the screen looks the
// same in every terminal.
constexpr std::array<std::uint8_t, 16> kVgaPaletteEntry = {16, 19, 34, 37, 124, 127, 130, 248,
                                                           240, 63, 83, 87, 203, 207, 227, 231};

// What the terminal shows now, as far as the writer knows.
struct TerminalScreen {
    CellGrid cells{};
    bool valid = false;       // false: the next frame repaints everything
    ColourCodes colourCodes = ColourCodes::ansi16;
    int penAttr = -1;         // attribute of the last SGR sent, -1 unknown
    // Terminal cursor, 0 when unknown. atX 0 with a row: the column is not
    // known (after the last column is written, a wrap may be pending).
    int atX = 0, atY = 0;
};

// Bytes that make the terminal show grid with the cursor at (cursorX,
// cursorY) (absolute, 1-based): only the cells that differ from what it
// shows, all of them when screen is not valid. Updates screen.
std::string renderFrame(TerminalScreen& screen, const CellGrid& grid, int cursorX, int cursorY);

// Bytes for the notice shown while the terminal has fewer than 80 columns
// or 25 rows. Invalidates screen, so the grid is repainted once it fits.
std::string renderTooSmallNotice(TerminalScreen& screen, int columns, int rows);

// SGR parameters for a cell attribute: the colours in the terminal's codes
// (BIOS colours reordered to ANSI, or palette entries), the blink bit as 5.
std::string sgrFor(std::uint8_t attr, ColourCodes codes);

}  // namespace zapamix
