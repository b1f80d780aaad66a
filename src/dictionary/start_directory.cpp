#include "dictionary/start_directory.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string_view>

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
        if (arg == kShortOption || arg == kLongOption) {
            if (i + 1 == args.size()) {
                error = std::string(arg) + " needs a DIR";
                return false;
            }
            directories.push_back(args[++i]);
        } else if (arg.starts_with(kShortOption) && arg.size() > kShortOption.size()) {
            directories.emplace_back(arg.substr(kShortOption.size()));
        } else if (arg.starts_with(kLongOption) && arg.size() > kLongOption.size() &&
                   arg[kLongOption.size()] == '=') {
            directories.emplace_back(arg.substr(kLongOption.size() + 1));
        } else {
            rest.push_back(args[i]);
        }
    }
    args = std::move(rest);
    return true;
}

bool enterStartDirectory(const std::vector<std::string>& directories, const char* fromEnvironment,
                         std::string& error) {
    // "/a" and then "b" end in /a/b. A failure at "b" leaves the process in /a.
    for (const std::string& dir : directories)
        if (!enter(dir, {}, error)) return false;
    // A variable set to nothing chooses nothing, so it can be switched off
    // for one command.
    if (directories.empty() && fromEnvironment != nullptr && *fromEnvironment != '\0')
        return enter(fromEnvironment, kStartDirectoryVariable, error);
    return true;
}

}  // namespace zapamix
