// The editor's dictionary file: read when the editor opens, written by
// Ctrl+S, by " Zapisz " in the leave box and by save as. Every save asks
// first when another program has changed the file since the editor read or
// wrote it.
#pragma once

#include <cstdint>

#include "console/colours.h"
#include "console/console.h"
#include "editor/editor_state.h"
#include "screen/buttons.h"
#include "text/codepage852.h"

namespace zapamix {

// The buttons of the question before a save overwrites another program's.
inline constexpr ButtonRow kChangedOnDiskButtons{.right = 52, .y = 16, .label1 = kCancelButton, .gap1 = 8,
                                                 .label2 = " Zapisz "_cp, .colours = kColourRoles.buttonsOnDialog};

enum class SaveOutcome : std::uint8_t {
    written,
    failed,    // the old file stays whole
    declined,  // the user kept another program's save
};

void loadEntries(EditorState& s);

// Ctrl+S: the dictionary's own file, the marker gone once it is written.
void saveAction(Console& con, EditorState& s);
// Save as: a name asked for, the replace question when its file exists.
void saveAs(Console& con, EditorState& s);

// Writes the dictionary's own file and shows the outcome's hint. A question
// asked on the way is removed by a full redraw.
SaveOutcome saveDictionary(Console& con, EditorState& s);
// The hint of a save's outcome, again after a redraw.
void showSaveHint(Console& con, SaveOutcome outcome);

}  // namespace zapamix
