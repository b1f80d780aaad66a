// The row of choice buttons at the bottom of every confirmation box.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"
#include "screen/colour_roles.h"
#include "text/codepage852.h"

namespace zapamix {

// One box's buttons, laid out from the right as chooseButton lays them out.
// An empty label3 makes a row of two.
struct ButtonRow {
    int right = 0;
    int y = 0;
    std::string_view label1{};
    int gap1 = 0;
    std::string_view label2{};
    int gap2 = 0;
    std::string_view label3{};
    ButtonColours colours{};
};

// Every row's button 1.
inline constexpr std::string_view kCancelButton = " Anuluj "_cp;

// The button confirmed, counted from the right: the first is the rightmost
// and always cancels.
enum class ButtonChoice : std::uint8_t { first = 1, second = 2, third = 3 };

// Draws the row and runs it until Enter or Esc (which answers first). The
// selection starts on the third button when start is third, else on the
// first.
ButtonChoice chooseButton(Console& con, const ButtonRow& row, ButtonChoice start = ButtonChoice::first);

}  // namespace zapamix
