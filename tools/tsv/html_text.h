// The plain text of a field that other trainers keep as HTML.
#pragma once

#include <string>
#include <string_view>

namespace zapamix {

// The UTF-8 text an HTML field shows, as one line: tags, comments, style and
// script elements and Anki's [sound:...] references removed, a line break
// (<br>, or the start of a div, p or li) as a blank, character entities
// decoded, and every run of white space (a non-breaking space too) one
// blank, none at either end. What is not well-formed HTML stays as it is:
// a "<" without ">", an "&" that begins no entity this reader knows.
std::string htmlToText(std::string_view html);

}  // namespace zapamix
