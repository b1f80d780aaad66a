// Reading an option that takes a value, as both programs' command lines do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zapamix {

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

}  // namespace zapamix
