// The editor's two pull-down menus and the commands behind them besides
// saving: go to an entry, delete an entry, the description. Each leaves the
// next code of the editor's main loop in the state's command.
#pragma once

#include "console/colours.h"
#include "console/console.h"
#include "editor/editor_state.h"
#include "screen/buttons.h"
#include "text/codepage852.h"

namespace zapamix {

// The delete question's buttons; " Usuń " is button 2.
inline constexpr ButtonRow kDeleteEntryButtons{.right = 51, .y = 17, .label1 = kCancelButton, .gap1 = 6,
                                              .label2 = " Usuń "_cp, .colours = kColourRoles.buttonsOnWarning};

void firstMenu(Console& con, EditorState& s);
void secondMenu(Console& con, EditorState& s);
void goToEntry(Console& con, EditorState& s);
void deleteEntry(Console& con, EditorState& s);
void editDescription(Console& con, EditorState& s);

}  // namespace zapamix
