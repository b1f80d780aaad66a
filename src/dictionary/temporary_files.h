// The temporaries a replacement writes beside a file. Each one carries this
// program's mark and its process in its name, so that it cannot be taken
// for a user's own file, and one left behind by a killed process can be
// told from a save that is still running.
#pragma once

#include <random>
#include <string>
#include <string_view>

namespace zapamix {

// A name for a temporary of the file base in directory ("" for the current
// one, else ending in "/"): "." base ".zapamix-tmp." process id "." and six
// letters or digits.
std::string temporaryFileName(std::string_view directory, std::string_view base, std::minstd_rand& random);

// The same as a mkostemp pattern: the six letters are "XXXXXX".
std::string temporaryFilePattern(std::string_view directory, std::string_view base);

// Removes, silently, the current directory's temporaries of dictionary
// files that are this user's own regular files, whose process is gone and
// that were last written a while ago, so that a save running on another
// machine that shares the directory keeps its file. For the start of a
// program, before it saves anything itself.
void removeAbandonedTemporaries();

// The same in directory ("" or ending in "/") for the temporaries of the
// file base alone: a file reached through a link lies where no start looks.
void removeAbandonedTemporaries(const std::string& directory, std::string_view base);

}  // namespace zapamix
