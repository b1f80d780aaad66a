// The directory the programs start in: the one -C DIR names, else the one
// ZAPAMIX_DIR names, else the current one. Both programs enter it before
// anything else, so that the rest behaves as if started there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zapamix {

inline constexpr const char* kStartDirectoryVariable = "ZAPAMIX_DIR";

// How an argument stands to an option that takes a value.
namespace optionValue {
inline constexpr std::uint8_t other = 0;    // not that option
inline constexpr std::uint8_t taken = 1;    // the option, with its value
inline constexpr std::uint8_t missing = 2;  // the option, last and without a value
}  // namespace optionValue

// Reads args[i] as the option name with its value: --name=VALUE or -nVALUE,
// or the name alone and the value in the next argument (i then moves onto
// it). The value goes into value.
std::uint8_t readOptionValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name,
                             std::string& value);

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
