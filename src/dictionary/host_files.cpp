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

// A search of the current directory. A failure to open or read it ends
// the search, and failure() tells it.
class DirectorySearch {
public:
    DirectorySearch() {
        if (searchFault.countdown > 0 && --searchFault.countdown == 0) {
            error_ = searchFault.error;
            return;
        }
        dir_.reset(opendir("."));
        if (!dir_) error_ = errno;
    }

    // The next entry, nullptr at the end and after a failure.
    dirent* next() {
        if (!dir_ || error_ != 0) return nullptr;
        errno = 0;
        dirent* entry = readdir(dir_.get());
        if (!entry && errno != 0) error_ = errno;
        return entry;
    }

    bool failed() const { return error_ != 0; }
    StorageFailure failure(std::string_view place) const {
        return {dosErrorFromErrno(error_, FileAccess::reading), place};
    }

private:
    DirectoryStream dir_;
    int error_ = 0;
};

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

bool isDictionaryName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    for (char c : name) {
        auto b = static_cast<std::uint8_t>(c);
        if (b < 0x20 || isRefusedFileNameChar(b)) return false;
    }
    return true;
}

bool hasDictionaryExtension(std::string_view hostName) {
    return hostName.size() > kExtension.size() &&
           sameAsciiLetters(hostName.substr(hostName.size() - kExtension.size()), kExtension);
}

StorageResult<std::optional<std::string>> findDictionaryFile(std::string_view name, std::string_view place) {
    using Found = std::optional<std::string>;
    // The upper case name wins over every other, so one look settles it
    // whatever the size of the directory; only without it the search runs.
    const std::string wanted = cp852ToUpper(name);
    std::string exact = typedFileName(wanted);
    if (isRegularFile(exact)) return Found(std::move(exact));

    DirectorySearch search;
    CaseChoice choice;
    while (dirent* entry = search.next()) {
        std::string hostName = entry->d_name;
        auto base = dictionaryBaseName(hostName);
        if (!base || cp852ToUpper(*base) != wanted || !isRegularFile(hostName)) continue;
        offer(choice, wanted, std::move(hostName));
    }
    if (search.failed()) return search.failure(place);
    if (choice.hostName.empty()) return Found();
    return Found(std::move(choice.hostName));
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

StorageResult<std::vector<DictionaryFile>> listDictionaryFiles() {
    std::map<std::string, CaseChoice> choices;
    DirectorySearch search;
    while (dirent* entry = search.next()) {
        std::string hostName = entry->d_name;
        auto base = dictionaryBaseName(hostName);
        if (!base || !isDictionaryName(*base)) continue;
        // The directory entry tells regular files apart; only links and
        // file systems that do not say need a stat.
        const bool regular = entry->d_type == DT_REG ||
                             ((entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) && isRegularFile(hostName));
        if (!regular) continue;
        std::string name = cp852ToUpper(*base);
        offer(choices[name], name, std::move(hostName));
    }
    if (search.failed()) return search.failure(kListPlace);
    std::vector<DictionaryFile> files;
    files.reserve(choices.size());
    for (auto& [name, choice] : choices) files.push_back({name, std::move(choice.hostName)});
    return files;
}

void deleteDictionaryFile(const DictionaryFile& file) {
    // DOS does not delete a read-only file.
    struct stat st {};
    if (stat(file.hostName.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0) return;
    unlink(file.hostName.c_str());
}

void failDirectorySearch(int nth, int error) { searchFault = {nth, error}; }

}  // namespace zapamix
