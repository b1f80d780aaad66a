// The three pages of the program's limits and the DOS settings it needs, as
// the limitations viewer shows them and the patcher's boxes leave them.
#pragma once

#include "console/console.h"

namespace zapamix {

inline constexpr int kFirstBugsPage = 1;
inline constexpr int kLastBugsPage = 3;
// Where the last page names the key that starts the patcher: "ENTER".
inline constexpr int kEnterWordX = 46, kEnterWordY = 11, kEnterWordLength = 5;

// Clears the viewer's page area and draws page 1, 2 or 3 with its mark in
// the bottom frame.
void drawBugsPage(Console& con, int page);
void clearBugsPage(Console& con);

}  // namespace zapamix
