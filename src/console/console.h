// The text console: an 80x25 grid of cells with a current window, cursor and
// colours, and the blocking key read. It does no I/O itself; a backend shows
// the grid and delivers keys (the real terminal, or a script in tests).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <span>
#include <string_view>

#include "console/input_event.h"

namespace zapamix {

inline constexpr int kScreenColumns = 80;
inline constexpr int kScreenRows = 25;

// One screen cell. attr is laid out as in video memory: bits 0-3 foreground,
// bits 4-6 background, bit 7 blink.
struct Cell {
    std::uint8_t glyph = ' ';
    std::uint8_t attr = 0x07;

    int foreground() const { return attr & 0x0F; }
    int background() const { return (attr >> 4) & 0x07; }
    bool blinking() const { return (attr & 0x80) != 0; }
    friend bool operator==(const Cell&, const Cell&) = default;
};

using CellGrid = std::array<Cell, kScreenColumns * kScreenRows>;

// Where column x, row y (1-based) lies in cells kept row after row, columns
// to a row.
constexpr std::size_t cellIndex(int x, int y, int columns = kScreenColumns) {
    return static_cast<std::size_t>((y - 1) * columns + (x - 1));
}

// Absolute corners, both inclusive.
struct Window {
    int x1 = 1, y1 = 1, x2 = kScreenColumns, y2 = kScreenRows;
};

// Everything the console needs of the outside world.
class ConsoleBackend {
public:
    virtual ~ConsoleBackend() = default;
    // Shows the grid; called only when the program is about to wait for a key.
    // cursorX and cursorY are absolute.
    virtual void present(const CellGrid& cells, int cursorX, int cursorY) = 0;
    // Blocks until an event arrives. A backend that cannot deliver any more
    // (a script that ran out, a signal) ends the program instead of returning.
    virtual InputEvent readEvent() = 0;
};

struct Console {
    explicit Console(ConsoleBackend& backendToUse) : backend(backendToUse) {}

    ConsoleBackend& backend;
    CellGrid cells{};
    Window window{};
    int cursorX = 1;  // relative to the window, 1 = its left column
    int cursorY = 1;
    std::uint8_t attr = 0x07;
    // Keys that stand for a click or the wheel, read before the backend is
    // asked again.
    std::deque<Key> pendingKeys;
};

// The cell at absolute column x, row y (1-based).
inline Cell& cellAt(Console& con, int x, int y) { return con.cells[cellIndex(x, y)]; }
inline const Cell& cellAt(const Console& con, int x, int y) { return con.cells[cellIndex(x, y)]; }

void setWindow(Console& con, int x1, int y1, int x2, int y2);
void clearWindow(Console& con);
void clearToLineEnd(Console& con);
void moveCursor(Console& con, int x, int y);
void setForeground(Console& con, int colour);
void setBackground(Console& con, int colour);

// What writing a byte as text does: four control bytes act instead of
// showing, every other byte shows its glyph.
enum class TextEffect : std::uint8_t {
    glyph,
    bell,       // nothing drawn
    back,       // one column left, not past the first
    lineFeed,   // one row down, scrolling at the bottom
    lineStart,  // to the first column
};
TextEffect textEffect(std::uint8_t byte);

void writeChar(Console& con, std::uint8_t glyph);
void writeText(Console& con, std::string_view text);
// Writes every byte as its glyph, control bytes included: for texts that come
// from files or the keyboard, which must never move the cursor or ring.
void writeGlyphs(Console& con, std::string_view text);
void writeLine(Console& con, std::string_view text);
// Shows the grid and waits for the next event; Ctrl+Break ends the program
// here, so the screens never see it. Queued keys come first, without a wait.
InputEvent getKey(Console& con);
// The keys the next reads answer, in order: a click reaches its place as
// the keys that lead there, through the loops that read them.
void queueKeys(Console& con, std::span<const Key> keys);

}  // namespace zapamix
