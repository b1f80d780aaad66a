// The dictionary editor: one dictionary in memory, shown one entry at a time
// in four fields, with moves between fields and entries, saving and leaving.
#pragma once

#include <string>

#include "console/console.h"
#include "editor/editor_screen.h"
#include "editor/editor_state.h"
#include "editor/entries.h"

namespace zapamix {

void editDictionary(Console& con, std::string name);

}  // namespace zapamix
