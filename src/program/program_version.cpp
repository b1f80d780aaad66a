#include "program/program_version.h"

namespace zapamix {

std::string versionText(std::string_view program) {
    std::string text(program);
    text += " " ZAPAMIX_VERSION "\n";
    // The text itself is the package's copyright file, beside the README.
    text += "Copyright (c) The Zapamix developers. MIT (Expat) licence.\n";
    return text;
}

}  // namespace zapamix
