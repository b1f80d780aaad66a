// Word lists as tab-separated UTF-8 text: one entry a line, the word, meaning
// 1 and optionally meanings 2 and 3. Inside, the texts are code page 852.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_directory.h"
#include "dictionary/records.h"

namespace zapamix {

inline constexpr std::size_t kMaxDescription = kMaxDescriptionLength;
inline constexpr std::string_view kDescriptionHeader = "#description:";

struct ListEntry {
    WordEntry entry;
    int line = 0;  // where it stands in the text
};

// A remark on one line of the text, in English.
struct LineNote {
    int line = 0;
    std::string text;
};

struct WordList {
    std::string description;
    std::vector<ListEntry> entries;
    std::vector<LineNote> errors;  // any of them refuses the whole list
    std::vector<LineNote> cuts;    // what cutting shortened
};

// Reads the text. cut: over-long texts are cut to fit (and noted in cuts)
// instead of being errors. The count of entries is not checked here.
void parseWordList(std::string_view utf8, bool cut, WordList& list);

// The dictionary as text: the description header, then one line of four
// fields for each entry that has a word and a meaning 1, LF line ends.
std::string formatWordList(const Dictionary<WordEntry>& dict);

// The code page 852 form of a UTF-8 text; problem is set (in English) when
// the text is not well-formed UTF-8 or holds a character the code page lacks.
std::string utf8FieldToCp852(std::string_view utf8, std::string& problem);

}  // namespace zapamix
