// One box: its rectangle, frame, texts and buttons in one table row beside
// the screen that shows it, drawn and run by one call.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "console/console.h"
#include "screen/buttons.h"
#include "screen/colour_roles.h"
#include "screen/draw.h"
#include "screen/hints.h"

namespace zapamix {

// A BoxText column that centres the text on the screen.
inline constexpr int kCentre = 0;
// A BoxText background: the box's own.
inline constexpr int kBoxBackground = -1;

struct BoxText {
    int x = kCentre;
    int y = 0;
    std::string_view text{};
    int fg = 0;
    int bg = kBoxBackground;
};

struct Box {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    std::string_view title{};
    Colours colours{};  // of the frame and title, on the box's background
    std::span<const BoxText> texts{};
    const ButtonRow* buttons = nullptr;
    // Without buttons, the hint while the box waits for a key.
    Hint keyHint{};
    FrameStyle style = FrameStyle::doubleLine;
    Shadow shadow = Shadow::shown;
};

// The window and its texts; the buttons are not drawn.
void drawBox(Console& con, const Box& box);
// The same under a title made at run time, in place of the row's.
void drawBox(Console& con, const Box& box, std::string_view title);
// Paints the desktop back over the box and where its shadow falls.
void closeBox(Console& con, const Box& box);
// The texts as a box writes them, on bg where they name no background.
void writeBoxTexts(Console& con, std::span<const BoxText> texts, int bg);

// Draws the box and runs it; every box is run by this or, when it shows
// more than its table row holds, by runDrawnBox. With buttons: the choice,
// the first (the rightmost, "Anuluj") preset and given for Esc. Without:
// shows keyHint, waits for any one key, click or turn of the wheel and
// answers the first. The caller removes the box.
ButtonChoice runBox(Console& con, const Box& box);
// The same for a box drawn before, once what it shows besides its texts is
// written.
ButtonChoice runDrawnBox(Console& con, const Box& box);

}  // namespace zapamix
