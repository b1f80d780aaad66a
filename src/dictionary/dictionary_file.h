// Reading and writing .dik files. A dictionary name is a code page 852 text
// without the extension; the file lives in the current directory.
#pragma once

#include <string>
#include <string_view>

#include "dictionary/file_identity.h"
#include "dictionary/file_replacement.h"
#include "dictionary/host_files.h"
#include "dictionary/records.h"
#include "dictionary/storage_result.h"

namespace zapamix {

// Fills dict from the file; answers what the file was when it was opened.
StorageResult<FileIdentity> loadDictionary(const DictionaryFile& file, Dictionary<WordEntry>& dict);
StorageResult<FileIdentity> loadDictionary(const DictionaryFile& file, Dictionary<LearnEntry>& dict);

// The first line of the file (at most 255 characters), for display: a file
// that cannot be opened or read gives an empty description. (Loading the
// same file for work still fails.)
std::string readDescription(const DictionaryFile& file);

// Replaces the file atomically with the description and every entry that
// has a word and a meaning 1: 0 when it was replaced, else the DOS error
// code, and the old file stays whole. With refuse, only while the file
// (past its links) is still what identity says, else kChangedOnDisk, and
// found (if given) receives what it was then. Once the new file stands,
// identity is the new file's.
int trySaveDictionary(const DictionaryFile& file, const Dictionary<WordEntry>& dict, FileIdentity& identity,
                      IfChanged ifChanged, FileIdentity* found = nullptr);

// The same reading and writing on the bytes of a whole file in memory, with
// no file touched: what loadDictionary reads from those bytes, and what
// trySaveDictionary writes.
void loadDictionaryFromBytes(std::string_view bytes, Dictionary<WordEntry>& dict);
void loadDictionaryFromBytes(std::string_view bytes, Dictionary<LearnEntry>& dict);
std::string dictionaryBytes(const Dictionary<WordEntry>& dict);

// Creates (or replaces) the file with the description line alone.
StorageResult<> createDictionary(const DictionaryFile& file, std::string_view description);

// The file that writing the dictionary of name would replace or create (a
// regular file whose name matches in any case, else one named as typed),
// so that a question asked about that file and the writing after it act on
// the same file.
struct DictionaryLookup {
    DictionaryFile file;
    bool exists = false;
};
StorageResult<DictionaryLookup> dictionaryExists(std::string_view name);

}  // namespace zapamix
