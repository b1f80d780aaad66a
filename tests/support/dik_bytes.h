// The bytes of a .dik file, built from its description and entries, so a
// test can write a dictionary or state what one must hold.
#pragma once

#include <string>
#include <string_view>
#include <vector>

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

}  // namespace zapamix::testing
