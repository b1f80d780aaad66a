#include "dictionary/dictionary_file.h"

#include <memory>
#include <new>
#include <optional>

#include "dictionary/line_reader.h"
#include "program/program_end.h"

namespace zapamix {

namespace {

constexpr std::string_view kLineEnd = "\r\n";

constexpr std::string_view kLoadPlace = "loadDictionary";
constexpr std::string_view kCreatePlace = "createDictionary";
constexpr std::string_view kExistsPlace = "dictionaryExists";

// False when a record cannot be had.
template <typename Entry>
bool readEntries(LineReader& file, Dictionary<Entry>& dict) {
    for (auto& entry : dict.entries) entry.reset();
    dict.entryCount = 0;

    file.readLine(dict.description, kMaxText);
    while (!file.atEnd()) {
        if (dict.entryCount < kMaxEntries) {
            ++dict.entryCount;
            try {
                dict.entries[dict.entryCount] = std::make_unique<Entry>();
            } catch (const std::bad_alloc&) {
                return false;
            }
        }
        // Past 100 entries the last record is read into again. Every record
        // is made here, so a learning record starts as not learned.
        Entry& entry = *dict.entries[dict.entryCount];
        file.readLine(entry.word, kMaxEntryText);
        for (auto& meaning : entry.meanings) file.readLine(meaning, kMaxEntryText);
    }
    return true;
}

template <typename Entry>
StorageResult<FileIdentity> loadEntries(const DictionaryFile& file, Dictionary<Entry>& dict) {
    LineReader reader(file.hostName);
    if (!readEntries(reader, dict)) return StorageFailure{dosError::outOfMemory, kLoadPlace};
    reader.close();
    if (reader.error() != 0) return StorageFailure{reader.error(), kLoadPlace};
    return reader.identity();
}

void appendLine(std::string& out, std::string_view text) {
    out += text;
    out += kLineEnd;
}

}  // namespace

StorageResult<FileIdentity> loadDictionary(const DictionaryFile& file, Dictionary<WordEntry>& dict) {
    return loadEntries(file, dict);
}

StorageResult<FileIdentity> loadDictionary(const DictionaryFile& file, Dictionary<LearnEntry>& dict) {
    return loadEntries(file, dict);
}

std::string readDescription(const DictionaryFile& file) {
    LineReader reader(file.hostName);
    std::string description;
    reader.readLine(description, kMaxText);
    // Only shown: the file closes with the reader, and a failed close takes
    // nothing away from what was read.
    if (reader.error() != 0) description.clear();
    return description;
}

void loadDictionaryFromBytes(std::string_view bytes, Dictionary<WordEntry>& dict) {
    LineReader file(FileBytes{bytes});
    readEntries(file, dict);
}

void loadDictionaryFromBytes(std::string_view bytes, Dictionary<LearnEntry>& dict) {
    LineReader file(FileBytes{bytes});
    readEntries(file, dict);
}

std::string dictionaryBytes(const Dictionary<WordEntry>& dict) {
    std::string contents;
    appendLine(contents, dict.description);
    for (int i = 1; i <= dict.entryCount; ++i) {
        const WordEntry* entry = dict.entries[i].get();
        if (!entry || entry->word.empty() || entry->meanings[0].empty()) continue;
        appendLine(contents, entry->word);
        for (const auto& meaning : entry->meanings) appendLine(contents, meaning);
    }
    return contents;
}

int trySaveDictionary(const DictionaryFile& file, const Dictionary<WordEntry>& dict, FileIdentity& identity,
                      IfChanged ifChanged, FileIdentity* found) {
    return tryReplaceFile(file.hostName, dictionaryBytes(dict), identity, ifChanged, found);
}

StorageResult<> createDictionary(const DictionaryFile& file, std::string_view description) {
    std::string contents;
    appendLine(contents, description);
    FileIdentity identity;
    if (const int code = tryReplaceFile(file.hostName, contents, identity, IfChanged::replace); code != 0)
        return StorageFailure{code, kCreatePlace};
    return {};
}

StorageResult<DictionaryLookup> dictionaryExists(std::string_view name) {
    StorageResult<std::optional<std::string>> found = findDictionaryFile(name, kExistsPlace);
    if (!found.ok()) return found.failure();
    const std::optional<std::string>& hostName = found.value();
    return DictionaryLookup{{std::string(name), hostName ? *hostName : newDictionaryFileName(name)},
                            hostName.has_value()};
}

}  // namespace zapamix
