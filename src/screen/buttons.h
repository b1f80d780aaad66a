// The row of choice buttons at the bottom of every confirmation box.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"

namespace zapamix {

// choice: in and out; button 1 is the rightmost and always cancels.
void chooseButton(Console& con, std::uint8_t& choice, int right, int y, std::string_view label1, int gap1,
                  std::string_view label2, int gap2, std::string_view label3, int fg, int idleBg, int selBg);

}  // namespace zapamix
