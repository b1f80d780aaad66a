// What reading a word list gives: its description, its entries and the
// remarks on its lines; and the choices a reading takes.
#pragma once

#include <cstddef>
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
    // Some text that was read is not UTF-8; its errors are in errors too.
    bool notUtf8 = false;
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
    // The first row after the headers holds the columns' labels, not an
    // entry.
    bool header = false;
};

}  // namespace zapamix
