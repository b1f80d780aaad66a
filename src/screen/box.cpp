#include "screen/box.h"

#include "screen/buttons.h"

namespace zapamix {

void drawBox(Console& con, const Box& box) {
    drawWindow(con, box.x1, box.y1, box.x2, box.y2, box.title, box.style, box.frameFg, box.bg, box.shadow);
    for (const BoxText& t : box.texts) {
        setForeground(con, t.fg);
        writeAt(con, t.x, t.y, t.text, t.x == kCentre ? WriteMode::centred : WriteMode::absolute, box.bg);
    }
}

std::uint8_t runBox(Console& con, const Box& box) {
    drawBox(con, box);
    if (box.buttons == nullptr) {
        readKey(con);
        return 0;
    }
    std::uint8_t choice = 1;
    chooseButton(con, choice, *box.buttons);
    return choice;
}

}  // namespace zapamix
