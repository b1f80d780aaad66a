// Leaving the program from the main screen.
#pragma once

#include "console/colours.h"
#include "console/console.h"
#include "screen/buttons.h"
#include "text/codepage852.h"

namespace zapamix {

// The exit box's buttons; " Wyjdź " is button 2.
inline constexpr ButtonRow kExitButtons{.right = 52, .y = 13, .label1 = kCancelButton, .gap1 = 8,
                                       .label2 = " Wyjdź "_cp, .colours = kColourRoles.buttonsOnWindow};

// The exit box; " Wyjdź " there ends the program.
void confirmExit(Console& con);
// The farewell box, back to the start directory, exit code 0.
[[noreturn]] void quitProgram(Console& con);

}  // namespace zapamix
