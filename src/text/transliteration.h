// The nearest text in code page 852 for characters it lacks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zapamix {

// The text (UTF-8, every character in the code page) that stands in for
// cp, when this table knows one: a Latin letter without the accent the code
// page lacks (è e, à a, ș ş), a ligature as its letters (œ oe), typographic
// quotes, dashes, the ellipsis and spaces as their plain forms, a combining
// accent and the invisible format characters as nothing. Also the no-break
// space, which the code page holds but no learner types.
std::optional<std::string_view> nearestText(char32_t cp);

// True for a combining accent, one typed after its letter.
bool isCombiningAccent(char32_t cp);

// The code page 852 characters a pasted UTF-8 text types: one the code page
// lacks as its nearest text (or nothing when there is none), the no-break
// space, every line end and tab as a blank; other control characters and
// bytes that are no UTF-8 are left out.
std::string pastedCharacters(std::string_view utf8);

}  // namespace zapamix
