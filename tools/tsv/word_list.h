// Word lists as UTF-8 text: one entry a record, the word, meaning 1 and
// optionally meanings 2 and 3, separated by tabs or the separator the list
// or the command line names, fields in quotes as spreadsheets and Anki write
// them. Anki's headers at the top are obeyed. Inside, the texts are code
// page 852.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_directory.h"
#include "dictionary/records.h"

namespace zapamix {

// What the program's screens show of a description; a dictionary holds up
// to kMaxText characters of it.
inline constexpr std::size_t kShownDescription = kMaxDescriptionLength;
inline constexpr std::string_view kDescriptionHeader = "#description:";

struct ListEntry {
    WordEntry entry;
    int line = 0;  // where it begins in the text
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
    // What the reading chose or changed: the separator it guessed, headers
    // it skipped, characters it replaced, a description longer than the
    // screens show.
    std::vector<LineNote> notes;
    std::vector<LineNote> cuts;  // what cutting shortened
};

struct ReadOptions {
    // Over-long texts are cut to fit (and noted in cuts) instead of being
    // errors.
    bool cut = false;
    // Characters code page 852 lacks become their nearest text in it, each
    // distinct one noted once, instead of being errors.
    bool transliterate = false;
    // The separator, over what the list says; 0 takes the list's header or
    // guesses from its first line.
    char separator = 0;
};

// Reads the text. The count of entries is not checked here.
void parseWordList(std::string_view utf8, const ReadOptions& options, WordList& list);

// The dictionary as text: the description header, then one line of four
// tab-separated fields for each entry that has a word and a meaning 1, LF
// line ends; a field is quoted where it would otherwise read back as
// something else.
std::string formatWordList(const Dictionary<WordEntry>& dict);

}  // namespace zapamix
