#include "screen/buttons.h"

#include <array>

#include "console/colours.h"
#include "console/keys.h"
#include "screen/clicks.h"
#include "screen/draw.h"
#include "screen/hints.h"
#include "screen/status_line.h"

namespace zapamix {

namespace {

// The status line leaves the colours cyan on cyan; every row uses white labels.
inline constexpr int kRedrawFg = colour::white;

struct Buttons {
    std::array<std::string_view, 4> label{};  // 1-based
    std::array<int, 4> column{};
    int count = 2;
};

void drawButton(Console& con, const Buttons& b, int i, int y, int bg) {
    writeAt(con, b.column[static_cast<std::size_t>(i)], y, b.label[static_cast<std::size_t>(i)], WriteMode::absolute,
            bg);
}

void moveSelection(Console& con, const Buttons& b, int& choice, int to, const ButtonRow& row) {
    setForeground(con, kRedrawFg);
    drawButton(con, b, choice, row.y, row.colours.idleBg);
    choice = to;
    drawButton(con, b, choice, row.y, row.colours.selectedBg);
    showHint(con, Hint::buttons);
}

// A button chosen as moving to it and Enter choose it.
KeyList buttonClickKeys(const Buttons& b, int y, int choice, const InputEvent& event) {
    for (int i = 1; i <= b.count; ++i) {
        const int x = b.column[static_cast<std::size_t>(i)];
        if (!clickIn(event, x, y, x + static_cast<int>(b.label[static_cast<std::size_t>(i)].size()) - 1, y)) continue;
        // Higher numbers lie further left.
        KeyList keys = stepKeys(choice, i, key::right, key::left);
        keys.push_back(key::enter);
        return keys;
    }
    return {};
}

}  // namespace

ButtonChoice chooseButton(Console& con, const ButtonRow& row, ButtonChoice start) {
    Buttons b;
    b.label = {std::string_view{}, row.label1, row.label2, row.label3};
    // Laid out from the right: button 1 ends at column right - 1.
    b.column[1] = row.right - static_cast<int>(row.label1.size());
    b.column[2] = b.column[1] - row.gap1 - static_cast<int>(row.label2.size());
    b.column[3] = b.column[2] - row.gap2 - static_cast<int>(row.label3.size());
    b.count = row.label3.empty() ? 2 : 3;
    int choice = start == ButtonChoice::third ? 3 : 1;

    setForeground(con, row.colours.fg);
    for (int i = 1; i <= b.count; ++i)
        drawButton(con, b, i, row.y, i == choice ? row.colours.selectedBg : row.colours.idleBg);
    showHint(con, Hint::buttons);

    for (;;) {
        const InputEvent event = getKey(con);
        if (playKeys(con, buttonClickKeys(b, row.y, choice, event))) continue;
        // Higher numbers lie further left.
        if (event == key::left && choice < b.count) {
            moveSelection(con, b, choice, choice + 1, row);
        } else if (event == key::right && choice > 1) {
            moveSelection(con, b, choice, choice - 1, row);
        } else if (event == key::enter) {
            return static_cast<ButtonChoice>(choice);
        } else if (event == key::esc) {
            return ButtonChoice::first;
        }
    }
}

}  // namespace zapamix
