// What the dictionary targets check of a load-save-load round trip: any
// bytes load within the limits, and what was saved loads again as the same
// description and the same entries, less those without a word or a meaning 1.
#pragma once

#include <cstdio>
#include <cstdlib>

#include "dictionary/records.h"

namespace zapamix::fuzzing {

[[noreturn]] inline void fail(const char* target, const char* what) {
    std::fprintf(stderr, "%s: %s\n", target, what);
    std::abort();
}

inline void checkLimits(const char* target, const Dictionary<WordEntry>& dict) {
    if (dict.entryCount > kMaxEntries) fail(target, "too many entries");
    if (dict.description.size() > kMaxText) fail(target, "description too long");
    for (int i = 1; i <= kMaxEntries; ++i) {
        if ((i <= dict.entryCount) != (dict.entries[i] != nullptr)) fail(target, "records and count disagree");
        if (i > dict.entryCount) continue;
        const WordEntry& e = *dict.entries[i];
        if (e.word.size() > kMaxEntryText) fail(target, "word too long");
        for (const auto& m : e.meanings)
            if (m.size() > kMaxEntryText) fail(target, "meaning too long");
    }
}

inline bool kept(const WordEntry& e) { return !e.word.empty() && !e.meanings[0].empty(); }

// second: first saved and loaded again.
inline void checkSavedAgain(const char* target, const Dictionary<WordEntry>& first,
                            const Dictionary<WordEntry>& second) {
    if (second.description != first.description) fail(target, "description changed");
    int at = 1;
    for (int i = 1; i <= first.entryCount; ++i) {
        const WordEntry& e = *first.entries[i];
        if (!kept(e)) continue;
        if (at > second.entryCount) fail(target, "entry lost");
        const WordEntry& again = *second.entries[at];
        if (again.word != e.word || again.meanings != e.meanings) fail(target, "entry changed");
        ++at;
    }
    if (at != second.entryCount + 1) fail(target, "entry added");
}

}  // namespace zapamix::fuzzing
