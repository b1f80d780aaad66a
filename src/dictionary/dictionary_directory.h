// The directory that holds the dictionaries, below the directory the program
// starts in, and the limits of what it holds.
#pragma once

#include <cstddef>
#include <string_view>

namespace zapamix {

inline constexpr std::string_view kDictionaryDirectory = "slowniki";
// The most dictionary names the chooser lists.
inline constexpr std::size_t kMaxDictionaries = 250;
inline constexpr std::size_t kMaxDescriptionLength = 40;

// Makes the dictionary directory the current directory: the one of that name
// in any letter case (DOS found "SLOWNIKI" so, and a directory brought over
// from DOS must not be left aside for a new one), else, when create is set, a
// new one. Entering it removes the temporaries of saves that were killed.
// 0 when it is entered, else the errno of the step that failed.
int enterDictionaryDirectory(bool create);

}  // namespace zapamix
