// Any bytes load as a dictionary; saving what loaded and loading it again
// gives the same description and the same entries, less those without a word
// or a meaning 1. Runs in the current directory, which should be empty.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "console/program_end.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/records.h"

namespace {

using zapamix::Dictionary;
using zapamix::WordEntry;

[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "fuzz_dictionary_loader: %s\n", what);
    std::abort();
}

bool kept(const WordEntry& e) { return !e.word.empty() && !e.meanings[0].empty(); }

bool sameTexts(const WordEntry& a, const WordEntry& b) { return a.word == b.word && a.meanings == b.meanings; }

void roundTrip(const std::uint8_t* data, std::size_t size) {
    {
        std::ofstream out("fuzzin.dik", std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        if (!out) fail("cannot write the input file");
    }
    Dictionary<WordEntry> first;
    zapamix::loadDictionary("fuzzin", first);
    if (first.entryCount > zapamix::kMaxEntries) fail("too many entries");
    if (first.description.size() > zapamix::kMaxText) fail("description too long");
    for (int i = 1; i <= first.entryCount; ++i) {
        const WordEntry& e = *first.entries[i];
        if (e.word.size() > zapamix::kMaxEntryText) fail("word too long");
        for (const auto& m : e.meanings)
            if (m.size() > zapamix::kMaxEntryText) fail("meaning too long");
    }

    zapamix::saveDictionary("fuzzout", first);
    Dictionary<WordEntry> second;
    zapamix::loadDictionary("fuzzout", second);
    if (second.description != first.description) fail("description changed");

    int at = 1;
    for (int i = 1; i <= first.entryCount; ++i) {
        const WordEntry& e = *first.entries[i];
        if (!kept(e)) continue;
        if (at > second.entryCount) fail("entry lost");
        if (!sameTexts(e, *second.entries[at])) fail("entry changed");
        ++at;
    }
    if (at != second.entryCount + 1) fail("entry added");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    try {
        roundTrip(data, size);
    } catch (const zapamix::ProgramEnd& end) {
        std::fprintf(stderr, "%s", end.endText.c_str());
        fail("loading or saving ended the program");
    }
    std::remove("fuzzin.dik");
    std::remove("fuzzout.dik");
    return 0;
}
