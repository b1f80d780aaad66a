#include "dictionary/file_replacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <random>
#include <tuple>
#include <utility>

#include "dictionary/replacement_steps.h"
#include "dictionary/temporary_files.h"
#include "program/file_handles.h"
#include "program/program_end.h"

namespace zapamix {

namespace {

// A failed step of a replacement, with the DOS code it reports.
struct WriteFailure {
    explicit WriteFailure(int code, Refusal why = Refusal::none) : dosCode(code), refusal(why) {}
    int dosCode;
    Refusal refusal;
    std::string link;
    uid_t linkOwner = 0;
    mode_t directoryMode = 0;
};

[[noreturn]] void failWrite(int hostErrno) { throw WriteFailure(dosErrorFromErrno(hostErrno, FileAccess::writing)); }

// Beyond this many symbolic links in a row a name is taken for a loop, as
// the kernel takes it.
constexpr int kMaxLinks = 40;

// Another copy holds the lock for a look and a rename, microseconds; one
// that holds it this long is stuck or hostile, and the user is told.
constexpr std::chrono::milliseconds kLockWait{3000};
constexpr std::timespec kLockRetry{0, 1'000'000};

std::string directoryOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

const char* directoryPath(const std::string& directory) { return directory.empty() ? "." : directory.c_str(); }

// In a sticky directory anyone may write, anyone may have made the link,
// and following it would write wherever they chose: the kernel's rule for
// such directories (protected_symlinks) follows only the links of the user
// or of the directory's owner, and so does this.
void checkLinkMayBeFollowed(const std::string& link, const struct stat& linkStat) {
    struct stat dir {};
    if (stat(directoryPath(directoryOf(link)), &dir) != 0) failWrite(errno);
    constexpr mode_t kShared = S_ISVTX | S_IWOTH;
    if ((dir.st_mode & kShared) != kShared) return;
    if (linkStat.st_uid == geteuid() || linkStat.st_uid == dir.st_uid) return;
    WriteFailure refused(dosError::accessDenied, Refusal::foreignLink);
    refused.link = link;
    refused.linkOwner = linkStat.st_uid;
    refused.directoryMode = dir.st_mode & 07777;
    throw refused;
}

// The file a name stands for past every symbolic link, so that a link to a
// dictionary kept elsewhere is replaced there and stays a link. A link to
// nothing is refused: its file would not be where the link's owner looks.
// The last look at it comes along, so that it is looked at once.
struct LinkTarget {
    std::string path;
    bool exists = false;
    struct stat st {};  // the file's, where it exists
};

LinkTarget resolveLinks(const std::string& hostName) {
    LinkTarget file{hostName};
    for (int links = 0; links <= kMaxLinks; ++links) {
        if (lstat(file.path.c_str(), &file.st) != 0) {
            if (errno == ENOENT && links == 0) return file;
            failWrite(errno);
        }
        if (!S_ISLNK(file.st.st_mode)) {
            file.exists = true;
            return file;
        }
        checkLinkMayBeFollowed(file.path, file.st);
        std::array<char, PATH_MAX> target{};
        const ssize_t length = readlink(file.path.c_str(), target.data(), target.size());
        if (length < 0) failWrite(errno);
        if (length == 0 || static_cast<std::size_t>(length) == target.size()) failWrite(ENAMETOOLONG);
        const std::string next(target.data(), static_cast<std::size_t>(length));
        file.path = next.front() == '/' ? next : directoryOf(file.path) + next;
    }
    failWrite(ELOOP);
}

// The new content of one file, written beside its target and waiting for
// its rename; until then, whatever fails, the old file stays as it was. The
// content goes into an unnamed file where the file system offers one and
// gets a name only once it is complete, so a kill leaves at most the files
// waiting for their renames, and those name their process. A name that is a
// symbolic link has its file replaced, in that file's own directory.
class PreparedFile {
public:
    explicit PreparedFile(const std::string& hostName) {
        LinkTarget target = resolveLinks(hostName);
        throughLink_ = target.path != hostName;
        target_ = std::move(target.path);
        directory_ = directoryOf(target_);
        base_ = target_.substr(directory_.size());
        if (target.exists) {
            const struct stat& st = target.st;
            if (!S_ISREG(st.st_mode)) throw WriteFailure(dosError::accessDenied);
            // A file without any write bit is read-only as on DOS, even to root.
            if ((st.st_mode & 0222) == 0) throw WriteFailure(dosError::accessDenied);
            // The rename would also replace a file this user may not write.
            if (access(target_.c_str(), W_OK) != 0) failWrite(errno);
            mode_ = st.st_mode & 07777;
            keepOwner_ = true;
            owner_ = st.st_uid;
            group_ = st.st_gid;
        } else {
            mode_t mask = umask(0);
            umask(mask);
            mode_ = 0666 & ~mask;
        }
    }
    PreparedFile(const PreparedFile&) = delete;
    PreparedFile& operator=(const PreparedFile&) = delete;
    ~PreparedFile() {
        if (!temporary_.empty()) unlink(temporary_.c_str());
    }

