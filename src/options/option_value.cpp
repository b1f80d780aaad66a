#include "options/option_value.h"

namespace zapamix {

OptionValue readOptionValue(const std::vector<std::string>& args, std::size_t& i, std::string_view name,
                            std::string& value) {
    const std::string_view arg = args[i];
    if (arg == name) {
        if (i + 1 == args.size()) return OptionValue::missing;
        value = args[++i];
        return OptionValue::taken;
    }
    // A long option's value follows an "=", a short one's the option at once.
    const std::string_view joiner = name.starts_with("--") ? "=" : "";
    if (arg.size() > name.size() && arg.starts_with(name) && arg.substr(name.size()).starts_with(joiner)) {
        value = arg.substr(name.size() + joiner.size());
        return OptionValue::taken;
    }
    return OptionValue::other;
}

}  // namespace zapamix
