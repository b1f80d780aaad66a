#include "tools/tsv/tsv_command.h"

#include <fcntl.h>

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "options/option_value.h"
#include "options/start_directory.h"
#include "program/program_version.h"
#include "tools/tsv/delimited_text.h"
#include "tools/tsv/text_encoding.h"
#include "tools/tsv/tsv_directories.h"
#include "tools/tsv/tsv_export.h"
#include "tools/tsv/tsv_import.h"
#include "tools/tsv/tsv_options.h"
#include "tools/tsv/tsv_reports.h"

namespace zapamix {

namespace {

constexpr std::string_view kSeparatorOption = "--separator";
constexpr std::string_view kEncodingOption = "--encoding";
constexpr std::string_view kStandAlone = "--help and --version stand alone";

// The options that answer without a command.
enum class Answer : std::uint8_t { none, help, version };

Answer answerOption(std::string_view arg) {
    if (arg == "--help" || arg == "-h") return Answer::help;
    if (arg == "--version" || arg == "-V") return Answer::version;
    return Answer::none;
}

constexpr std::string_view kUsage =
    "Usage: zapamix-tsv [-C DIR] [--cut] [--split] [--force] [--transliterate]\n"
    "                   [--separator=CHAR] [--encoding=NAME] [--header]\n"
    "                   import FILE NAME\n"
    "       zapamix-tsv [-C DIR] export NAME\n"
    "import writes the UTF-8 tab-separated word list FILE (- for standard input)\n"
    "as the dictionary slowniki/NAME.dik; export prints a dictionary in that form.\n"
    "  -C DIR   work in DIR, as if started there (without it: $ZAPAMIX_DIR)\n"
    "  --cut    cut texts that are too long instead of refusing the list\n"
    "  --split  write more than 100 entries as NAME1, NAME2, ..., each number as\n"
    "           wide as the last (NAME01 ... NAME12)\n"
    "  --force  replace an existing dictionary of that name\n"
    "  --transliterate     write characters code page 852 lacks as their\n"
    "                      nearest text in it (e for è, oe for œ)\n"
    "  --separator=CHAR    fields separated by CHAR (or tab, comma, semicolon,\n"
    "                      space, pipe, colon) instead of what the list says\n"
    "  --encoding=NAME     FILE is not UTF-8 but windows-1250, iso-8859-2, cp852\n"
    "                      or another encoding that iconv -l lists\n"
    "  --header            skip the first row (after any # headers): it holds\n"
    "                      the columns' names, as a spreadsheet's first row does\n"
    "Exit status: 0 done, 1 a problem in the input, 2 a wrong command line.\n"
    "See man zapamix-tsv.\n";

// How an argument stands to the options that take a value.
enum class ValueOption : std::uint8_t { none, read, refused };

ValueOption refused(std::ostream& err, std::string_view why) {
    wrongCommandLine(err, why);
    return ValueOption::refused;
}

// Reads args[i] into options when it is --separator CHAR or --encoding NAME,
// the value after "=" or in the next argument, as both programs read their
// options' values. A value missing or wrong is refused, saying why.
ValueOption readValueOption(const std::vector<std::string>& args, std::size_t& i, Options& options,
                            std::ostream& err) {
    std::string value;
    const OptionValue separator = readOptionValue(args, i, kSeparatorOption, value);
    if (separator == OptionValue::missing) return refused(err, "--separator needs a CHAR");
    if (separator == OptionValue::taken) {
        const auto c = separatorFromValue(value);
        if (!c)
            return refused(err, "--separator takes one ASCII character but the double quote, or tab, comma, "
                                "semicolon, space, pipe or colon");
        options.separator = *c;
        return ValueOption::read;
    }
    const OptionValue encoding = readOptionValue(args, i, kEncodingOption, value);
    if (encoding == OptionValue::missing) return refused(err, "--encoding needs a NAME");
    if (encoding == OptionValue::other) return ValueOption::none;
    options.encoding = encodingNamed(value);
    if (!options.encoding)
        return refused(err, "unknown encoding '" + shown(value) +
                                "': --encoding takes utf-8, windows-1250, iso-8859-2, cp852 or another encoding "
                                "that iconv -l lists");
    return ValueOption::read;
}

int runCommand(const std::vector<std::string>& args, int fileDirectory, bool fileDirectoryFromOption,
               std::istream& in, std::ostream& out, std::ostream& err) {
    Options options;
    options.fileDirectory = fileDirectory;
    options.fileDirectoryFromOption = fileDirectoryFromOption;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const ValueOption value = optionsEnded ? ValueOption::none : readValueOption(args, i, options, err);
        if (value == ValueOption::refused) return kTsvWrongCommandLine;
        if (value == ValueOption::read) continue;
        if (optionsEnded || arg == "-" || arg.empty() || arg[0] != '-') {
            options.words.push_back(arg);
        } else if (arg == "--") {
            optionsEnded = true;
        } else if (arg == "--cut") {
            options.cut = true;
        } else if (arg == "--split") {
            options.split = true;
        } else if (arg == "--force") {
            options.force = true;
        } else if (arg == "--transliterate") {
            options.transliterate = true;
        } else if (arg == "--header") {
            options.header = true;
        } else if (const Answer answer = answerOption(arg); answer == Answer::help) {
            options.help = true;
        } else if (answer == Answer::version) {
            options.version = true;
        } else {
            return wrongCommandLine(err, "unknown option '" + shown(arg) + "'");
        }
    }
    if (options.help || options.version) {
        if (args.size() != 1) return wrongCommandLine(err, kStandAlone);
        if (options.help) {
            out << kUsage;
        } else {
            out << versionText("zapamix-tsv");
        }
        out << std::flush;
        return out ? kTsvDone : kTsvInputProblem;
    }
    if (options.words.empty()) return wrongCommandLine(err, "no command");
    const std::string& command = options.words[0];
    if (command == "import") {
        if (options.words.size() != 3) return wrongCommandLine(err, "import takes FILE and NAME");
        return importList(options, in, err);
    }
    if (command == "export") {
        if (options.words.size() != 2) return wrongCommandLine(err, "export takes NAME");
        if (options.cut || options.split || options.force || options.transliterate || options.separator != 0)
            return wrongCommandLine(err, "--cut, --split, --force, --transliterate and --separator belong to import");
        if (options.encoding || options.header)
            return wrongCommandLine(err, "--encoding and --header belong to import");
        return exportList(options, out, err);
    }
    return wrongCommandLine(err, "unknown command '" + shown(command) + "'");
}

}  // namespace

int runTsv(const std::vector<std::string>& args, std::istream& in, std::ostream& out, std::ostream& err,
           const char* startDirectoryVariable) {
    std::vector<std::string> rest = args;
    std::vector<std::string> directories;
    std::string error;
    if (!takeDirectoryOptions(rest, directories, error)) return wrongCommandLine(err, error);
    // --help and --version stand alone and need no directory.
    const bool answer = rest.size() == 1 && answerOption(rest[0]) != Answer::none;
    if (answer && !directories.empty()) return wrongCommandLine(err, kStandAlone);
    StartDirectory start;
    // A start that ZAPAMIX_DIR chose is set once in a profile, not typed: a
    // list named on the command line is still where it was typed (with -C,
    // as with git -C, it is in DIR).
    const bool typedIn = directories.empty() && startDirectoryVariable && *startDirectoryVariable;
    const int fileDirectory = typedIn && start.descriptor() >= 0 ? start.descriptor() : AT_FDCWD;
    if (!answer && !enterStartDirectory(directories, startDirectoryVariable, error)) {
        err << kProgram << error << '\n';
        return kTsvWrongCommandLine;
    }
    return runCommand(rest, fileDirectory, !directories.empty(), in, out, err);
}

}  // namespace zapamix
