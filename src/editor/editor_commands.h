// The editor's two pull-down menus and the commands behind them: save as,
// go to an entry, delete an entry, the description. Each leaves the next
// code of the editor's main loop in the state's command.
#pragma once

#include "console/console.h"
#include "editor/editor_state.h"

namespace zapamix {

void firstMenu(Console& con, EditorState& s);
void secondMenu(Console& con, EditorState& s);
void saveAs(Console& con, EditorState& s);
void goToEntry(Console& con, EditorState& s);
void deleteEntry(Console& con, EditorState& s);
void editDescription(Console& con, EditorState& s);

}  // namespace zapamix
