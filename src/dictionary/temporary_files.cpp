#include "dictionary/temporary_files.h"

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <ctime>

#include "dictionary/host_files.h"
#include "text/file_handles.h"

namespace zapamix {

namespace {

constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
constexpr std::size_t kRandomLength = 6;
// Longer than any save takes between its last write and its rename.
constexpr std::time_t kAbandonedAfterSeconds = 10;

bool isLetterOrDigit(char c) { return kLetters.find(c) != std::string_view::npos; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The process that owns a temporary of a dictionary file, by its name; 0
// for any other name.
pid_t temporaryOwner(std::string_view name) {
    if (name.empty() || name.front() != '.') return 0;
    name.remove_prefix(1);
    if (name.size() < kRandomLength + 1) return 0;
    for (char c : name.substr(name.size() - kRandomLength))
        if (!isLetterOrDigit(c)) return 0;
    name.remove_suffix(kRandomLength);
    if (name.back() != '.') return 0;
    name.remove_suffix(1);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos || !hasDictionaryExtension(name.substr(0, dot))) return 0;
    const std::string_view digits = name.substr(dot + 1);
    if (digits.empty() || digits.size() > 10 || digits.front() == '0') return 0;
    long long pid = 0;
    for (char c : digits) {
        if (!isDigit(c)) return 0;
        pid = pid * 10 + (c - '0');
    }
    return pid <= INT_MAX ? static_cast<pid_t>(pid) : 0;
}

// At start this process saves nothing yet, so a temporary of its own number
// is from an earlier process that had it.
bool processIsGone(pid_t pid) { return pid == getpid() || (kill(pid, 0) != 0 && errno == ESRCH); }

}  // namespace

std::string temporaryFilePattern(std::string_view directory, std::string_view base) {
    std::string name(directory);
    name += '.';
    name += base;
    name += '.';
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
    DirectoryStream dir(opendir("."));
    if (!dir) return;
    std::timespec now {};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0) return;
    while (const dirent* entry = readdir(dir.get())) {
        const pid_t owner = temporaryOwner(entry->d_name);
        if (owner == 0) continue;
        struct stat st {};
        if (lstat(entry->d_name, &st) != 0 || !S_ISREG(st.st_mode)) continue;
        // A clock ahead of ours on a shared disk makes a file look younger,
        // never older.
        if (now.tv_sec - st.st_mtim.tv_sec <= kAbandonedAfterSeconds) continue;
        if (processIsGone(owner)) unlink(entry->d_name);
    }
}

}  // namespace zapamix
