#include "screen/box.h"

#include "screen/buttons.h"
#include "screen/clicks.h"
#include "screen/status_line.h"

namespace zapamix {

void drawBox(Console& con, const Box& box) { drawBox(con, box, box.title); }

void drawBox(Console& con, const Box& box, std::string_view title) {
    drawWindow(con, box.x1, box.y1, box.x2, box.y2, title, box.style, box.colours.fg, box.colours.bg, box.shadow);
    writeBoxTexts(con, box.texts, box.colours.bg);
}

void closeBox(Console& con, const Box& box) { closeWindow(con, box.x1, box.y1, box.x2, box.y2); }

void writeBoxTexts(Console& con, std::span<const BoxText> texts, int bg) {
    for (const BoxText& t : texts) {
        // writeAt sets only a background, so the text colour has to be selected first.
        setForeground(con, t.fg);
        // In centred mode the column is worked out from the text's length and x is ignored.
        writeAt(con, t.x, t.y, t.text, t.x == kCentre ? WriteMode::centred : WriteMode::absolute,
                t.bg == kBoxBackground ? bg : t.bg);
    }
}

ButtonChoice runBox(Console& con, const Box& box) {
    drawBox(con, box);
    return runDrawnBox(con, box);
}

ButtonChoice runDrawnBox(Console& con, const Box& box) {
    if (box.buttons != nullptr) return chooseButton(con, *box.buttons);
    showHint(con, box.keyHint);
    while (!goesOn(getKey(con))) {
    }
    return ButtonChoice::first;
}

}  // namespace zapamix
