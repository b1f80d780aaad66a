// A terminal that interprets bytes as xterm does, for the sequences our
// writer and ncurses send, so their output can be checked by what it puts on
// the screen. Anything it does not know, and anything terminals disagree on,
// is noted in error and ends the interpretation.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "console/console.h"
#include "renderer/frame_writer.h"

namespace zapamix {

struct TestTerminal {
    struct Shown {
        char32_t glyph = U' ';
        int fg = -1, bg = -1;  // palette entries, -1 the default colours
        bool bold = false, blink = false, reverse = false;
        bool operator==(const Shown&) const = default;
    };

    // writer: our writer's sequences only (CUP, CUF, CUB, CR, BS, SGR, ED 2,
    // ECH, scrolling regions with SU, LF and RI, UTF-8 text), autowrap off,
    // no use of a pending wrap at the last column nor of where a scrolling
    // region leaves the cursor. ncurses: what ncurses sends for
    // xterm-256color and tmux-256color as well (EL, ED, HPA, VPA, DCH, ICH,
    // IL, DL, SD, modes, SI), with autowrap on as ncurses expects it.
    enum class Kind { writer, ncurses };

    // bce: erased and scrolled-in cells take the pen's background (xterm);
    // without it the default colours (as terminfo says of tmux).
    explicit TestTerminal(Kind kind = Kind::writer, bool bce = true, int columnCount = kScreenColumns,
                          int rowCount = kScreenRows)
        : columns(columnCount), rows(rowCount), kind_(kind), bce_(bce), bottom_(rowCount) {}

    const int columns, rows;
    std::vector<Shown> cells = std::vector<Shown>(static_cast<std::size_t>(columns * rows));
    int x = 1, y = 1;
    bool wrapPending = false;
    Shown pen;
    std::string error;  // empty while everything was understood

    void feed(std::string_view bytes);
    const Shown& at(int cx, int cy) const {
        return cells[cellIndex(cx, cy, columns)];
    }

    // How a cell of the grid looks in the terminal when written with codes.
    static Shown shownFor(const Cell& cell, ColourCodes codes);

    // Empty when the screen shows grid with its top left cell after originX
    // columns and originY rows, and nothing around it; else the first cell
    // that differs. What can be seen is compared: the glyph, the background
    // and reverse video, and of a cell that shows more than its background
    // (not a blank or a no-break space) the foreground, bold and blink; bold
    // also on a reversed blank, where terminals may show it. Without colours
    // the grid's noColourPicture is what it must show. A hiddenRow of the
    // grid is not compared, and the rows below it stand one higher.
    std::string differenceFrom(const CellGrid& grid, ColourCodes codes, int originX = 0, int originY = 0,
                               int hiddenRow = 0) const;

    // The scrolling region is the whole screen, as the writer leaves it.
    bool wholeScreenRegion() const { return top_ == 1 && bottom_ == rows; }

private:
    Kind kind_;
    bool bce_;
    int top_ = 1, bottom_;                // scrolling region
    bool cursorLost_ = false;             // DECSTBM moved it; where, terminals disagree
    std::string partial_;                 // an unfinished sequence or character
    bool insertMode_ = false;

    void fail(std::string what);
    void sgr(const std::vector<int>& params);
    void csi(char privateMark, const std::vector<int>& params, char final);
    void put(char32_t glyph);
    void lineFeed();
    void reverseLineFeed();
    void scrollRows(int from, int to, int by);  // rows from..to, by > 0 up
    Shown blank() const;
    Shown& cell(int cx, int cy) { return cells[cellIndex(cx, cy, columns)]; }
};

}  // namespace zapamix
