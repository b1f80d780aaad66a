#include "dictionary/file_replacement.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <random>
#include <utility>

#include "dictionary/replacement_steps.h"
#include "dictionary/temporary_files.h"
#include "text/file_handles.h"
#include "text/program_end.h"

namespace zapamix {

namespace {

// A failed step of a replacement, with the DOS code it reports.
struct WriteFailure {
    int dosCode = 0;
};

[[noreturn]] void failWrite(int hostErrno) { throw WriteFailure{dosErrorFromErrno(hostErrno, FileAccess::writing)}; }

// Beyond this many symbolic links in a row a name is taken for a loop, as
// the kernel takes it.
constexpr int kMaxLinks = 40;

std::string directoryOf(const std::string& path) { return path.substr(0, path.rfind('/') + 1); }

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
        std::array<char, PATH_MAX> target{};
        const ssize_t length = readlink(file.path.c_str(), target.data(), target.size());
        if (length < 0) failWrite(errno);
        if (length == 0 || static_cast<std::size_t>(length) == target.size()) failWrite(ENAMETOOLONG);
        const std::string next(target.data(), static_cast<std::size_t>(length));
        file.path = next.front() == '/' ? next : directoryOf(file.path) + next;
    }
    failWrite(ELOOP);
}

void syncDirectory(FileDescriptor& dir) {
    // Some file systems cannot sync a directory; the rename stands anyway.
    if (stepCall(ReplacementStep::syncDirectory, [&] { return fsync(dir.get()); }) != 0 && errno != EINVAL)
        failWrite(errno);
    if (closeStep(ReplacementStep::closeDirectory, dir) != 0) failWrite(errno);
}

void openDirectory(FileDescriptor& dir, const char* path) {
    dir.reset(stepCall(ReplacementStep::openDirectory, [&] { return ::open(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC); }));
    if (dir.get() < 0) failWrite(errno);
}

// Writes new content beside the target and renames it over the target once
// it is complete and on disk; until then, whatever fails, the old file stays
// as it was. The content goes into an unnamed file where the file system
// offers one and gets a name only just before the rename, so a kill at any
// moment leaves at most the file that was being renamed, and that one names
// its process. A name that is a symbolic link has its file replaced, in that
// file's own directory.
class ReplacementFile {
public:
    explicit ReplacementFile(const std::string& hostName) {
        LinkTarget target = resolveLinks(hostName);
        target_ = std::move(target.path);
        directory_ = directoryOf(target_);
        base_ = target_.substr(directory_.size());
        if (target.exists) {
            const struct stat& st = target.st;
            if (!S_ISREG(st.st_mode)) throw WriteFailure{dosError::accessDenied};
            // A file without any write bit is read-only as on DOS, even to root.
            if ((st.st_mode & 0222) == 0) throw WriteFailure{dosError::accessDenied};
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
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile() {
        if (!temporary_.empty()) unlink(temporary_.c_str());
    }

    // With refuse, the target is replaced only while it is still what
    // identity says. Once the new file stands, identity is the new file's.
    void replaceWith(std::string_view contents, FileIdentity& identity, IfChanged ifChanged, DirectorySync sync) {
        if (!writeUnnamed(contents)) writeNamed(contents);
        struct stat st {};
        const FileIdentity written = fstat(file_.get(), &st) == 0 ? identityOf(st) : FileIdentity{};
        if (closeStep(ReplacementStep::close, file_) != 0) failWrite(errno);
        // Opened before the rename, so that failing to open it still leaves
        // the old file.
        // A caller that syncs its directory once syncs only the current one:
        // a link's file elsewhere has its own directory synced here.
        const bool syncHere = sync == DirectorySync::afterEach || !directory_.empty();
        FileDescriptor dir;
        if (syncHere) openDirectory(dir, directoryPath());
        // Looked at as late as can be, so that another program's save is
        // not overwritten unasked.
        if (ifChanged == IfChanged::refuse && fileIdentity(target_) != identity) throw WriteFailure{kChangedOnDisk};
        if (stepCall(ReplacementStep::rename, [&] { return rename(temporary_.c_str(), target_.c_str()); }) != 0)
            failWrite(errno);
        temporary_.clear();
        identity = written;
        // From here on the new file stands; a failure only says it may not
        // yet be on disk.
        if (syncHere) syncDirectory(dir);
    }

private:
    // False when this file system offers no unnamed file or cannot name one;
    // nothing is left behind then.
    bool writeUnnamed(std::string_view contents) {
        const int fd = stepCall(ReplacementStep::createUnnamed,
                                [&] { return ::open(directoryPath(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600); });
        if (fd < 0) return false;
        file_.reset(fd);
        writeAll(contents);
        finishContent();
        if (nameUnnamed()) return true;
        file_.reset();
        return false;
    }

    bool nameUnnamed() {
        const std::string self = "/proc/self/fd/" + std::to_string(file_.get());
        for (int attempt = 0; attempt < kNameAttempts; ++attempt) {
            std::string name = temporaryFileName(directory_, base_, random_);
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

    const char* directoryPath() const { return directory_.empty() ? "." : directory_.c_str(); }

    void writeAll(std::string_view bytes) {
        while (!bytes.empty()) {
            const ssize_t put =
                stepCall(ReplacementStep::write, [&] { return ::write(file_.get(), bytes.data(), bytes.size()); });
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) failWrite(errno);
            // Nothing written and no error: the device takes no more.
            if (put == 0) throw WriteFailure{dosError::diskWriteError};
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
    std::string temporary_;
    FileDescriptor file_;
    mode_t mode_ = 0;
    bool keepOwner_ = false;
    uid_t owner_ = 0;
    gid_t group_ = 0;
    std::minstd_rand random_{std::random_device{}()};
};

}  // namespace

int tryReplaceFile(const std::string& hostName, std::string_view contents, FileIdentity& identity,
                   IfChanged ifChanged, DirectorySync sync) {
    try {
        ReplacementFile file(hostName);
        file.replaceWith(contents, identity, ifChanged, sync);
    } catch (const WriteFailure& failure) {
        return failure.dosCode;
    }
    return 0;
}

int tryReplaceFile(const std::string& hostName, std::string_view contents, DirectorySync sync) {
    FileIdentity identity;
    return tryReplaceFile(hostName, contents, identity, IfChanged::replace, sync);
}

void replaceFile(const std::string& hostName, std::string_view contents, std::string_view place,
                 DirectorySync sync) {
    if (int code = tryReplaceFile(hostName, contents, sync); code != 0) runtimeError(code, place);
}

int trySyncCurrentDirectory() {
    try {
        FileDescriptor dir;
        openDirectory(dir, ".");
        syncDirectory(dir);
    } catch (const WriteFailure& failure) {
        return failure.dosCode;
    }
    return 0;
}

}  // namespace zapamix
