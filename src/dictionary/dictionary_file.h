// Reading and writing .dik files. A dictionary name is a code page 852 text
// without the extension; the file lives in the current directory.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/file_identity.h"
#include "dictionary/file_replacement.h"
#include "dictionary/host_files.h"
#include "dictionary/records.h"

namespace zapamix {

// Fills dict from the file of the dictionary; a failure is a runtime error.
void loadDictionary(std::string_view name, Dictionary<WordEntry>& dict);
void loadDictionary(std::string_view name, Dictionary<LearnEntry>& dict);
// The same from file; a file without a host name yet is looked up by its
// name first and receives it. identity receives what the file was when it
// was opened.
void loadDictionary(DictionaryFile& file, Dictionary<WordEntry>& dict, FileIdentity& identity);
void loadDictionary(DictionaryFile& file, Dictionary<WordEntry>& dict);
void loadDictionary(DictionaryFile& file, Dictionary<LearnEntry>& dict);

// The first line of the file (at most 255 characters), for display: a file
// that cannot be opened or read gives an empty description, and nothing
// ends. (Loading the same file for work still fails loudly.)
std::string readDescription(std::string_view name);
// The same for a file a directory search found, without searching again.
std::string readDescription(const DictionaryFile& file);

// Replaces the file atomically with the description and every entry that has
// a word and a meaning 1.
void saveDictionary(std::string_view name, const Dictionary<WordEntry>& dict);
// The same, but a failure to write does not end the program: the answer is 0
// when the file was replaced, else the DOS error code, and the old file
// stays whole.
int trySaveDictionary(std::string_view name, const Dictionary<WordEntry>& dict);
// The same for the file dictionaryExists named, without searching again;
// with refuse, only while the file (past its links) is still what identity
// says, else kChangedOnDisk, and found (if given) receives what it was
// then. Once the new file stands, identity is the new file's.
int trySaveDictionary(const DictionaryFile& file, const Dictionary<WordEntry>& dict, FileIdentity& identity,
                      IfChanged ifChanged, FileIdentity* found = nullptr);

// The same reading and writing on the bytes of a whole file in memory, with
// no file touched: what loadDictionary reads from those bytes, and what
// saveDictionary writes.
void loadDictionaryFromBytes(std::string_view bytes, Dictionary<WordEntry>& dict);
void loadDictionaryFromBytes(std::string_view bytes, Dictionary<LearnEntry>& dict);
std::string dictionaryBytes(const Dictionary<WordEntry>& dict);

// Creates (or replaces) the file with the description line alone.
void createDictionary(std::string_view name, std::string_view description);
// The same for the file dictionaryExists named, without searching again.
void createDictionary(const DictionaryFile& file, std::string_view description);

// 1 when a regular file of the dictionary exists, whatever the case of its name.
std::uint8_t dictionaryExists(std::string_view name);
// The same, and file receives the file that writing the dictionary would
// replace (or create), so that a question asked about that file and the
// writing after it act on the same file.
std::uint8_t dictionaryExists(std::string_view name, DictionaryFile& file);

}  // namespace zapamix
