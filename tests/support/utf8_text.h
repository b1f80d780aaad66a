// UTF-8 texts as tests write what the screen should show.
#pragma once

#include <string>
#include <string_view>

namespace zapamix::testing {

// text, times times over.
std::string repeated(std::string_view text, int times);
// The characters of a UTF-8 text, that is the cells it fills.
int glyphCount(std::string_view utf8);
// utf8 with blanks behind it to fill width cells.
std::string padded(std::string_view utf8, int width);

}  // namespace zapamix::testing
