// Creating a dictionary: its name, the replace question, its description.
#pragma once

#include <string>
#include <string_view>

#include "console/console.h"
#include "dictionary/host_files.h"

namespace zapamix {

// name is edited in place (callers pass currentDictionary).
void newDictionary(Console& con, std::string& name);
// True when the file was created, false when the field was left with Esc.
// file is the dictionary's file as the name's check found it.
bool askDescription(Console& con, const DictionaryFile& file);

}  // namespace zapamix
