// The programs' version, and what both print for --version.
#pragma once

#include <string>
#include <string_view>

// ZAPAMIX_VERSION, the version as a string literal, is CMake's
// PROJECT_VERSION, defined for everything built on this library.
#ifndef ZAPAMIX_VERSION
#error "ZAPAMIX_VERSION comes from the build"
#endif

namespace zapamix {

// "PROGRAM VERSION", then the copyright and licence line, each line ended.
std::string versionText(std::string_view program);

}  // namespace zapamix
