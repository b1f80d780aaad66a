// Creating a dictionary: its name, the replace question, its description.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"

namespace zapamix {

// name is edited in place (callers pass currentDictionary).
void newDictionary(Console& con, std::string& name);
// result: 0 when the file was created, 1 when the field was left with Esc.
void askDescription(Console& con, std::string_view name, std::uint8_t& result);

}  // namespace zapamix
