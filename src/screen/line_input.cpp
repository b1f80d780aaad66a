#include "screen/line_input.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

#include "console/keys.h"
#include "dictionary/host_files.h"
#include "screen/colour_roles.h"
#include "screen/draw.h"
#include "screen/hints.h"
#include "screen/status_line.h"
#include "text/transliteration.h"

namespace zapamix {

namespace {

inline constexpr int kFieldFg = kColourRoles.item.fg;
inline constexpr int kFieldBg = kColourRoles.item.bg;

// Glyphs that mark text hidden left and right of the view of an over-long text.
inline constexpr std::uint8_t kMoreLeft = 0x11;
inline constexpr std::uint8_t kMoreRight = 0x10;

struct KeyResult {
    Key key;
    LineResult result;
};

// The way German letters are typed: seven ASCII keys stand for them.
inline constexpr std::array<std::pair<std::uint8_t, std::uint8_t>, 7> kGermanLetters{{
    {0x5B, 0x84},  // [ ä
    {0x5D, 0x94},  // ] ö
    {0x3D, 0x81},  // = ü
    {0x7B, 0x8E},  // { Ä
    {0x7D, 0x99},  // } Ö
    {0x2B, 0x9A},  // + Ü
    {0x5C, 0xE1},  // \ ß
}};

// The editor's command keys.
inline constexpr std::array<KeyResult, 8> kCommandKeys{{
    {key::pageUp, LineResult::pageUp},
    {key::pageDown, LineResult::pageDown},
    {key::f1, LineResult::f1},
    {key::f2, LineResult::f2},
    {key::ctrlA, LineResult::ctrlA},
    {key::ctrlS, LineResult::ctrlS},
    {key::ctrlF, LineResult::ctrlF},
    {key::ctrlD, LineResult::ctrlD},
}};

bool editorMode(LineMode mode) { return mode == LineMode::editorField || mode == LineMode::editorFieldUntilChange; }

const KeyResult* findCommand(Key k) {
    for (const KeyResult& command : kCommandKeys)
        if (command.key == k) return &command;
    return nullptr;
}

struct Field {
    int x = 0;
    int y = 0;
    int maxLength = 0;
    // One more than the text may have, so the cursor has a place after a full text.
    int cells() const { return maxLength + 1; }
};

void openField(Console& con, const Field& f) {
    setWindow(con, f.x, f.y, f.x + f.maxLength, f.y);
    setBackground(con, kFieldBg);
    setForeground(con, kFieldFg);
}

// The first text place shown, for a text longer than the field: the view
// follows the cursor, and an arrow glyph in an end cell stands for text hidden
// beyond that end, so the cursor is kept off those cells.
int scrollView(int length, int cursor, int cells, int first) {
    // Keeps the view from running past the place after the last character, which matters once the
    // text has become shorter.
    first = std::clamp(first, 0, std::max(0, length + 1 - cells));
    if (first == 0 && length < cells) return 0;
    // Too narrow for arrows and text together, so only the cursor is kept in view.
    if (cells < 3) return std::max(0, cursor - cells);
    // Cell 1 holds the left arrow once text is hidden there, so the cursor may go no lower than
    // cell 2.
    const int lowest = first > 0 ? 2 : 1;
    if (cursor - first < lowest) first = std::max(0, cursor - 2);
    const int highest = first + cells < length ? cells - 1 : cells;
    // With 15 characters in 11 cells, a cursor at 16 gives first 5 and stands in the last cell. A
    // cursor at 11 gives 0, but text is still hidden at the right, so first becomes 1 and the
    // cursor stands in cell 10, beside the arrow.
    if (cursor - first > highest) {
        first = cursor - cells;
        if (first + cells < length) ++first;
    }
    return first;
}

void redraw(Console& con, const Field& f, const std::string& text, int cursor, int& first) {
    const int length = static_cast<int>(text.size());
    const int cells = f.cells();
    first = scrollView(length, cursor, cells, first);
    std::string shown = text.substr(static_cast<std::size_t>(first),
                                    static_cast<std::size_t>(std::min(cells, length - first)));
    // A blank means there is nothing to put in the last cell, which clearToLineEnd has already
    // emptied.
    std::uint8_t lastCell = ' ';
    if (static_cast<int>(shown.size()) == cells) {
        // Only an over-long text fills the spare cell; writing it would scroll.
        lastCell = static_cast<std::uint8_t>(shown.back());
        shown.pop_back();
    }
    if (cells >= 3 && first > 0) shown[0] = static_cast<char>(kMoreLeft);
    if (cells >= 3 && first + cells < length) lastCell = kMoreRight;

    moveCursor(con, 1, 1);
    writeGlyphs(con, shown);
    clearToLineEnd(con);
    // Stored straight into the screen cell, past the writer that would scroll the window.
    if (lastCell != ' ') cellAt(con, con.window.x2, con.window.y1) = Cell{lastCell, con.attr};
    moveCursor(con, cursor - first, 1);
}

bool clickInField(const Field& f, const InputEvent& event) {
    return clickIn(event, f.x, f.y, f.x + f.maxLength, f.y);
}

// The cursor keys that bring the cursor under a click in the field: the
// text's place in the cell clicked, or behind the text.
KeyList cursorClickKeys(const Field& f, const std::string& text, int cursor, int first, const InputEvent& event) {
    const int place = std::min(first + event.mouse.x - f.x + 1, static_cast<int>(text.size()) + 1);
    return stepKeys(cursor, place, key::left, key::right);
}

// What a pasted name leaves out: what typing refuses, and the backslash,
// which typing cannot give (its key types ß) and the refusal's hint names.
bool refusedInPastedName(char c) { return c == '\\' || isRefusedFileNameChar(static_cast<std::uint8_t>(c)); }

// A paste types its characters at the cursor while the text has room; in
// the file-name mode the refused ones are left out, with the hint that
// typing one shows. Answers whether anything went in.
bool paste(Console& con, const Field& f, LineMode mode, std::string_view utf8, std::string& text, int& cursor) {
    std::string typed = pastedCharacters(utf8);
    if (mode == LineMode::fileName && std::erase_if(typed, refusedInPastedName) > 0) {
        showHint(con, Hint::refusedFileNameChar);
        openField(con, f);
    }
    const auto length = static_cast<int>(text.size());
    typed.resize(std::min(typed.size(), static_cast<std::size_t>(std::max(0, f.maxLength - length))));
    text.insert(static_cast<std::size_t>(cursor - 1), typed);
    cursor += static_cast<int>(typed.size());
    return !typed.empty();
}

Key germanLetter(Key k) {
    if (k.extended) return k;
    for (auto [typed, letter] : kGermanLetters)
        if (typed == k.code) return characterKey(letter);
    return k;
}

// One key's edit of the text and cursor; answers whether it ends the
// input, result whether it ended it with a code.
bool applyKey(Console& con, const Field& f, LineMode mode, Key k, std::string& text, int& cursor,
              LineResult& result) {
    const auto place = static_cast<std::size_t>(cursor - 1);
    const int length = static_cast<int>(text.size());
    bool done = false;

    if (k == key::backspace) {
        if (cursor > 1) {
            text.erase(place - 1, 1);
            --cursor;
        }
        if (mode == LineMode::editorFieldUntilChange) result = LineResult::changed;
    } else if (k == key::left) {
        cursor = std::max(1, cursor - 1);
    } else if (k == key::right) {
        cursor = std::min(length + 1, cursor + 1);
    } else if (k == key::home) {
        cursor = 1;
    } else if (k == key::end) {
        cursor = length + 1;
    } else if (k == key::del) {
        text.clear();
        cursor = 1;
        if (mode == LineMode::editorFieldUntilChange) result = LineResult::changed;
    } else if (const KeyResult* command = findCommand(k)) {
        if (editorMode(mode)) result = command->result;
    } else if (k.extended) {
        // No other key without a character does anything here.
    } else if (k == key::tab) {
        done = editorMode(mode);
    } else if (k == key::esc) {
        result = LineResult::cancelled;
    } else if (mode == LineMode::fileName && isRefusedFileNameChar(k.code)) {
        showHint(con, Hint::refusedFileNameChar);
        openField(con, f);
    } else if (k == key::enter) {
        done = true;
    } else if (k.code >= 32) {
        // A text already at or over the limit takes no more characters.
        if (length < f.maxLength) {
            text.insert(place, 1, static_cast<char>(k.code));
            ++cursor;
            if (mode == LineMode::editorFieldUntilChange) result = LineResult::changed;
        }
    }
    return done;
}

}  // namespace

LineResult editLine(Console& con, int x, int y, int maxLength, std::string& text, LineMode mode,
                    const ClickKeys& around) {
    LineResult result = LineResult::confirmed;
    const Field f{x, y, maxLength};
    openField(con, f);
    clearWindow(con);
    int cursor = static_cast<int>(text.size()) + 1;
    int first = 0;
    redraw(con, f, text, cursor, first);

    for (;;) {
        const InputEvent event = getKey(con);
        bool done = false;
        if (event.kind == InputKind::mouse) {
            if (clickInField(f, event)) {
                playKeys(con, cursorClickKeys(f, text, cursor, first, event));
            } else if (around) {
                playKeys(con, around(event));
            }
            continue;
        }
        if (event.kind == InputKind::paste) {
            // A paste is text, not keys: no German letters, and nothing in
            // it ends the field.
            if (paste(con, f, mode, event.pasted, text, cursor) && mode == LineMode::editorFieldUntilChange)
                result = LineResult::changed;
        } else if (event.kind == InputKind::key) {
            done = applyKey(con, f, mode, germanLetter(event.key), text, cursor, result);
        } else {
            continue;
        }
        redraw(con, f, text, cursor, first);
        if (done || result != LineResult::confirmed) return result;
    }
}

}  // namespace zapamix
