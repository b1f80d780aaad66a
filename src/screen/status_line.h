// Row 25: one numbered hint at a time.
#pragma once

#include "console/console.h"
#include "screen/hints.h"

namespace zapamix {

void showHint(Console& con, Hint hint);

}  // namespace zapamix
