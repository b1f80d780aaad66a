#include "dictionary/temporary_files.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>
#include <functional>
#include <optional>

#include "dictionary/host_files.h"
#include "program/file_handles.h"

namespace zapamix {

namespace {

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kRandomLength = 6;
// No file a user makes by hand or by a backup tool is named so.
constexpr std::string_view kMark = ".zapamix-tmp.";
// Longer than any save takes between its last write and its rename.
constexpr std::time_t kAbandonedAfterSeconds = 10;

bool isLetterOrDigit(char c) { return kLetters.find(c) != std::string_view::npos; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct TemporaryName {
    std::string_view base;  // the file it was to replace
    pid_t owner = 0;        // the process that wrote it
};

// A name of exactly the temporaries' form, else nothing.
std::optional<TemporaryName> temporaryName(std::string_view name) {
    if (name.empty() || name.front() != '.') return std::nullopt;
    name.remove_prefix(1);
    if (name.size() < kRandomLength + 1) return std::nullopt;
    for (char c : name.substr(name.size() - kRandomLength))
        if (!isLetterOrDigit(c)) return std::nullopt;
    name.remove_suffix(kRandomLength);
    if (name.back() != '.') return std::nullopt;
    name.remove_suffix(1);
    const std::size_t mark = name.rfind(kMark);
    if (mark == std::string_view::npos || mark == 0) return std::nullopt;
    const std::string_view digits = name.substr(mark + kMark.size());
    if (digits.empty() || digits.size() > 10 || digits.front() == '0') return std::nullopt;
    long long pid = 0;
    for (char c : digits) {
        if (!isDigit(c)) return std::nullopt;
        pid = pid * 10 + (c - '0');
    }
    if (pid > INT_MAX) return std::nullopt;
    return TemporaryName{name.substr(0, mark), static_cast<pid_t>(pid)};
}

// At start this process saves nothing yet, so a temporary of its own number
// is from an earlier process that had it; later its own are young.
bool processIsGone(pid_t pid) { return pid == getpid() || (kill(pid, 0) != 0 && errno == ESRCH); }

void removeAbandoned(const std::string& directory, const std::function<bool(std::string_view)>& ofFile) {
    DirectoryStream dir(opendir(directory.empty() ? "." : directory.c_str()));
    if (!dir) return;
    const int fd = dirfd(dir.get());
    std::timespec now {};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0) return;
    while (const dirent* entry = readdir(dir.get())) {
        const std::optional<TemporaryName> name = temporaryName(entry->d_name);
        if (!name || !ofFile(name->base)) continue;
        struct stat st {};
        // Never a link, and never another user's file, whatever its name.
        if (fstatat(fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
            st.st_uid != geteuid())
            continue;
        // A clock ahead of ours on a shared disk makes a file look younger,
        // never older.
        if (now.tv_sec - st.st_mtim.tv_sec <= kAbandonedAfterSeconds) continue;
        if (processIsGone(name->owner)) unlinkat(fd, entry->d_name, 0);
    }
}

}  // namespace

std::string temporaryFilePattern(std::string_view directory, std::string_view base) {
    std::string name(directory);
    name += '.';
    name += base;
    name += kMark;
    name += std::to_string(getpid());
    name += '.';
    name += std::string(kRandomLength, 'X');
    return name;
}

std::string temporaryFileName(std::string_view directory, std::string_view base, std::minstd_rand& random) {
    std::string name = temporaryFilePattern(directory, base);
    std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
    for (std::size_t i = name.size() - kRandomLength; i < name.size(); ++i) name[i] = kLetters[pick(random)];
    return name;
}

void removeAbandonedTemporaries() {
    removeAbandoned("", [](std::string_view base) { return hasDictionaryExtension(base); });
}

void removeAbandonedTemporaries(const std::string& directory, std::string_view base) {
    removeAbandoned(directory, [base](std::string_view of) { return of == base; });
}

}  // namespace zapamix
