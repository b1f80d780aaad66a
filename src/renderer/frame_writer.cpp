#include "renderer/frame_writer.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "renderer/cursor_moves.h"
#include "renderer/no_colour_picture.h"
#include "renderer/scrolled_rows.h"
#include "renderer/terminal_pen.h"
#include "text/codepage852.h"

namespace zapamix {

namespace {

constexpr std::string_view kCursorHome = "\x1B[H";
constexpr std::string_view kClearScreen = "\x1B[2J";

// A terminal one row short of the grid shows every row but this one, which
// holds nothing but the desktop pattern and window shadows.
constexpr int kRowLeftOut = 24;
constexpr int kLeastRows = kScreenRows - 1;

// The notice of a terminal too small, in UTF-8: what is needed, what there
// is, and the ways on. Each part is wrapped at words of its own.
constexpr std::string_view kNeededText = "Zapamix potrzebuje okna co najmniej 80x24.";
constexpr std::string_view kNowText = "Teraz okno ma ";
constexpr std::string_view kWaysOnText = "Powiększ okno albo naciśnij Ctrl+C, aby zakończyć program.";

// The fewest bytes a scroll's controls take (DECSTBM, SU, DECSTBM).
constexpr std::size_t kLeastScrollBytes = 13;

using RowBytes = std::array<std::size_t, kScreenRows>;

// One frame's painting: every cell that looks different, left to right and
// top to bottom, then the cursor.
class Painter {
public:
    Painter(std::string& out, ShownFrame& shown, const CellGrid& grid, const Pens& pens)
        : out_(out), shown_(shown), grid_(grid), pens_(pens) {}

    // Paints the frame; rowBytes, when given, receives the bytes each row took.
    void paint(int cursorX, int cursorY, RowBytes* rowBytes = nullptr) {
        cursorX_ = cursorX;
        cursorY_ = cursorY;
        for (int y = 1; y <= kScreenRows; ++y) {
            if (y == shown_.hiddenRow) continue;
            const std::size_t before = out_.size();
            const bool known = !shown_.rowUnknown[static_cast<std::size_t>(y - 1)];
            for (int x = 1; x <= kScreenColumns;) {
                // Cells the same as shown are the most; they go by fast.
                if (known && shown_.cells[cellIndex(x, y)] == cellOf(grid_, x, y)) {
                    ++x;
                } else {
                    x = paintFrom(x, y);
                }
            }
            shown_.rowUnknown[static_cast<std::size_t>(y - 1)] = false;
            if (rowBytes != nullptr) (*rowBytes)[static_cast<std::size_t>(y - 1)] = out_.size() - before;
        }
        moveTo(out_, shown_, pens_, cursorX, cursorY);
    }

private:
    std::string& out_;
    ShownFrame& shown_;
    const CellGrid& grid_;
    const Pens& pens_;
    int cursorX_ = 1, cursorY_ = 1;
    // The pen chosen for blanks of blankLook_, good up to the cell before
    // blankUntil_ (an index into the grid).
    TerminalPen blankLook_{}, blankPen_{};
    std::size_t blankUntil_ = 0;

    bool needsPaint(std::size_t i) const {
        const std::size_t row = i / kScreenColumns;
        if (static_cast<int>(row) + 1 == shown_.hiddenRow) return false;
        return shown_.rowUnknown[row] || !sameLook(shown_.cells[i], grid_[i], pens_);
    }

    // The first cell from index i on that needs painting, or the grid's size.
    std::size_t nextToPaint(std::size_t i) const {
        while (i < grid_.size() && !needsPaint(i)) ++i;
        return i;
    }

    // Paints from column x of row y on; returns the next column to look at.
    int paintFrom(int x, int y) {
        const std::size_t i = cellIndex(x, y);
        const Cell& wanted = grid_[i];
        if (!needsPaint(i)) {
            shown_.cells[i] = wanted;  // alike: now also the same
            return x + 1;
        }
        moveTo(out_, shown_, pens_, x, y);
        if (!showsOnlyBackground(wanted.glyph)) {
            appendPenChange(out_, shown_, pens_[wanted.attr]);
            put(x, y);
            return x + 1;
        }
        appendPenChange(out_, shown_, penForBlank(i));
        // Erased or written, the run ends up the same.
        const int last = lastOfErasableRun(x, y);
        for (int col = x; col <= last; ++col) shown_.cells[cellIndex(col, y)] = cellOf(grid_, col, y);
        if (last > x && erasingIsShorter(x, last, y)) {
            out_ += eraseOf(last - x + 1);
            return last + 1;
        }
        for (int col = x; col <= last; ++col) put(col, y);
        return last + 1;
    }

    // Writes the wanted cell at the cursor in the current pen.
    void put(int x, int y) {
        const std::size_t i = cellIndex(x, y);
        appendUtf8(out_, kCp852Glyphs[grid_[i].glyph]);
        shown_.cells[i] = grid_[i];
        // After the last column the terminal may hold a pending wrap
        // (autowrap is off, but not every terminal drops the state).
        shown_.atX = x < kScreenColumns ? x + 1 : 0;
    }

