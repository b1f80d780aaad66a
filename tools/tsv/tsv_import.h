// zapamix-tsv import: a word list written as a dictionary, or as several.
#pragma once

#include <istream>
#include <ostream>

#include "tools/tsv/tsv_options.h"

namespace zapamix {

// Reads the word list FILE and writes it as the dictionary NAME in the
// dictionary directory (options.words: import FILE NAME), in parts where
// --split asks; returns the exit status. The dictionary directory may be
// current after it.
int importList(const Options& options, std::istream& in, std::ostream& err);

}  // namespace zapamix
