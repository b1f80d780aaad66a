// The directory the programs start in: the one -C DIR names, else the one
// ZAPAMIX_DIR names, else the current one. Both programs enter it before
// anything else, so that the rest behaves as if started there.
#pragma once

#include <string>
#include <vector>

namespace zapamix {

inline constexpr const char* kStartDirectoryVariable = "ZAPAMIX_DIR";

// Takes every -C DIR, -CDIR, --directory=DIR and --directory DIR out of args
// (up to a "--"), their DIRs into directories in order. False, with a
// message in error, for one without its DIR.
bool takeDirectoryOptions(std::vector<std::string>& args, std::vector<std::string>& directories,
                          std::string& error);

// Enters each of directories in turn, a relative one from the one before
// (as make -C and git -C do); without any, the one fromEnvironment names
// (the value of ZAPAMIX_DIR; null or empty leaves the current directory).
// False, with a one-line message in error, when one cannot be entered.
bool enterStartDirectory(const std::vector<std::string>& directories, const char* fromEnvironment,
                         std::string& error);

}  // namespace zapamix
