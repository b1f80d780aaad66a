// The texts of a word list in code page 852: converted from UTF-8 and
// fitted to their fields, with what that replaced, cut or could not take
// noted in English; and a text of the list as those notes show it.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "tools/tsv/list_reading.h"

namespace zapamix {

// A text of the list shown in a message: invisible characters and bytes
// that are not UTF-8 by their numbers.
std::string visible(std::string_view utf8);

// Converts one text and fits it into max characters, or notes why not.
bool takeText(std::string_view utf8, std::size_t max, std::string_view what, int line, Reading& reading,
              std::string& out);

}  // namespace zapamix
