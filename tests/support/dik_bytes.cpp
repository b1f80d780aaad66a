#include "support/dik_bytes.h"

#include "dictionary/dictionary_file.h"

namespace zapamix::testing {

std::string dikBytes(std::string_view description, const std::vector<DikEntry>& entries) {
    std::string bytes = std::string(description) + "\r\n";
    for (const DikEntry& e : entries)
        for (const std::string* text : {&e.word, &e.meaning1, &e.meaning2, &e.meaning3}) bytes += *text + "\r\n";
    return bytes;
}

DictionaryFile dictionaryFileOf(std::string_view name) { return orRuntimeError(dictionaryExists(name)).file; }

}  // namespace zapamix::testing
