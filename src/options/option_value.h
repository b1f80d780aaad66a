// Reading an option that takes a value, as both programs' command lines do.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace zapamix {

// How an argument stands to an option that takes a value.
enum class OptionValue : std::uint8_t {
    other,    // not that option
    taken,    // the option, with its value
    missing,  // the option, last and without a value
};

// Reads args[i] as the option name with its value: --name=VALUE or -nVALUE,
// or the name alone and the value in the next argument (i then moves onto
// it). The value goes into value.
OptionValue readOptionValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name,
                            std::string& value);

}  // namespace zapamix
