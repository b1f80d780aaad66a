// The F3 menu's screens: the help text, the three pages of the program's
// limits and the DOS settings it needs, and the About box.
#pragma once

#include <string_view>

#include "console/console.h"

namespace zapamix {

void showHelp(Console& con);
void showBugs(Console& con);
// The same with another directory standing for drive C, for tests.
void showBugs(Console& con, std::string_view driveC);
void showAbout(Console& con);

}  // namespace zapamix
