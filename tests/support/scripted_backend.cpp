#include "support/scripted_backend.h"

#include "program/program_end.h"
#include "text/codepage852.h"

namespace zapamix::testing {

void ScriptedBackend::present(const CellGrid&, int cursorX, int cursorY) {
    ++presents_;
    cursorX_ = cursorX;
    cursorY_ = cursorY;
}

InputEvent ScriptedBackend::readEvent() {
    if (keys_.empty()) endProgram(kScriptExhausted);
    InputEvent next = keys_.front();
    keys_.pop_front();
    return next;
}

ScriptedBackend& ScriptedBackend::type(std::string_view cp852Text) {
    for (char c : cp852Text) press(characterKey(static_cast<std::uint8_t>(c)));
    return *this;
}

ScriptedBackend& ScriptedBackend::press(Key k) { return add(keyEvent(k)); }

ScriptedBackend& ScriptedBackend::add(const InputEvent& event) {
    keys_.push_back(event);
    return *this;
}

std::string textAt(const Console& con, int x, int y, int len) {
    std::string bytes;
    // Cuts len at the right edge: from column kScreenColumns - 1, a len of 5 yields two glyphs.
    for (int i = 0; i < len && x + i <= kScreenColumns; ++i)
        bytes.push_back(static_cast<char>(cellAt(con, x + i, y).glyph));
    return cp852ToUtf8(bytes);
}

std::string rowText(const Console& con, int y) { return textAt(con, 1, y, kScreenColumns); }

int fgAt(const Console& con, int x, int y) { return cellAt(con, x, y).foreground(); }
int bgAt(const Console& con, int x, int y) { return cellAt(con, x, y).background(); }

std::string boxText(const Console& con, int x1, int y1, int x2, int y2) {
    std::string lines;
    for (int y = y1; y <= y2; ++y) lines += textAt(con, x1, y, x2 - x1 + 1) + "\n";
    return lines;
}

std::string boxColours(const Console& con, int x1, int y1, int x2, int y2, bool background) {
    static constexpr char kDigits[] = "0123456789ABCDEF";
    std::string lines;
    for (int y = y1; y <= y2; ++y) {
        for (int x = x1; x <= x2; ++x) {
            const Cell& c = cellAt(con, x, y);
            lines += kDigits[background ? c.background() : c.foreground()];
        }
        lines += "\n";
    }
    return lines;
}

std::string redQuestionBackgrounds(int anuluj, char beneath) {
    constexpr int kX1 = 20, kWidth = 41, kRows = 8, kButtonRow = 6, kButtonWidth = 8;
    std::string lines;
    for (int row = 1; row <= kRows; ++row) {
        std::string line(kWidth, '4');
        if (row == kButtonRow) line.replace(static_cast<std::size_t>(anuluj - kX1), kButtonWidth, kButtonWidth, '1');
        lines += line + (row == 1 ? std::string(2, beneath) : "00") + "\n";
    }
    return lines + std::string(2, beneath) + std::string(kWidth, '0') + "\n";
}

std::string screenDump(const Console& con) {
    std::string dump = "screen:\n" + boxText(con, 1, 1, kScreenColumns, kScreenRows);
    // The cursor counts within the window, so window.x1 = 5 with cursorX = 3 is screen column 7.
    dump += "cursor at column " + std::to_string(con.window.x1 + con.cursorX - 1) + ", row " +
            std::to_string(con.window.y1 + con.cursorY - 1) + "\n";
    return dump;
}

}  // namespace zapamix::testing
