// Any bytes as a zapamix-tsv word list: the reader never fails on them and
// keeps every text within its limits. And any bytes as a dictionary file:
// its word list reads back as the same dictionary, as long as its
// description has at most 40 characters and it holds no byte whose glyph
// stands for another: 0x00 shows as a blank, 0x15 as the code page's own "§".
// Every other control byte travels as its glyph and comes back.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dictionary/dictionary_file.h"
#include "dictionary/records.h"
#include "tools/tsv/word_list.h"

namespace {

using zapamix::Dictionary;
using zapamix::WordEntry;
using zapamix::WordList;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_word_list: %s\n", what);
    std::abort();
}

void checkList(const WordList& list) {
    if (list.description.size() > zapamix::kMaxDescription) fail("description too long");
    for (const zapamix::ListEntry& item : list.entries) {
        if (item.entry.word.empty() || item.entry.meanings[0].empty()) fail("an entry without word or meaning 1");
        if (item.entry.word.size() > zapamix::kMaxEntryText) fail("word too long");
        for (const auto& m : item.entry.meanings)
            if (m.size() > zapamix::kMaxEntryText) fail("meaning too long");
    }
}

bool hasAmbiguousGlyph(std::string_view text) {
    for (unsigned char c : text)
        if (c == 0x00 || c == 0x15) return true;
    return false;
}

bool travels(const Dictionary<WordEntry>& dict) {
    if (dict.description.size() > zapamix::kMaxDescription || hasAmbiguousGlyph(dict.description)) return false;
    for (int i = 1; i <= dict.entryCount; ++i) {
        const WordEntry& e = *dict.entries[i];
        if (hasAmbiguousGlyph(e.word)) return false;
        for (const auto& m : e.meanings)
            if (hasAmbiguousGlyph(m)) return false;
    }
    return true;
}

void readBack(std::string_view dikBytes) {
    Dictionary<WordEntry> dict;
    zapamix::loadDictionaryFromBytes(dikBytes, dict);
    if (!travels(dict)) return;
    WordList list;
    zapamix::parseWordList(zapamix::formatWordList(dict), false, list);
    if (!list.errors.empty()) {
        std::fprintf(stderr, "line %d: %s\n", list.errors[0].line, list.errors[0].text.c_str());
        fail("a dictionary's own word list is refused");
    }
    if (list.description != dict.description) fail("the description changed");
    std::size_t at = 0;
    for (int i = 1; i <= dict.entryCount; ++i) {
        const WordEntry& e = *dict.entries[i];
        if (e.word.empty() || e.meanings[0].empty()) continue;
        if (at == list.entries.size()) fail("an entry was lost");
        const WordEntry& again = list.entries[at].entry;
        if (again.word != e.word || again.meanings != e.meanings) fail("an entry changed");
        ++at;
    }
    if (at != list.entries.size()) fail("an entry was added");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    for (bool cut : {false, true}) {
        WordList list;
        zapamix::parseWordList(bytes, cut, list);
        checkList(list);
    }
    readBack(bytes);
    return 0;
}
