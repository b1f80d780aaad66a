// Any bytes as a dictionary file, in memory: the file layer's reader and
// writer on buffers, so no system call slows a run. Loading, saving and
// loading again keeps the dictionary; saving that once more gives the same
// bytes. fuzz_dictionary_files does the same through real files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/dictionary_file.h"
#include "dictionary/records.h"
#include "dictionary_round_trip.h"

namespace {

constexpr const char* kTarget = "fuzz_dictionary_loader";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    zapamix::Dictionary<zapamix::WordEntry> first;
    zapamix::loadDictionaryFromBytes(bytes, first);
    zapamix::fuzzing::checkLimits(kTarget, first);

    const std::string saved = zapamix::dictionaryBytes(first);
    zapamix::Dictionary<zapamix::WordEntry> second;
    zapamix::loadDictionaryFromBytes(saved, second);
    zapamix::fuzzing::checkSavedAgain(kTarget, first, second);
    if (zapamix::dictionaryBytes(second) != saved) zapamix::fuzzing::fail(kTarget, "saving again changed the bytes");

    zapamix::Dictionary<zapamix::LearnEntry> learn;
    zapamix::loadDictionaryFromBytes(bytes, learn);
    if (learn.entryCount != first.entryCount) zapamix::fuzzing::fail(kTarget, "the learning form differs");
    for (int i = 1; i <= learn.entryCount; ++i)
        if (learn.entries[i]->learned) zapamix::fuzzing::fail(kTarget, "a word loaded as learned");
    return 0;
}
