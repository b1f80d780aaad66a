// Dictionary names on the host. Inside the program a name is code page 852;
// on disk its file is the UTF-8 name followed by ".dik". Names match without
// regard to case, as on DOS. Of several files whose names differ only in
// case one stands for the name everywhere (listing, reading, writing,
// deleting): the one named in upper case exactly, else the first in byte
// order; the others are left alone.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/storage_result.h"

namespace zapamix {

inline constexpr std::size_t kMaxNameLength = 8;

// The characters a file name may not hold: the name field refuses them, so
// no dictionary name holds them.
inline constexpr std::string_view kFileNameForbidden = " \"*,./:;<>?|";

// True for the characters that may not appear in a file name.
bool isRefusedFileNameChar(std::uint8_t c);

inline constexpr std::string_view kFindPlace = "findDictionaryFile";

// True for a name that can be a listed dictionary: 1 to 8 characters, no
// control byte and none of the refused characters.
bool isDictionaryName(std::string_view name);

// True for a host file name that ends in the dictionary files' extension, in
// any case, with at least one character before it.
bool hasDictionaryExtension(std::string_view hostName);

// The host file name of an existing dictionary file (a regular file whose
// name matches name + ".dik" in any case), if there is one. The directory is
// searched only when no file is named in upper case exactly. A directory
// search that fails is a failure at place, never "no such file".
StorageResult<std::optional<std::string>> findDictionaryFile(std::string_view name,
                                                             std::string_view place = kFindPlace);

// The host file name of a dictionary that has no file yet: the name as typed.
std::string newDictionaryFileName(std::string_view name);

// The path of a regular file (or a link to one) in directory whose name
// matches name without regard to ASCII letter case, if there is one: the
// bare host name for ".", else directory + "/" + the host name. Of several
// such files the one named exactly as given wins.
std::optional<std::string> findFileAnyCase(const std::string& directory, std::string_view name);

// A dictionary file as a directory search finds it.
struct DictionaryFile {
    std::string name;      // upper case, code page 852, without extension
    std::string hostName;  // the file's own name on disk
};

// Every dictionary of the current directory, one file per name, in the
// order of the names. A failed search is a failure at the chooser.
StorageResult<std::vector<DictionaryFile>> listDictionaryFiles();

// Deletes the one file of the dictionary; silent when it cannot.
void deleteDictionaryFile(const DictionaryFile& file);

// Fault seam for tests: the nth directory search from now (1 = the next one)
// fails with error; 0 clears it. The program itself never sets it.
void failDirectorySearch(int nth, int error);

}  // namespace zapamix
