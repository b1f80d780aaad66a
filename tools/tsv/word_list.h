// Word lists as UTF-8 text: one entry a record, the word, meaning 1 and
// optionally meanings 2 and 3, separated by tabs or the separator the list
// or the command line names, fields in quotes as spreadsheets and Anki write
// them. Anki's headers at the top are obeyed. Inside, the texts are code
// page 852.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "dictionary/records.h"
#include "tools/tsv/word_list_records.h"

namespace zapamix {

// Reads the text. The count of entries is not checked here.
void parseWordList(std::string_view utf8, const ReadOptions& options, WordList& list);

// The count entries of list from first (at most a dictionary's worth), and
// its description, as the dictionary dict, which holds no entries yet.
void dictionaryOf(const WordList& list, std::size_t first, std::size_t count, Dictionary<WordEntry>& dict);

// The dictionary as text: the description header, then one line of four
// tab-separated fields for each entry that has a word and a meaning 1, LF
// line ends; a field is quoted where it would otherwise read back as
// something else.
std::string formatWordList(const Dictionary<WordEntry>& dict);

}  // namespace zapamix
