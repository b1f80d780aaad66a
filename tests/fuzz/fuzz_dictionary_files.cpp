// Any bytes as a dictionary file on disk, through the real file layer: the
// file loads as the same bytes do in memory, saving replaces it with exactly
// what the writer makes and leaves nothing else behind, and the saved file
// loads again as the same dictionary. Slower than fuzz_dictionary_loader (a
// save syncs to disk); each process works in a temporary directory of its own.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>

#include "dictionary/dictionary_file.h"
#include "dictionary/records.h"
#include "dictionary_round_trip.h"
#include "program/program_end.h"
#include "support/temp_directory.h"

namespace {

namespace fs = std::filesystem;
using zapamix::Dictionary;
using zapamix::WordEntry;
using zapamix::fuzzing::fail;

constexpr const char* kTarget = "fuzz_dictionary_files";

bool sameDictionary(const Dictionary<WordEntry>& a, const Dictionary<WordEntry>& b) {
    if (a.description != b.description || a.entryCount != b.entryCount) return false;
    for (int i = 1; i <= a.entryCount; ++i)
        if (a.entries[i]->word != b.entries[i]->word || a.entries[i]->meanings != b.entries[i]->meanings) return false;
    return true;
}

// A save as the editor makes one over the file it loaded.
void save(const zapamix::DictionaryFile& file, const Dictionary<WordEntry>& dict) {
    zapamix::FileIdentity identity;
    if (zapamix::trySaveDictionary(file, dict, identity, zapamix::IfChanged::replace) != 0)
        fail(kTarget, "saving failed");
}

void roundTrip(const std::string& bytes) {
    const zapamix::DictionaryFile in{"FUZZIN", "fuzzin.dik"};
    const zapamix::DictionaryFile out{"FUZZOUT", "fuzzout.dik"};
    zapamix::testing::writeFileBytes(in.hostName, bytes);
    Dictionary<WordEntry> first;
    zapamix::orRuntimeError(zapamix::loadDictionary(in, first));
    zapamix::fuzzing::checkLimits(kTarget, first);
    Dictionary<WordEntry> inMemory;
    zapamix::loadDictionaryFromBytes(bytes, inMemory);
    if (!sameDictionary(first, inMemory)) fail(kTarget, "the file and its bytes in memory load differently");
    if (zapamix::readDescription(in) != first.description) fail(kTarget, "the description reads differently");

    save(out, first);
    if (zapamix::testing::fileBytes("fuzzout.dik") != zapamix::dictionaryBytes(first))
        fail(kTarget, "the file saved is not what the writer makes");
    Dictionary<WordEntry> second;
    zapamix::orRuntimeError(zapamix::loadDictionary(out, second));
    zapamix::fuzzing::checkSavedAgain(kTarget, first, second);

    // Saving over the file just loaded, as the editor does.
    save(in, second);
    if (zapamix::testing::fileBytes("fuzzin.dik") != zapamix::testing::fileBytes("fuzzout.dik"))
        fail(kTarget, "saving over a file wrote other bytes");

    if (std::distance(fs::directory_iterator("."), fs::directory_iterator()) != 2)
        fail(kTarget, "saving left other files behind");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static zapamix::testing::TempDirectory dir;
    try {
        roundTrip(std::string(reinterpret_cast<const char*>(data), size));
    } catch (const zapamix::ProgramEnd& end) {
        std::fprintf(stderr, "%s", end.endText.c_str());
        fail(kTarget, "loading or saving ended the program");
    }
    std::remove("fuzzin.dik");
    std::remove("fuzzout.dik");
    return 0;
}
