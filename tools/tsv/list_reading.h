// The state of one reading of a word list, shared by the parts that read
// its headers, its texts and its entries.
#pragma once

#include <set>
#include <string>

#include "tools/tsv/word_list_records.h"

namespace zapamix {

// The state of one reading.
struct Reading {
    const ReadOptions& options;
    WordList& list;
    bool html = false;
    std::set<char32_t> replaced{};  // noted already
    std::set<std::string> unknownHeaders{};
};

}  // namespace zapamix