    // The content complete, on disk and named beside the target.
    void write(std::string_view contents, std::minstd_rand& random) {
        if (!writeUnnamed(contents, random)) writeNamed(contents);
        struct stat st {};
        written_ = fstat(file_.get(), &st) == 0 ? identityOf(st) : FileIdentity{};
        if (closeStep(ReplacementStep::close, file_) != 0) failWrite(errno);
    }

    void rename() {
        if (stepCall(ReplacementStep::rename, [&] { return ::rename(temporary_.c_str(), target_.c_str()); }) != 0)
            failWrite(errno);
        temporary_.clear();
    }

    const std::string& target() const { return target_; }
    const std::string& directory() const { return directory_; }
    const std::string& base() const { return base_; }
    bool throughLink() const { return throughLink_; }
    const FileIdentity& written() const { return written_; }

private:
    // False when this file system offers no unnamed file or cannot name one;
    // nothing is left behind then.
    bool writeUnnamed(std::string_view contents, std::minstd_rand& random) {
        const int fd = stepCall(ReplacementStep::createUnnamed, [&] {
            return ::open(directoryPath(directory_), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
        });
        if (fd < 0) return false;
        file_.reset(fd);
        writeAll(contents);
        finishContent();
        if (nameUnnamed(random)) return true;
        file_.reset();
        return false;
    }

    bool nameUnnamed(std::minstd_rand& random) {
        const std::string self = "/proc/self/fd/" + std::to_string(file_.get());
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            std::string name = temporaryFileName(directory_, base_, random);
            int linked = stepCall(ReplacementStep::link, [&] {
                return linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW);
            });
            // Without /proc, the direct way (which needs a capability).
            if (linked != 0 && errno == ENOENT)
                linked = stepCall(ReplacementStep::link,
                                  [&] { return linkat(file_.get(), "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH); });
            if (linked == 0) {
                temporary_ = std::move(name);
                return true;
            }
            if (errno != EEXIST) return false;
        }
        return false;
    }

    void writeNamed(std::string_view contents) {
        std::string pattern = temporaryFilePattern(directory_, base_);
        const int fd = stepCall(ReplacementStep::createNamed, [&] { return mkostemp(pattern.data(), O_CLOEXEC); });
        if (fd < 0) failWrite(errno);
        temporary_ = std::move(pattern);
        file_.reset(fd);
        writeAll(contents);
        finishContent();
    }

    void writeAll(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t put =
                stepCall(ReplacementStep::write, [&] { return ::write(file_.get(), bytes.data(), bytes.size()); });
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) failWrite(errno);
            // Nothing written and no error: the device takes no more.
            if (put == 0) throw WriteFailure(dosError::diskWriteError);
            bytes.remove_prefix(static_cast<std::size_t>(put));
        }
    }

