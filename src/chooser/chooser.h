// The dictionary chooser: a scrolling list of every dictionary with the
// highlighted one's description, deletion after a question, and the choice.
#pragma once

#include <cstdint>
#include <string>

#include "console/colours.h"
#include "console/console.h"
#include "screen/buttons.h"
#include "text/codepage852.h"
#include "dictionary/host_files.h"

namespace zapamix {

// The delete question's buttons; " Usuń " is button 2.
inline constexpr ButtonRow kDeleteDictionaryButtons{.right = 52, .y = 15, .label1 = kCancelButton, .gap1 = 8,
                                                   .label2 = " Usuń "_cp, .idleBg = colour::red, .selBg = colour::blue};

// name: receives the chosen name (unchanged when cancelled). cancelled: 0
// when a dictionary was chosen with Enter, 1 otherwise.
void chooseDictionary(Console& con, std::string& name, std::uint8_t& cancelled);
// The same, and file receives the chosen dictionary's file, so that it
// need not be searched for again.
void chooseDictionary(Console& con, std::string& name, std::uint8_t& cancelled, DictionaryFile& file);

}  // namespace zapamix