    // A blank shows its background alone: the pen changes only as far as
    // that needs, unless the next cell to paint in another look than this
    // blank's is a glyph on the same background, whose pen then does for both.
    TerminalPen penForBlank(std::size_t i) {
        const TerminalPen look = blankLook(pens_[grid_[i].attr]);
        if (i < blankUntil_ && look == blankLook_) return blankPen_;
        std::size_t next = i;
        while (next < grid_.size()) {
            next = nextToPaint(next + 1);
            if (next >= grid_.size()) break;
            const Cell& c = grid_[next];
            if (!showsOnlyBackground(c.glyph) || blankLook(pens_[c.attr]) != look) break;
        }
        TerminalPen pen = shown_.penKnown ? shown_.pen : TerminalPen{};
        if (next < grid_.size() && !showsOnlyBackground(grid_[next].glyph) && blankLook(pens_[grid_[next].attr]) == look) {
            pen = pens_[grid_[next].attr];
        } else {
            pen.background = look.background;
            pen.reverse = look.reverse;
            if (look.reverse) pen.bold = look.bold;
        }
        blankLook_ = look;
        blankPen_ = pen;
        blankUntil_ = next;
        return pen;
    }

    // The last column of the run of blanks from x that ECH could erase in
    // the current pen and that ends with a cell to paint; x when there is
    // no such run.
    int lastOfErasableRun(int x, int y) const {
        if (!shown_.controls.eraseCharacters || shown_.pen.reverse) return x;
        int last = x;
        for (int col = x; col <= kScreenColumns; ++col) {
            const std::size_t i = cellIndex(col, y);
            const Cell& c = grid_[i];
            // Erased cells hold blanks in the background alone.
            if (kCp852Glyphs[c.glyph] != U' ' || blankLook(pens_[c.attr]) != blankLook(shown_.pen)) break;
            if (needsPaint(i)) last = col;
        }
        return last;
    }