    // Owner, permissions and the bytes on disk, before the file gets its place.
    void finishContent() {
        // The owner first: changing it may clear set-id bits. Only root may
        // give a file away; anyone else keeps the file as their own.
        if (keepOwner_)
            [[maybe_unused]] int ignored =
                stepCall(ReplacementStep::chown, [&] { return fchown(file_.get(), owner_, group_); });
        if (stepCall(ReplacementStep::chmod, [&] { return fchmod(file_.get(), mode_); }) != 0) failWrite(errno);
        if (stepCall(ReplacementStep::sync, [&] { return fsync(file_.get()); }) != 0) failWrite(errno);
    }

    static constexpr int kNameAttempts = 100;

    std::string target_;
    std::string directory_;  // "" or ending in "/"
    std::string base_;
    bool throughLink_ = false;
    std::string temporary_;
    FileDescriptor file_;
    FileIdentity written_;
    mode_t mode_ = 0;
    bool keepOwner_ = false;
    uid_t owner_ = 0;
    gid_t group_ = 0;
};

// The directories the renames of a replacement go into, each open once: an
// advisory lock on each, held from the checks to the last rename, makes the
// check and the rename one step against every other copy of the program
// (the kernel drops it with a killed process), and each is synced after.
// A directory needs neither a lock file, which would show in the chooser,
// could be planted in a shared directory and could not be made in a
// read-only one, nor any right but reading it.
class Directories {
public:
    // The directory's place in the list, opening it the first time. Opened
    // before any rename, so that failing to open it still leaves the old
    // file.
    std::size_t open(const std::string& directory) {
        for (const auto& [path, index] : byPath_)
            if (path == directory) return index;
        const std::size_t index = openNew(directory);
        byPath_.emplace_back(directory, index);
        return index;
    }

    // In one order for every copy, so that two never wait for each other.
    void lock() {
        std::vector<const OpenDirectory*> order;
        for (const OpenDirectory& d : open_) order.push_back(&d);
        std::sort(order.begin(), order.end(), [](const OpenDirectory* a, const OpenDirectory* b) {
            return std::tie(a->device, a->inode) < std::tie(b->device, b->inode);
        });
        const auto deadline = std::chrono::steady_clock::now() + kLockWait;
        for (const OpenDirectory* d : order) lockOne(d->fd->get(), deadline);
    }

    void unlock() {
        for (const OpenDirectory& d : open_) flock(d.fd->get(), LOCK_UN);
    }

    // Syncs and closes every directory, so that the renames are on disk:
    // the index of the first that failed, else the count.
    std::size_t sync(int& dosCode) {
        for (std::size_t i = 0; i < open_.size(); ++i) {
            // Some file systems cannot sync a directory; the rename stands anyway.
            if (stepCall(ReplacementStep::syncDirectory, [&] { return fsync(open_[i].fd->get()); }) != 0 &&
                errno != EINVAL) {
                dosCode = dosErrorFromErrno(errno, FileAccess::writing);
                return i;
            }
            if (closeStep(ReplacementStep::closeDirectory, *open_[i].fd) != 0) {
                dosCode = dosErrorFromErrno(errno, FileAccess::writing);
                return i;
            }
        }
        return open_.size();
    }

private:
    struct OpenDirectory {
        dev_t device;
        ino_t inode;
        std::unique_ptr<FileDescriptor> fd;
    };

