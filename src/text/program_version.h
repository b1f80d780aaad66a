// What both programs print for --version.
#pragma once

#include <string>
#include <string_view>

namespace zapamix {

// "PROGRAM VERSION", then the copyright and licence line, each line ended.
std::string versionText(std::string_view program);

}  // namespace zapamix
