// The dictionary editor: one dictionary in memory, shown one entry at a time
// in four fields, with moves between fields and entries, saving and leaving.
#pragma once


#include "console/colours.h"
#include "console/console.h"
#include "dictionary/host_files.h"
#include "screen/buttons.h"
#include "text/codepage852.h"

namespace zapamix {

// The leave box's buttons: " Zapisz " is button 2, " Odrzuć " button 3.
inline constexpr ButtonRow kLeaveEditorButtons{.right = 58, .y = 16, .label1 = kCancelButton, .gap1 = 6,
                                              .label2 = " Zapisz "_cp, .gap2 = 6, .label3 = " Odrzuć "_cp,
                                              .colours = kColourRoles.buttonsOnDialog};

// Edits the dictionary of the file a directory search found.
void editDictionary(Console& con, const DictionaryFile& file);

}  // namespace zapamix
