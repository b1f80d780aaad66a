// The dictionary chooser: a scrolling list of every dictionary with the
// highlighted one's description, deletion after a question, and the choice.
#pragma once

#include <cstdint>
#include <string>

#include "console/console.h"
#include "dictionary/host_files.h"

namespace zapamix {

// name: receives the chosen name (unchanged when cancelled). cancelled: 0
// when a dictionary was chosen with Enter, 1 otherwise.
void chooseDictionary(Console& con, std::string& name, std::uint8_t& cancelled);
// The same, and file receives the chosen dictionary's file, so that it
// need not be searched for again.
void chooseDictionary(Console& con, std::string& name, std::uint8_t& cancelled, DictionaryFile& file);

}  // namespace zapamix
