#include "shell/command_line.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "options/option_value.h"
#include "options/start_directory.h"
#include "program/program_version.h"
#include "text/codepage852.h"

namespace zapamix {

namespace {

constexpr std::string_view kColoursOption = "--colours";
constexpr std::string_view kMouseOption = "--mouse";

constexpr std::string_view kUsage =
    "Usage: zapamix [-C DIR] [--colours=WHEN] [--mouse=WHEN]\n"
    "       zapamix -h | --help | -V | --version\n"
    "A full-screen vocabulary trainer for terminals of at least 80x24, in Polish.\n"
    "Keys: F1, F2, F3 open the menus, arrows and Enter choose, Esc closes or leaves;\n"
    "      Ctrl+N new dictionary, Ctrl+O edit, Ctrl+U learn, Ctrl+L quit at once.\n"
    "Dictionaries are the NAME.dik files in the directory slowniki below the start\n"
    "directory, created on the first start. zapamix-tsv moves word lists in and out.\n"
    "  -C DIR, --directory=DIR  start in DIR (without it: $ZAPAMIX_DIR, else the\n"
    "                           current directory)\n"
    "  --colours=WHEN           auto (as the terminal offers), 256, 16, 8 or none\n"
    "  --mouse=WHEN             auto (where the terminal reports it), on or off\n"
    "See man zapamix.\n";


// An argument shown back to the user, none of its control bytes reaching
// the terminal.
std::string quoted(std::string_view arg) { return "'" + escapeControlBytes(arg) + "'"; }

// The flush comes before the test, so that output which fails only when it is really written, as
// on a full disk, gives 1 and not 0.
int answered(std::ostream& out, std::string_view text) {
    out << text << std::flush;
    return out ? 0 : 1;
}

}  // namespace

// what is written as it stands, so an argument put into it goes through quoted first.
int refuseCommandLine(std::ostream& err, std::string_view what) {
    err << "zapamix: " << what << "; see zapamix --help\n" << std::flush;
    return kWrongCommandLine;
}

int handleCommandLine(int argc, const char* const* argv, const char* startDirectoryVariable, std::ostream& out,
                      std::ostream& err, CommandLine& commandLine) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) return answered(out, kUsage);
    if (args.size() == 1 && (args[0] == "--version" || args[0] == "-V"))
        return answered(out, versionText("zapamix"));

    std::vector<std::string> directories;
    std::string error;
    if (!takeDirectoryOptions(args, directories, error)) return refuseCommandLine(err, error);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view arg = args[i];
        std::string when;
        const OptionValue colours = readOptionValue(args, i, kColoursOption, when);
        const OptionValue mouse =
            colours == OptionValue::other ? readOptionValue(args, i, kMouseOption, when) : OptionValue::other;
        if (colours == OptionValue::taken) {
            commandLine.colours = std::move(when);
        } else if (colours == OptionValue::missing) {
            return refuseCommandLine(err, "--colours needs a WHEN");
        } else if (mouse == OptionValue::taken) {
            commandLine.mouse = std::move(when);
        } else if (mouse == OptionValue::missing) {
            return refuseCommandLine(err, "--mouse needs a WHEN");
        } else if (arg == "--help" || arg == "-h" || arg == "--version" || arg == "-V") {
            return refuseCommandLine(err, quoted(arg) + " stands alone");
        } else {
            return refuseCommandLine(err, "unknown argument " + quoted(arg));
        }
    }
    // Before the terminal is touched, and before slowniki is looked for.
    if (!enterStartDirectory(directories, startDirectoryVariable, error)) {
        err << "zapamix: " << error << '\n' << std::flush;
        return kWrongCommandLine;
    }
    return kRunProgram;
}

}  // namespace zapamix
