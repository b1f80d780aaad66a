// zapamix-tsv: word lists into and out of the dictionary directory.
#pragma once

#include <istream>
#include <ostream>
#include <string>
#include <vector>

#include "tools/tsv/tsv_reports.h"

namespace zapamix {

// Runs the command of args (the arguments after the program name) in the
// "slowniki" of the start directory (the one -C DIR names, else the one
// startDirectoryVariable names, the value of ZAPAMIX_DIR; else the current
// one), which import creates when it is missing; the current directory is
// the same again afterwards. in is the text of the file "-".
int runTsv(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           const char* startDirectoryVariable = nullptr);

}  // namespace zapamix
