#include "tools/tsv/tsv_directories.h"

#include <cstring>

#include "dictionary/dictionary_directory.h"
#include "dictionary/host_files.h"
#include "text/codepage852.h"
#include "tools/tsv/tsv_reports.h"

namespace zapamix {

bool enterDirectory(bool create, std::ostream& err) {
    const int error = enterDictionaryDirectory(create);
    if (error == 0) return true;
    err << kProgram << "cannot enter the directory " << kDictionaryDirectory << " here: " << std::strerror(error) << '\n';
    return false;
}

std::string dictionaryName(std::string_view utf8) {
    std::string name = utf8ToCp852(utf8);
    if (cp852ToUtf8(name) != utf8 || !isDictionaryName(name)) return {};
    return name;
}

}  // namespace zapamix
