// Creating a dictionary: its name, the replace question, its description.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "dictionary/host_files.h"

namespace zapamix {

// name is edited in place (callers pass currentDictionary).
void newDictionary(Console& con, std::string& name);
// result: 0 when the file was created, 1 when the field was left with Esc.
// file is the dictionary's file as the name's check found it.
void askDescription(Console& con, const DictionaryFile& file, std::uint8_t& result);

}  // namespace zapamix
