// zapamix-tsv export: a dictionary printed as a word list.
#pragma once

#include <ostream>

#include "tools/tsv/tsv_options.h"

namespace zapamix {

// Prints the dictionary NAME of the dictionary directory (options.words:
// export NAME) on out as a word list; returns the exit status. The
// dictionary directory may be current after it.
int exportList(const Options& options, std::ostream& out, std::ostream& err);

}  // namespace zapamix