    // Whether erasing columns x..last of row y, with the cursor staying at
    // x, takes fewer bytes than writing them, up to the next cell to paint.
    bool erasingIsShorter(int x, int last, int y) {
        const std::size_t next = nextToPaint(cellIndex(last, y) + 1);
        const int toX = next < grid_.size() ? static_cast<int>(next % kScreenColumns) + 1 : cursorX_;
        const int toY = next < grid_.size() ? static_cast<int>(next / kScreenColumns) + 1 : cursorY_;
        const std::size_t fromStart = bestMove(shown_, pens_, toX, toY).size();
        shown_.atX = last < kScreenColumns ? last + 1 : 0;
        const std::size_t fromEnd = bestMove(shown_, pens_, toX, toY).size();
        shown_.atX = x;
        return eraseOf(last - x + 1).size() + fromStart < static_cast<std::size_t>(last - x + 1) + fromEnd;
    }
};

void clearAll(std::string& out, ShownFrame& shown) {
    out += kPenReset;
    // A scrolling region left by a frame that was broken off goes too.
    if (shown.controls.scrollRegion) out += kWholeScreenRegion;
    out += kCursorHome;
    out += kClearScreen;
    shown.pen = TerminalPen{};
    shown.penKnown = true;
    shown.rowUnknown.fill(true);
    // At the terminal's top left, which is the frame's only when it is not centred.
    const bool atFrame = shown.originX == 0 && shown.originY == 0;
    shown.atX = atFrame ? 1 : 0;
    shown.atY = atFrame ? 1 : 0;
}

// Paints grid as it is to be shown.
std::string renderPicture(ShownFrame& shown, const CellGrid& grid, int cursorX, int cursorY) {
    const Pens& pens = pensOf(shown.colourCodes);
    std::string out;
    if (!shown.valid) clearAll(out, shown);
    shown.valid = true;
    // Rows scroll whole: columns beside the frame would move with them. A
    // hidden row would break the terminal's rows from the grid's.
    const std::vector<Scroll> scrolls = shown.controls.scrollRegion && !shown.columnsBeside && shown.hiddenRow == 0
                                            ? scrollsWorthTrying(shown, grid)
                                            : std::vector<Scroll>{};
    if (scrolls.empty()) {
        Painter(out, shown, grid, pens).paint(cursorX, cursorY);
        return out;
    }
    ShownFrame best = shown;
    std::string bestBytes;
    RowBytes rowBytes{};
    Painter(bestBytes, best, grid, pens).paint(cursorX, cursorY, &rowBytes);
    for (const Scroll& s : scrolls) {
        // Only the rows it moves can save bytes, and those it brings in are
        // written whole: most scrolls need no trial.
        const int rows = std::abs(s.by);
        const int firstIn = s.by > 0 ? s.bottom - rows + 1 : s.top;
        std::size_t saved = 0, least = kLeastScrollBytes;
        for (int y = s.top; y <= s.bottom; ++y) {
            if (y >= firstIn && y < firstIn + rows) {
                least += glyphBytes(grid, y);
            } else {
                saved += rowBytes[static_cast<std::size_t>(y - 1)];
            }
        }
        if (saved <= least) continue;
        ShownFrame trial = shown;
        std::string bytes;
        applyScroll(bytes, trial, s);
        Painter(bytes, trial, grid, pens).paint(cursorX, cursorY);
        if (bytes.size() < bestBytes.size()) {
            bestBytes = std::move(bytes);
            best = trial;
        }
    }
    shown = best;
    return out + bestBytes;
}

}  // namespace

std::string renderFrame(ShownFrame& shown, const CellGrid& grid, int cursorX, int cursorY) {
    if (shown.colourCodes == ColourCodes::none) return renderPicture(shown, noColourPicture(grid), cursorX, cursorY);
    return renderPicture(shown, grid, cursorX, cursorY);
}

bool frameFits(int columns, int rows) { return columns >= kScreenColumns && rows >= kLeastRows; }

void placeFrame(ShownFrame& shown, int columns, int rows) {
    const int hiddenRow = rows == kLeastRows ? kRowLeftOut : 0;
    const int originX = std::max(0, (columns - kScreenColumns) / 2);
    const int originY = std::max(0, (rows - kScreenRows) / 2);
    if (originX != shown.originX || originY != shown.originY || hiddenRow != shown.hiddenRow) shown.valid = false;
    shown.originX = originX;
    shown.originY = originY;
    shown.hiddenRow = hiddenRow;
    shown.columnsBeside = columns > kScreenColumns;
}

namespace {

bool startsCharacter(char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }

std::size_t characterCount(std::string_view utf8) {
    return static_cast<std::size_t>(std::count_if(utf8.begin(), utf8.end(), startsCharacter));
}

// Where the character after the first n of utf8 starts.
std::size_t afterCharacters(std::string_view utf8, std::size_t n) {
    std::size_t at = 0;
    for (std::size_t seen = 0; at < utf8.size(); ++at) {
        if (startsCharacter(utf8[at]) && seen++ == n) break;
    }
    return at;
}

// The text in lines of at most width characters, broken between words; a
// word longer than a line is broken where the line ends.
void wrapWords(std::vector<std::string>& lines, std::string_view text, std::size_t width) {
    std::string line;
    auto flush = [&] {
        if (!line.empty()) lines.push_back(std::move(line));
        line.clear();
    };
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t space = std::min(text.find(' ', at), text.size());
        std::string_view word = text.substr(at, space - at);
        at = space + 1;
        if (!line.empty() && characterCount(line) + 1 + characterCount(word) > width) flush();
        while (characterCount(word) > width) {
            flush();
            const std::size_t cut = afterCharacters(word, width);
            lines.emplace_back(word.substr(0, cut));
            word.remove_prefix(cut);
        }
        if (word.empty()) continue;
        if (!line.empty()) line += ' ';
        line += word;
    }
    flush();
}

// The notice's lines for a terminal of the given size: a blank line before
// the ways on while there is room for it, and only the first lines when
// there is not room for all.
std::vector<std::string> noticeLines(int columns, int rows) {
    const auto width = static_cast<std::size_t>(std::max(1, columns));
    const std::string now = std::string(kNowText) + std::to_string(columns) + "x" + std::to_string(rows) + ".";
    std::vector<std::string> lines;
    wrapWords(lines, kNeededText, width);
    wrapWords(lines, now, width);
    const std::size_t waysOnAt = lines.size();
    wrapWords(lines, kWaysOnText, width);
    const auto room = static_cast<std::size_t>(std::max(0, rows));
    if (lines.size() < room) lines.insert(lines.begin() + static_cast<std::ptrdiff_t>(waysOnAt), std::string());
    if (lines.size() > room) lines.resize(room);
    return lines;
}

}  // namespace

std::string renderTooSmallNotice(ShownFrame& shown, int columns, int rows) {
    // The notice has the whole terminal to itself.
    shown.originX = 0;
    shown.originY = 0;
    shown.hiddenRow = 0;
    std::string out;
    clearAll(out, shown);
    const std::vector<std::string> lines = noticeLines(columns, rows);
    const int top = (rows - static_cast<int>(lines.size())) / 2 + 1;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].empty()) continue;
        const int left = (columns - static_cast<int>(characterCount(lines[i]))) / 2 + 1;
        out += cursorTo(shown, left, top + static_cast<int>(i));
        out += lines[i];
    }
    // Below the notice, where ^C and the shell's prompt go if the user ends.
    const int below = top + static_cast<int>(lines.size());
    if (!lines.empty() && below <= rows) out += cursorTo(shown, 1, below);
    shown.valid = false;
    shown.penKnown = false;
    shown.atX = 0;
    shown.atY = 0;
    return out;
}

}  // namespace zapamix
