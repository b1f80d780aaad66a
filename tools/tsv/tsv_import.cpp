#include "tools/tsv/tsv_import.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_directory.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/file_replacement.h"
#include "dictionary/host_files.h"
#include "program/file_handles.h"
#include "text/codepage852.h"
#include "tools/tsv/text_encoding.h"
#include "tools/tsv/tsv_directories.h"
#include "tools/tsv/tsv_reports.h"
#include "tools/tsv/word_list.h"

namespace zapamix {

namespace {

constexpr std::size_t kMaxNotesShown = 20;

// Where a relative FILE was looked for, when -C moved it away from where
// the command was typed.
std::string lookedIn(const Options& options, const std::string& file) {
    if (!options.fileDirectoryFromOption || file.starts_with('/')) return {};
    std::error_code error;
    const std::filesystem::path here = std::filesystem::current_path(error);
    if (error) return {};
    return " (with -C, a relative FILE is read from " + shown(here.string()) + ")";
}

bool readInput(const Options& options, const std::string& file, std::istream& in, std::string& text,
               std::ostream& err) {
    if (file == "-") {
        text.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        if (in.bad()) {
            err << kProgram << "cannot read standard input\n";
            return false;
        }
        return true;
    }
    const FileDescriptor input(::openat(options.fileDirectory, file.c_str(), O_RDONLY | O_CLOEXEC));
    if (input.get() < 0) {
        const int error = errno;
        err << kProgram << "cannot read " << shown(file) << ": " << std::strerror(error) << lookedIn(options, file)
            << '\n';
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

std::string listName(const std::string& file) { return file == "-" ? "the standard input" : shown(file); }

// The list in UTF-8, decoded from the encoding --encoding names.
bool decodeInput(const Options& options, const std::string& file, std::string& text, std::ostream& err) {
    if (!options.encoding || options.encoding->iconvName.empty()) return true;
    Decoded decoded = decodeText(text, *options.encoding);
    if (decoded.fault != DecodeFault::none) {
        err << kProgram << encodingProblem(listName(file), text, *options.encoding, decoded) << '\n';
        return false;
    }
    text = std::move(decoded.utf8);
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

}  // namespace

int importList(const Options& options, std::istream& in, std::ostream& err) {
    const std::string& file = options.words[1];
    const std::string name = dictionaryName(options.words[2]);
    if (name.empty())
        return wrongCommandLine(err, "'" + shown(options.words[2]) +
                                         "' is no dictionary name (1 to 8 characters, none of "
                                         "space \" * , . / : ; < > ? |)");
    std::string text;
    if (!readInput(options, file, in, text, err)) return kTsvInputProblem;
    if (!decodeInput(options, file, text, err)) return problem(err, "nothing written");

    WordList list;
    parseWordList(text, ReadOptions{options.cut, options.transliterate, options.separator, options.header}, list);
    // One message for the file, not one for each of its lines.
    if (list.notUtf8) {
        err << kProgram << encodingProblem(listName(file), text, utf8Encoding(), decodeText(text, utf8Encoding()))
            << '\n';
        return problem(err, "nothing written");
    }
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

    if (!enterDirectory(true, err)) return kTsvInputProblem;
    return writeParts(options, list, parts, err);
}

namespace {

constexpr std::string_view kSavePlace = "saveDictionary";

std::string shownPart(const Part& part) {
    return std::string(kDictionaryDirectory) + '/' + cp852ToUtf8(part.name) + ".dik";
}

StorageFailure saveFailure(int dosCode) { return {dosCode, kSavePlace}; }

int searchFailed(std::ostream& err, const StorageFailure& failure) {
    return failed(err, "searching the directory " + std::string(kDictionaryDirectory), failure);
}

std::string refusalText(const ReplacementOutcome& outcome) {
    if (outcome.refusal == Refusal::busy) return "another program kept its directory locked; try again";
    std::ostringstream why;
    const std::string link =
        outcome.link.front() == '/' ? outcome.link : std::string(kDictionaryDirectory) + '/' + outcome.link;
    why << "the link " << shown(link) << " is not followed: it belongs to user " << outcome.linkOwner
        << " in a directory anyone may write (mode " << std::oct << outcome.directoryMode
        << "), where only your own links and those of the directory's owner are followed";
    return why.str();
}

// What stopped the writing, and what it left: before the first rename,
// every old dictionary as it was.
int reportFailure(std::ostream& err, const std::vector<Part>& parts, const ReplacementOutcome& outcome) {
    const bool several = parts.size() > 1;
    std::string left;
    if (several && outcome.renamed == 0) left = "; nothing written, no dictionary changed";
    if (several && outcome.renamed > 0) left = "; it and the parts after it were not written";
    const std::string shownName = shownPart(parts[outcome.failed]);
    if (outcome.code == kChangedOnDisk)
        return problem(err, shownName + " changed while the import ran; " +
                                (left.empty() ? "it was not written" : left.substr(2)));
    if (outcome.renamed == parts.size())
        return failed(err, "syncing the directory " + std::string(kDictionaryDirectory), saveFailure(outcome.code));
    if (outcome.refusal != Refusal::none) return problem(err, "writing " + shownName + ": " + refusalText(outcome) + left);
    return failed(err, "writing " + shownName, saveFailure(outcome.code), left);
}

// In the dictionary directory: the checks that need it, then the files,
// all of them complete before the first takes its place.
int writeParts(const Options& options, const WordList& list, std::vector<Part>& parts, std::ostream& err) {
    std::size_t added = 0;
    bool exists = false;
    for (Part& part : parts) {
        const StorageResult<DictionaryLookup> found = dictionaryExists(part.name);
        if (!found.ok()) return searchFailed(err, found.failure());
        part.file = found.value().file;
        part.onDisk = fileIdentity(part.file.hostName);
        if (!found.value().exists) {
            ++added;
        } else if (!options.force) {
            err << kProgram << "the dictionary " << cp852ToUtf8(part.name) << " exists (" << kDictionaryDirectory << '/'
                << shown(part.file.hostName) << "); --force replaces it\n";
            exists = true;
        }
    }
    if (exists) return problem(err, "nothing written");
    // Past 250 dictionaries the program's list refuses to open at all.
    const StorageResult<std::vector<DictionaryFile>> listing = listDictionaryFiles();
    if (!listing.ok()) return searchFailed(err, listing.failure());
    const std::size_t listed = listing.value().size();
    if (listed + added > kMaxDictionaries)
        return problem(err, std::string(kDictionaryDirectory) + " would hold " + std::to_string(listed + added) +
                                " dictionaries, more than the " + std::to_string(kMaxDictionaries) +
                                " the program lists; nothing written");

    std::vector<FileReplacement> files;
    for (const Part& part : parts) {
        Dictionary<WordEntry> dict;
        dictionaryOf(list, part.first, part.count, dict);
        // Whatever changed the file since it was looked at, say another
        // program's save, is not overwritten unasked.
        files.push_back({part.file.hostName, dictionaryBytes(dict), IfChanged::refuse, part.onDisk, {}});
    }
    const ReplacementOutcome outcome = replaceFiles(files);
    for (std::size_t i = 0; i < outcome.renamed; ++i)
        err << kProgram << "wrote " << kDictionaryDirectory << '/' << shown(parts[i].file.hostName) << ", "
            << parts[i].count << (parts[i].count == 1 ? " entry\n" : " entries\n");
    if (outcome.code == 0) return kTsvDone;
    return reportFailure(err, parts, outcome);
}

}  // namespace

}  // namespace zapamix
