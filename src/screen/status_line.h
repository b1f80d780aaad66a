// Row 25: one numbered hint at a time.
#pragma once

#include "console/console.h"

namespace zapamix {

void showHint(Console& con, int number);

}  // namespace zapamix
