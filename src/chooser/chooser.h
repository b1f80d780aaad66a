// The dictionary chooser: a scrolling list of every dictionary with the
// highlighted one's description, deletion after a question, and the choice.
#pragma once

#include <optional>

#include "console/colours.h"
#include "console/console.h"
#include "screen/buttons.h"
#include "text/codepage852.h"
#include "dictionary/host_files.h"

namespace zapamix {

// The delete question's buttons; " Usuń " is button 2.
inline constexpr ButtonRow kDeleteDictionaryButtons{.right = 52, .y = 15, .label1 = kCancelButton, .gap1 = 8,
                                                   .label2 = " Usuń "_cp, .colours = kColourRoles.buttonsOnWarning};

// The dictionary chosen with Enter, with the file the search found so that
// it need not be searched for again; nothing when the chooser was left
// without a choice.
std::optional<DictionaryFile> chooseDictionary(Console& con);

}  // namespace zapamix
