// The temporaries a replacement writes beside a dictionary file. Each one
// carries its process in its name, so that one left behind by a killed
// process can be told from a save that is still running.
#pragma once

#include <random>
#include <string>
#include <string_view>

namespace zapamix {

// A name for a temporary of the file base in directory ("" for the current
// one, else ending in "/"): "." base "." process id "." and six letters or
// digits.
std::string temporaryFileName(std::string_view directory, std::string_view base, std::minstd_rand& random);

// The same as a mkostemp pattern: the six letters are "XXXXXX".
std::string temporaryFilePattern(std::string_view directory, std::string_view base);

// Removes, silently, the current directory's temporaries of dictionary
// files whose process is gone and that were last written a while ago, so
// that a save running on another machine that shares the directory keeps
// its file. For the start of a program, before it saves anything itself.
void removeAbandonedTemporaries();

}  // namespace zapamix
