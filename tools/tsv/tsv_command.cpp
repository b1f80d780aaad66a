#include "tools/tsv/tsv_command.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <string_view>

#include "dictionary/dictionary_directory.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/host_files.h"
#include "dictionary/start_directory.h"
#include "dictionary/temporary_files.h"
#include "text/codepage852.h"
#include "text/file_handles.h"
#include "text/program_end.h"
#include "text/program_version.h"
#include "tools/tsv/delimited_text.h"
#include "tools/tsv/tsv_directories.h"
#include "tools/tsv/tsv_options.h"
#include "tools/tsv/tsv_reports.h"
#include "tools/tsv/word_list.h"

namespace zapamix {

namespace {

constexpr std::size_t kMaxNotesShown = 20;
constexpr std::string_view kSeparatorOption = "--separator=";

constexpr std::string_view kUsage =
    "Usage: zapamix-tsv [-C DIR] [--cut] [--split] [--force] [--transliterate]\n"
    "                   [--separator=CHAR] import FILE NAME\n"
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
    "Exit status: 0 done, 1 a problem in the input, 2 a wrong command line.\n"
    "See man zapamix-tsv.\n";

bool readInput(const std::string& file, int directory, std::istream& in, std::string& text, std::ostream& err) {
    if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            err << kProgram << "cannot read standard input\n";
            return false;
        }
        return true;
    }
    const FileDescriptor input(::openat(directory, file.c_str(), O_RDONLY | O_CLOEXEC));
    if (input.get() < 0) {
        err << kProgram << "cannot read " << shown(file) << ": " << std::strerror(errno) << '\n';
        return false;
    }
    std::array<char, 65536> buffer{};
    while (true) {
        ssize_t got = ::read(input.get(), buffer.data(), buffer.size());
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            err << kProgram << "cannot read " << shown(file) << ": " << std::strerror(errno) << '\n';
            return false;
        }
        if (got == 0) break;
        text.append(buffer.data(), static_cast<std::size_t>(got));
    }
    return true;
}

void printNotes(std::ostream& err, std::string_view file, const std::vector<LineNote>& notes) {
    std::size_t shownNotes = 0;
    for (const LineNote& note : notes) {
        if (shownNotes++ == kMaxNotesShown) {
            err << kProgram << "... and " << notes.size() - kMaxNotesShown << " more\n";
            return;
        }
        err << kProgram << shown(file) << ':' << note.line << ": " << note.text << '\n';
    }
}

struct Part {
    std::string name;  // code page 852
    std::size_t first = 0;
    std::size_t count = 0;
    DictionaryFile file{};   // the file it replaces or creates
    FileIdentity onDisk{};   // what that file was when looked at
};

int writeParts(const Options& options, const WordList& list, std::vector<Part>& parts, std::ostream& err);

// The number of a part, with as many leading zeros as the last one needs, so
// that the chooser's sorted list shows the parts in order.
std::string partNumber(std::size_t number, std::size_t count) {
    std::string text = std::to_string(number);
    return std::string(std::to_string(count).size() - text.size(), '0') + text;
}

int importList(const Options& options, std::istream& in, std::ostream& err) {
    const std::string& file = options.words[1];
    const std::string name = dictionaryName(options.words[2]);
    if (name.empty())
        return wrongCommandLine(err, "'" + shown(options.words[2]) +
                                         "' is no dictionary name (1 to 8 characters, none of "
                                         "space \" * , . / : ; < > ? |)");
    std::string text;
    if (!readInput(file, options.fileDirectory, in, text, err)) return kTsvInputProblem;

    WordList list;
    parseWordList(text, ReadOptions{options.cut, options.transliterate, options.separator}, list);
    // What the reading chose and what cutting shortened, in the order of the lines.
    std::vector<LineNote> remarks = list.notes;
    remarks.insert(remarks.end(), list.cuts.begin(), list.cuts.end());
    std::stable_sort(remarks.begin(), remarks.end(),
                     [](const LineNote& a, const LineNote& b) { return a.line < b.line; });
    printNotes(err, file, remarks);
    if (!list.errors.empty()) {
        printNotes(err, file, list.errors);
        return problem(err, "nothing written");
    }

    const std::size_t total = list.entries.size();
    std::vector<Part> parts;
    if (total <= static_cast<std::size_t>(kMaxEntries)) {
        parts.push_back({name, 0, total});
    } else if (!options.split) {
        err << kProgram << shown(file) << ':' << list.entries[kMaxEntries].line << ": entry " << kMaxEntries + 1
            << ": a dictionary holds at most " << kMaxEntries << " entries (--split writes several)\n";
        return problem(err, "nothing written");
    } else {
        const std::size_t count = (total + kMaxEntries - 1) / kMaxEntries;
        for (std::size_t k = 0; k < count; ++k) {
            std::string partName = name + partNumber(k + 1, count);
            if (!isDictionaryName(partName))
                return problem(err, "the name " + cp852ToUtf8(partName) + " would be longer than " +
                                        std::to_string(kMaxNameLength) +
                                        " characters: choose a shorter NAME; nothing written");
            const std::size_t first = k * kMaxEntries;
            parts.push_back({partName, first, std::min<std::size_t>(kMaxEntries, total - first)});
        }
    }

    StartDirectory start;
    if (!enterDirectory(true, err)) return kTsvInputProblem;
    try {
        return writeParts(options, list, parts, err);
    } catch (const ProgramEnd& end) {
        return failed(err, "searching the directory " + std::string(kDictionaryDirectory), end);
    }
}

