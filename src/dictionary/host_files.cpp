#include "dictionary/host_files.h"

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>

#include "program/file_handles.h"
#include "program/program_end.h"
#include "text/codepage852.h"

namespace zapamix {

namespace {

constexpr std::string_view kExtension = ".dik";
constexpr std::string_view kListPlace = "chooseDictionary";

struct SearchFault {
    int countdown = 0;
    int error = 0;
};
SearchFault searchFault;

// Opens the current directory for a search; a failure is a runtime error.
DirectoryStream openSearch(std::string_view place) {
    if (searchFault.countdown > 0 && --searchFault.countdown == 0) runtimeErrorFromErrno(searchFault.error, FileAccess::reading, place);
    DirectoryStream dir(opendir("."));
    if (!dir) runtimeErrorFromErrno(errno, FileAccess::reading, place);
    return dir;
}

// The next entry of a search, nullptr at its end; a failure is a runtime error.
dirent* nextEntry(const DirectoryStream& dir, std::string_view place) {
    errno = 0;
    dirent* entry = readdir(dir.get());
    if (!entry && errno != 0) runtimeErrorFromErrno(errno, FileAccess::reading, place);
    return entry;
}

bool isRegularFile(const std::string& hostName) {
    struct stat st {};
    return stat(hostName.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The code page 852 base name of a host file named like a dictionary file,
// or nothing when the host name is not one. Only names that convert to the
// code page and back unchanged count, so every listed name leads back to
// exactly its file.
std::optional<std::string> dictionaryBaseName(std::string_view hostName) {
    if (!hasDictionaryExtension(hostName)) return std::nullopt;
    std::string_view base = hostName.substr(0, hostName.size() - kExtension.size());
    std::string name = utf8ToCp852(base);
    if (cp852ToUtf8(name) != base) return std::nullopt;
    return name;
}

bool couldBeDictionaryName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    for (char c : name) {
        auto b = static_cast<std::uint8_t>(c);
        if (b < 0x20 || isRefusedFileNameChar(b)) return false;
    }
    return true;
}

bool sameAsciiLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

std::string typedFileName(std::string_view name) {
    return cp852ToUtf8(name) + std::string(kExtension);
}

// Of the files whose names differ only in case, the one that stands for
// them all: the name in upper case exactly, else the first in byte order.
struct CaseChoice {
    std::string hostName;
    bool exact = false;
};

void offer(CaseChoice& choice, const std::string& upperName, std::string hostName) {
    if (choice.exact) return;
    if (hostName == typedFileName(upperName)) {
        choice = {std::move(hostName), true};
    } else if (choice.hostName.empty() || hostName < choice.hostName) {
        choice.hostName = std::move(hostName);
    }
}

}  // namespace

bool isRefusedFileNameChar(std::uint8_t c) {
    return kFileNameForbidden.find(static_cast<char>(c)) != std::string_view::npos;
}

bool isDictionaryName(std::string_view name) { return couldBeDictionaryName(name); }

bool hasDictionaryExtension(std::string_view hostName) {
    return hostName.size() > kExtension.size() &&
           sameAsciiLetters(hostName.substr(hostName.size() - kExtension.size()), kExtension);
}

std::optional<std::string> findDictionaryFile(std::string_view name, std::string_view place) {
    // The upper case name wins over every other, so one look settles it
    // whatever the size of the directory; only without it the search runs.
    const std::string wanted = cp852ToUpper(name);
    std::string exact = typedFileName(wanted);
    if (isRegularFile(exact)) return exact;

    DirectoryStream dir = openSearch(place);
    CaseChoice choice;
    while (dirent* entry = nextEntry(dir, place)) {
        std::string hostName = entry->d_name;
        auto base = dictionaryBaseName(hostName);
        if (!base || cp852ToUpper(*base) != wanted || !isRegularFile(hostName)) continue;
        offer(choice, wanted, std::move(hostName));
    }
    if (choice.hostName.empty()) return std::nullopt;
    return choice.hostName;
}

std::optional<std::string> findFileAnyCase(const std::string& directory, std::string_view name) {
    std::string prefix = directory == "." ? std::string() : directory;
    if (!prefix.empty() && prefix.back() != '/') prefix += '/';
    if (isRegularFile(prefix + std::string(name))) return prefix + std::string(name);

    DirectoryStream dir(opendir(directory.c_str()));
    if (!dir) return std::nullopt;
    while (dirent* entry = readdir(dir.get())) {
        std::string path = prefix + entry->d_name;
        if (sameAsciiLetters(entry->d_name, name) && isRegularFile(path)) return path;
    }
    return std::nullopt;
}

std::string newDictionaryFileName(std::string_view name) { return typedFileName(name); }

std::string dictionaryFileName(std::string_view name, std::string_view place) {
    return findDictionaryFile(name, place).value_or(typedFileName(name));
}

std::vector<DictionaryFile> listDictionaryFiles() {
    std::map<std::string, CaseChoice> choices;
    DirectoryStream dir = openSearch(kListPlace);
    while (dirent* entry = nextEntry(dir, kListPlace)) {
        std::string hostName = entry->d_name;
        auto base = dictionaryBaseName(hostName);
        if (!base || !couldBeDictionaryName(*base)) continue;
        // The directory entry tells regular files apart; only links and
        // file systems that do not say need a stat.
        const bool regular = entry->d_type == DT_REG ||
                             ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) && isRegularFile(hostName));
        if (!regular) continue;
        std::string name = cp852ToUpper(*base);
        offer(choices[name], name, std::move(hostName));
    }
    std::vector<DictionaryFile> files;
    files.reserve(choices.size());
    for (auto& [name, choice] : choices) files.push_back({name, std::move(choice.hostName)});
    return files;
}

void deleteDictionaryFile(std::string_view name) {
    // A wildcard would have made DOS refuse the name; never delete a group.
    if (name.find_first_of("*?") != std::string_view::npos) return;
    // Deleting is silent when it fails, and so is the search for the file.
    std::optional<std::string> hostName;
    try {
        hostName = findDictionaryFile(name);
    } catch (const ProgramEnd&) {
        return;
    }
    if (!hostName) return;
    deleteDictionaryFile(DictionaryFile{std::string(name), *hostName});
}

void deleteDictionaryFile(const DictionaryFile& file) {
    // DOS does not delete a read-only file.
    struct stat st {};
    if (stat(file.hostName.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0) return;
    unlink(file.hostName.c_str());
}

void failDirectorySearch(int nth, int error) { searchFault = {nth, error}; }

}  // namespace zapamix