    // Two names of one directory share its place.
    std::size_t openNew(const std::string& directory) {
        auto dir = std::make_unique<FileDescriptor>(stepCall(ReplacementStep::openDirectory, [&] {
            return ::open(directoryPath(directory), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        }));
        if (dir->get() < 0) failWrite(errno);
        struct stat st {};
        if (fstat(dir->get(), &st) != 0) failWrite(errno);
        for (std::size_t i = 0; i < open_.size(); ++i)
            if (open_[i].device == st.st_dev && open_[i].inode == st.st_ino) return i;
        open_.push_back({st.st_dev, st.st_ino, std::move(dir)});
        return open_.size() - 1;
    }

    static void lockOne(int fd, std::chrono::steady_clock::time_point deadline) {
        while (stepCall(ReplacementStep::lockDirectory, [&] { return flock(fd, LOCK_EX | LOCK_NB); }) != 0) {
            if (errno == EINTR) continue;
            // A file system that keeps no locks (some network ones) saves
            // as it did before there were any.
            if (errno != EWOULDBLOCK) return;
            if (std::chrono::steady_clock::now() >= deadline) throw WriteFailure(dosError::accessDenied, Refusal::busy);
            nanosleep(&kLockRetry, nullptr);
        }
    }

    std::vector<OpenDirectory> open_;
    std::vector<std::pair<std::string, std::size_t>> byPath_;
};

ReplacementOutcome outcomeOf(int dosCode, std::size_t file, std::size_t renamed) {
    ReplacementOutcome outcome;
    outcome.code = dosCode;
    outcome.failed = file;
    outcome.renamed = renamed;
    return outcome;
}

ReplacementOutcome outcomeOf(const WriteFailure& failure, std::size_t file, std::size_t renamed) {
    ReplacementOutcome outcome = outcomeOf(failure.dosCode, file, renamed);
    outcome.refusal = failure.refusal;
    outcome.link = failure.link;
    outcome.linkOwner = failure.linkOwner;
    outcome.directoryMode = failure.directoryMode;
    return outcome;
}

}  // namespace

ReplacementOutcome replaceFiles(std::vector<FileReplacement>& files) {
    std::vector<std::unique_ptr<PreparedFile>> prepared;
    std::vector<std::size_t> directoryOfFile;
    Directories directories;
    std::minstd_rand random{std::random_device{}()};
    std::size_t at = 0;
    std::size_t renamed = 0;
    try {
        for (at = 0; at < files.size(); ++at) {
            prepared.push_back(std::make_unique<PreparedFile>(files[at].hostName));
            prepared.back()->write(files[at].contents, random);
        }
        for (at = 0; at < files.size(); ++at) directoryOfFile.push_back(directories.open(prepared[at]->directory()));
        // A lock that cannot be had stops the first file.
        at = 0;
        directories.lock();
        // Looked at as late as can be, and under the lock, so that another
        // program's save is not overwritten unasked.
        for (at = 0; at < files.size(); ++at) {
            if (files[at].ifChanged != IfChanged::refuse) continue;
            const FileIdentity now = fileIdentity(prepared[at]->target());
            if (now == files[at].identity) continue;
            files[at].found = now;
            throw WriteFailure(kChangedOnDisk);
        }
        for (at = 0; at < files.size(); ++at) {
            prepared[at]->rename();
            files[at].identity = prepared[at]->written();
            ++renamed;
        }
    } catch (const WriteFailure& failure) {
        // The files renamed before the failure stand all the same.
        if (renamed > 0) {
            directories.unlock();
            int ignored = 0;
            directories.sync(ignored);
        }
        return outcomeOf(failure, at, renamed);
    }
    directories.unlock();
    for (const auto& file : prepared)
        if (file->throughLink()) removeAbandonedTemporaries(file->directory(), file->base());
    // From here on the new files stand; a failure only says they may not
    // yet be on disk.
    int dosCode = 0;
    const std::size_t synced = directories.sync(dosCode);
    const auto first = std::find(directoryOfFile.begin(), directoryOfFile.end(), synced);
    return outcomeOf(dosCode, dosCode == 0 ? 0 : static_cast<std::size_t>(first - directoryOfFile.begin()), renamed);
}

int tryReplaceFile(const std::string& hostName, std::string_view contents, FileIdentity& identity,
                   IfChanged ifChanged, FileIdentity* found) {
    std::vector<FileReplacement> files{{hostName, std::string(contents), ifChanged, identity, {}}};
    const ReplacementOutcome outcome = replaceFiles(files);
    identity = files[0].identity;
    if (found) *found = files[0].found;
    return outcome.code;
}

}  // namespace zapamix