// After a failed write, the parts written before it are on disk all the same.
void syncRenames() {
    try {
        syncDictionaryDirectory();
    } catch (const ProgramEnd&) {
        // The failure reported is the write's.
    }
}

// In the dictionary directory: the checks that need it, then the files.
int writeParts(const Options& options, const WordList& list, std::vector<Part>& parts, std::ostream& err) {
    std::size_t added = 0;
    bool exists = false;
    for (Part& part : parts) {
        const std::uint8_t found = dictionaryExists(part.name, part.file);
        part.onDisk = fileIdentity(part.file.hostName);
        if (found == 0) {
            ++added;
        } else if (!options.force) {
            err << kProgram << "the dictionary " << cp852ToUtf8(part.name) << " exists (" << kDictionaryDirectory << '/'
                << shown(part.file.hostName) << "); --force replaces it\n";
            exists = true;
        }
    }
    if (exists) return problem(err, "nothing written");
    // Past 250 dictionaries the program's list refuses to open at all.
    const std::size_t listed = listDictionaryFiles().size();
    if (listed + added > kMaxDictionaries)
        return problem(err, std::string(kDictionaryDirectory) + " would hold " + std::to_string(listed + added) +
                                " dictionaries, more than the " + std::to_string(kMaxDictionaries) +
                                " the program lists; nothing written");

    for (const Part& part : parts) {
        Dictionary<WordEntry> dict;
        dict.description = list.description;
        for (std::size_t i = 0; i < part.count; ++i) {
            dict.entries[i + 1] = std::make_unique<WordEntry>(list.entries[part.first + i].entry);
            dict.entryCount = static_cast<std::uint8_t>(i + 1);
        }
        const std::string shownName = std::string(kDictionaryDirectory) + '/' + cp852ToUtf8(part.name) + ".dik";
        // Whatever changed the file since it was looked at, say another
        // program's save, is not overwritten unasked.
        try {
            if (saveDictionaryIfUnchanged(part.file, dict, part.onDisk, DirectorySync::byCaller) == 1) {
                syncRenames();
                return problem(err, shownName + " changed while the import ran; it was not written");
            }
        } catch (const ProgramEnd& end) {
            syncRenames();
            return failed(err, "writing " + shownName, end);
        }
        err << kProgram << "wrote " << kDictionaryDirectory << '/' << shown(part.file.hostName) << ", "
            << part.count << (part.count == 1 ? " entry\n" : " entries\n");
    }
    // One sync of the directory puts every part's rename on disk.
    try {
        syncDictionaryDirectory();
    } catch (const ProgramEnd& end) {
        return failed(err, "syncing the directory " + std::string(kDictionaryDirectory), end);
    }
    return kTsvDone;
}

int exportList(const Options& options, std::ostream& out, std::ostream& err) {
    const std::string name = dictionaryName(options.words[1]);
    if (name.empty()) return wrongCommandLine(err, "'" + shown(options.words[1]) + "' is no dictionary name");
    StartDirectory start;
    if (!enterDirectory(false, err)) return kTsvInputProblem;
    std::optional<std::string> host;
    try {
        host = findDictionaryFile(name);
    } catch (const ProgramEnd& end) {
        return failed(err, "searching the directory " + std::string(kDictionaryDirectory), end);
    }
    if (!host) return problem(err, "there is no dictionary " + options.words[1] + " in " + std::string(kDictionaryDirectory));
    Dictionary<WordEntry> dict;
    try {
        loadDictionary(name, dict);
    } catch (const ProgramEnd& end) {
        return failed(err, "reading " + std::string(kDictionaryDirectory) + '/' + shown(*host), end);
    }
    out << formatWordList(dict) << std::flush;
    if (!out) return problem(err, "cannot write standard output");
    return kTsvDone;
}

int runCommand(const std::vector<std::string>& args, int fileDirectory, std::istream& in, std::ostream& out,
               std::ostream& err) {
    Options options;
    options.fileDirectory = fileDirectory;
    bool optionsEnded = false;
    for (const std::string& arg : args) {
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
        } else if (arg.rfind(kSeparatorOption, 0) == 0) {
            const auto separator = separatorFromValue(std::string_view(arg).substr(kSeparatorOption.size()));
            if (!separator)
                return wrongCommandLine(err, "--separator takes one ASCII character but the double quote, or "
                                             "tab, comma, semicolon, space, pipe or colon");
            options.separator = *separator;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--version" || arg == "-V") {
            options.version = true;
        } else {
            return wrongCommandLine(err, "unknown option '" + shown(arg) + "'");
        }
    }
    if (options.help || options.version) {
        if (args.size() != 1) return wrongCommandLine(err, "--help and --version stand alone");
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
    const bool answer = rest.size() == 1 && (rest[0] == "--help" || rest[0] == "-h" || rest[0] == "--version" ||
                                             rest[0] == "-V");
    if (answer && !directories.empty()) return wrongCommandLine(err, "--help and --version stand alone");
    // A start that ZAPAMIX_DIR chose is set once in a profile, not typed: a
    // list named on the command line is still where it was typed (with -C,
    // as with git -C, it is in DIR).
    FileDescriptor typedIn;
    if (directories.empty() && startDirectoryVariable && *startDirectoryVariable)
        typedIn.reset(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    StartDirectory start;
    if (!answer && !enterStartDirectory(directories, startDirectoryVariable, error)) {
        err << kProgram << error << '\n';
        return kTsvWrongCommandLine;
    }
    return runCommand(rest, typedIn.get() >= 0 ? typedIn.get() : AT_FDCWD, in, out, err);
}

}  // namespace zapamix
