// The bytes of a .dik file, built from its description and entries, so a
// test can write a dictionary or state what one must hold; and the file a
// dictionary name leads to.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "dictionary/host_files.h"

namespace zapamix::testing {

// The four texts of an entry, in code page 852.
struct DikEntry {
    std::string word;
    std::string meaning1;
    std::string meaning2;
    std::string meaning3;
};

// The description and the four texts of each entry, each ended by CR LF.
std::string dikBytes(std::string_view description, const std::vector<DikEntry>& entries);

// The file of the dictionary name in the current directory as the program
// looks it up before writing one: the existing file in any case of its
// name, else the name as typed.
DictionaryFile dictionaryFileOf(std::string_view name);

}  // namespace zapamix::testing
