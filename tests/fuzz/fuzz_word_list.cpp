// Any bytes as a zapamix-tsv word list, read with each way of reading (cut,
// transliterate, the separator given or found, a header row), and decoded
// from Windows-1250 or told what it reads as: the reader never fails on
// them, keeps every text within its limits, and what it took reads back the
// same from its own export. And any bytes as a dictionary file: its word
// list reads back as the same dictionary, as long as it holds no byte whose
// glyph stands for another: 0x00 shows as a blank, 0x15 as the code page's
// own "§". Every other control byte travels as its glyph and comes back.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dictionary/dictionary_file.h"
#include "dictionary/records.h"
#include "text/utf8.h"
#include "tools/tsv/text_encoding.h"
#include "tools/tsv/word_list.h"

namespace {

using zapamix::Dictionary;
using zapamix::ReadOptions;
using zapamix::WordEntry;
using zapamix::WordList;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_word_list: %s\n", what);
    std::abort();
}

// Every path of the reader: the headers' separator or the guess, a
// separator that quotes and commas make interesting, cutting and
// transliteration.
constexpr auto kReadings = std::to_array<ReadOptions>({
    {},
    {.cut = true, .transliterate = true},
    {.cut = false, .transliterate = true, .separator = ','},
    {.cut = true, .transliterate = false, .separator = ';'},
    {.header = true},
});

void checkList(const WordList& list) {
    if (list.description.size() > zapamix::kMaxText) fail("description too long");
    for (const zapamix::ListEntry& item : list.entries) {
        if (item.entry.word.empty() || item.entry.meanings[0].empty()) fail("an entry without word or meaning 1");
        if (item.entry.word.size() > zapamix::kMaxEntryText) fail("word too long");
        for (const auto& m : item.entry.meanings)
            if (m.size() > zapamix::kMaxEntryText) fail("meaning too long");
    }
}

bool isUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const zapamix::Utf8Sequence c = zapamix::decodeUtf8(text, i);
        if (c.status != zapamix::Utf8Status::character) return false;
        i += c.length;
    }
    return true;
}

// A decoded text is UTF-8 and reads as any list; one that is not says where.
void checkDecoding(std::string_view bytes) {
    const auto cp1250 = zapamix::encodingNamed("windows-1250");
    const zapamix::Decoded decoded = zapamix::decodeText(bytes, *cp1250);
    if (decoded.fault == zapamix::DecodeFault::none) {
        if (!isUtf8(decoded.utf8)) fail("a decoded text is not UTF-8");
        WordList list;
        zapamix::parseWordList(decoded.utf8, {}, list);
        checkList(list);
        if (list.notUtf8) fail("a decoded text is taken for something else");
    } else if (decoded.offset >= bytes.size() || decoded.line < 1 || decoded.column < 1) {
        fail("a fault outside the text");
    }
    const zapamix::Decoded utf8 = zapamix::decodeText(bytes, zapamix::utf8Encoding());
    if (utf8.fault == zapamix::DecodeFault::none) return;
    if (utf8.offset >= bytes.size()) fail("a fault outside the text");
    if (zapamix::encodingProblem("f", bytes, zapamix::utf8Encoding(), utf8).find("--encoding=") == std::string::npos)
        fail("no option named");
}

bool hasAmbiguousGlyph(std::string_view text) {
    for (unsigned char c : text)
        if (c == 0x00 || c == 0x15) return true;
    return false;
}

bool travels(const Dictionary<WordEntry>& dict) {
    if (hasAmbiguousGlyph(dict.description)) return false;
    for (int i = 1; i <= dict.entryCount; ++i) {
        const WordEntry& e = *dict.entries[i];
        if (hasAmbiguousGlyph(e.word)) return false;
        for (const auto& m : e.meanings)
            if (hasAmbiguousGlyph(m)) return false;
    }
    return true;
}

// The dictionary's word list, read back, holds its description and each
// entry that saving keeps, in order.
void readsBackAs(const Dictionary<WordEntry>& dict) {
    WordList list;
    zapamix::parseWordList(zapamix::formatWordList(dict), {}, list);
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
    for (const ReadOptions& options : kReadings) {
        WordList list;
        zapamix::parseWordList(bytes, options, list);
        checkList(list);
        if (!list.errors.empty()) continue;
        // What the import writes of it: its first part.
        Dictionary<WordEntry> taken;
        zapamix::dictionaryOf(list, 0, std::min<std::size_t>(list.entries.size(), zapamix::kMaxEntries), taken);
        if (travels(taken)) readsBackAs(taken);
    }
    checkDecoding(bytes);
    Dictionary<WordEntry> dict;
    zapamix::loadDictionaryFromBytes(bytes, dict);
    if (travels(dict)) readsBackAs(dict);
    return 0;
}
