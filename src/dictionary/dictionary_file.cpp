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
constexpr std::string_view kSavePlace = "saveDictionary";
constexpr std::string_view kCreatePlace = "createDictionary";
constexpr std::string_view kExistsPlace = "dictionaryExists";
constexpr std::string_view kDescriptionPlace = "readDescription";

template <typename Entry>
void readEntries(LineReader& file, Dictionary<Entry>& dict) {
    for (auto& entry : dict.entries) entry.reset();
    dict.entryCount = 0;

    file.readLine(dict.description, kMaxText);
    while (!file.atEnd()) {
        if (dict.entryCount < kMaxEntries) {
            ++dict.entryCount;
            try {
                dict.entries[dict.entryCount] = std::make_unique<Entry>();
            } catch (const std::bad_alloc&) {
                runtimeError(dosError::outOfMemory, kLoadPlace);
            }
        }
        // Past 100 entries the last record is read into again. Every record
        // is made here, so a learning record starts as not learned.
        Entry& entry = *dict.entries[dict.entryCount];
        file.readLine(entry.word, kMaxEntryText);
        for (auto& meaning : entry.meanings) file.readLine(meaning, kMaxEntryText);
    }
}

template <typename Entry>
void loadEntries(const std::string& hostName, Dictionary<Entry>& dict, FileIdentity& identity) {
    LineReader file(hostName, kLoadPlace, OnFailure::endProgram);
    identity = file.identity();
    readEntries(file, dict);
    file.close();
}

template <typename Entry>
void loadEntries(std::string_view name, Dictionary<Entry>& dict) {
    FileIdentity identity;
    loadEntries(dictionaryFileName(name, kLoadPlace), dict, identity);
}

void appendLine(std::string& out, std::string_view text) {
    out += text;
    out += kLineEnd;
}

std::string dictionaryContents(const Dictionary<WordEntry>& dict) {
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

std::string descriptionFile(std::string_view description) {
    std::string contents;
    appendLine(contents, description);
    return contents;
}

}  // namespace

void loadDictionary(std::string_view name, Dictionary<WordEntry>& dict) {
    loadEntries(name, dict);
}

void loadDictionary(std::string_view name, Dictionary<LearnEntry>& dict) {
    loadEntries(name, dict);
}

void loadDictionary(DictionaryFile& file, Dictionary<WordEntry>& dict, FileIdentity& identity) {
    if (file.hostName.empty()) file.hostName = dictionaryFileName(file.name, kLoadPlace);
    loadEntries(file.hostName, dict, identity);
}

void loadDictionary(DictionaryFile& file, Dictionary<WordEntry>& dict) {
    FileIdentity identity;
    loadDictionary(file, dict, identity);
}

void loadDictionary(DictionaryFile& file, Dictionary<LearnEntry>& dict) {
    if (file.hostName.empty()) file.hostName = dictionaryFileName(file.name, kLoadPlace);
    FileIdentity identity;
    loadEntries(file.hostName, dict, identity);
}

std::string readDescription(std::string_view name) {
    return readDescription(DictionaryFile{std::string(name), dictionaryFileName(name, kDescriptionPlace)});
}

std::string readDescription(const DictionaryFile& file) {
    LineReader reader(file.hostName, kDescriptionPlace, OnFailure::stopReading);
    std::string description;
    reader.readLine(description, kMaxText);
    reader.close();
    if (reader.failed()) description.clear();
    return description;
}

void loadDictionaryFromBytes(std::string_view bytes, Dictionary<WordEntry>& dict) {
    LineReader file(bytes);
    readEntries(file, dict);
}

void loadDictionaryFromBytes(std::string_view bytes, Dictionary<LearnEntry>& dict) {
    LineReader file(bytes);
    readEntries(file, dict);
}

std::string dictionaryBytes(const Dictionary<WordEntry>& dict) { return dictionaryContents(dict); }

void saveDictionary(std::string_view name, const Dictionary<WordEntry>& dict) {
    replaceFile(dictionaryFileName(name, kSavePlace), dictionaryContents(dict), kSavePlace);
}

int trySaveDictionary(std::string_view name, const Dictionary<WordEntry>& dict) {
    return tryReplaceFile(dictionaryFileName(name, kSavePlace), dictionaryContents(dict));
}

int trySaveDictionary(const DictionaryFile& file, const Dictionary<WordEntry>& dict, FileIdentity& identity,
                      IfChanged ifChanged, FileIdentity* found) {
    return tryReplaceFile(file.hostName, dictionaryContents(dict), identity, ifChanged, found);
}

void createDictionary(std::string_view name, std::string_view description) {
    replaceFile(dictionaryFileName(name, kCreatePlace), descriptionFile(description), kCreatePlace);
}

void createDictionary(const DictionaryFile& file, std::string_view description) {
    replaceFile(file.hostName, descriptionFile(description), kCreatePlace);
}

std::uint8_t dictionaryExists(std::string_view name) {
    return findDictionaryFile(name, kExistsPlace) ? 1 : 0;
}

std::uint8_t dictionaryExists(std::string_view name, DictionaryFile& file) {
    const std::optional<std::string> found = findDictionaryFile(name, kExistsPlace);
    file = {std::string(name), found ? *found : newDictionaryFileName(name)};
    return found ? 1 : 0;
}

}  // namespace zapamix
