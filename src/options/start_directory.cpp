#include "options/start_directory.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

#include "options/option_value.h"
#include "text/codepage852.h"

namespace zapamix {

namespace {

constexpr std::string_view kShortOption = "-C";
constexpr std::string_view kLongOption = "--directory";

bool enter(const std::string& dir, std::string_view from, std::string& error) {
    if (chdir(dir.c_str()) == 0) return true;
    error = "cannot enter the directory '" + escapeControlBytes(dir) + "'";
    if (!from.empty()) error += " (" + std::string(from) + ")";
    error += ": ";
    error += std::strerror(errno);
    return false;
}

}  // namespace

bool takeDirectoryOptions(std::vector<std::string>& args, std::vector<std::string>& directories,
                          std::string& error) {
    std::vector<std::string> rest;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        if (arg == "--") {
            rest.insert(rest.end(), args.begin() + static_cast<std::ptrdiff_t>(i), args.end());
            break;
        }
        std::string dir;
        OptionValue found = readOptionValue(args, i, kShortOption, dir);
        if (found == OptionValue::other) found = readOptionValue(args, i, kLongOption, dir);
        if (found == OptionValue::missing) {
            error = std::string(arg) + " needs a DIR";
            return false;
        }
        if (found == OptionValue::taken) {
            directories.push_back(std::move(dir));
        } else {
            rest.push_back(args[i]);
        }
    }
    args = std::move(rest);
    return true;
}

bool enterStartDirectory(const std::vector<std::string>& directories, const char* fromEnvironment,
                         std::string& error) {
    for (const std::string& dir : directories)
        if (!enter(dir, {}, error)) return false;
    // A variable set to nothing chooses nothing, so it can be switched off
    // for one command.
    if (directories.empty() && fromEnvironment != nullptr && *fromEnvironment != '\0')
        return enter(fromEnvironment, kStartDirectoryVariable, error);
    return true;
}

}  // namespace zapamix
