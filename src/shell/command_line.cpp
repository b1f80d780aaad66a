#include "shell/command_line.h"

#include <string>
#include <string_view>

#include "text/codepage852.h"

namespace zapamix {

namespace {

constexpr std::string_view kUsage =
    "Usage: zapamix [--help | --version]\n"
    "A full-screen vocabulary trainer for a terminal of at least 80x25 (texts in Polish).\n"
    "Keys: F1, F2, F3 open the menus, arrows and Enter choose, Esc closes or leaves;\n"
    "      Ctrl+N new dictionary, Ctrl+O edit, Ctrl+U learn, Ctrl+L quit at once.\n"
    "Dictionaries are the NAME.dik files in the directory slowniki below the current\n"
    "directory, created on the first start. zapamix-tsv moves word lists in and out.\n"
    "See man zapamix.\n";

constexpr std::string_view kLicence = "Copyright (c) The Zapamix developers. MIT licence, see LICENSE.\n";

// An argument shown back to the user, none of its control bytes reaching
// the terminal.
std::string quoted(std::string_view arg) { return "'" + escapeControlBytes(arg) + "'"; }

}  // namespace

int handleCommandLine(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
    if (argc <= 1) return kRunProgram;
    const std::string_view arg = argv[1];
    if (argc == 2 && arg == "--help") {
        out << kUsage << std::flush;
        return out ? 0 : 1;
    }
    if (argc == 2 && arg == "--version") {
        out << "zapamix " ZAPAMIX_VERSION "\n" << kLicence << std::flush;
        return out ? 0 : 1;
    }
    const std::string_view wrong = (arg == "--help" || arg == "--version") ? std::string_view(argv[2]) : arg;
    err << "zapamix: unknown argument " << quoted(wrong) << "; see zapamix --help\n" << std::flush;
    return 2;
}

}  // namespace zapamix
