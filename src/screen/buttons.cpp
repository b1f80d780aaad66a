#include "screen/buttons.h"

#include <array>

#include "console/colours.h"
#include "console/keys.h"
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

void moveSelection(Console& con, const Buttons& b, std::uint8_t& choice, int to, int y, int idleBg, int selBg) {
    setForeground(con, kRedrawFg);
    drawButton(con, b, choice, y, idleBg);
    choice = static_cast<std::uint8_t>(to);
    drawButton(con, b, choice, y, selBg);
    showHint(con, hint::buttons);
}

}  // namespace

void chooseButton(Console& con, std::uint8_t& choice, int right, int y, std::string_view label1, int gap1,
                  std::string_view label2, int gap2, std::string_view label3, int fg, int idleBg, int selBg) {
    Buttons b;
    b.label = {std::string_view{}, label1, label2, label3};
    // Laid out from the right: button 1 ends at column right - 1.
    b.column[1] = right - static_cast<int>(label1.size());
    b.column[2] = b.column[1] - gap1 - static_cast<int>(label2.size());
    b.column[3] = b.column[2] - gap2 - static_cast<int>(label3.size());
    b.count = label3.empty() ? 2 : 3;
    if (choice != 3) choice = 1;

    setForeground(con, fg);
    for (int i = 1; i <= b.count; ++i) drawButton(con, b, i, y, i == choice ? selBg : idleBg);
    showHint(con, hint::buttons);

    for (;;) {
        const InputEvent event = getKey(con);
        // Higher numbers lie further left.
        if (event == key::left && choice < b.count) {
            moveSelection(con, b, choice, choice + 1, y, idleBg, selBg);
        } else if (event == key::right && choice > 1) {
            moveSelection(con, b, choice, choice - 1, y, idleBg, selBg);
        } else if (event == key::enter) {
            return;
        } else if (event == key::esc) {
            choice = 1;
            return;
        }
    }
}

void chooseButton(Console& con, std::uint8_t& choice, const ButtonRow& row) {
    chooseButton(con, choice, row.right, row.y, row.label1, row.gap1, row.label2, row.gap2, row.label3, row.fg,
                 row.idleBg, row.selBg);
}

}  // namespace zapamix
