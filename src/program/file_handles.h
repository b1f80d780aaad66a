// The guards of the host's file handles: each closes its handle on every
// path out of its scope, so no early return or thrown error leaks one.
#pragma once

#include <dirent.h>
#include <unistd.h>

#include <memory>

namespace zapamix {

// A file descriptor, -1 for none. The destructor cannot report a failed
// close; a caller to whom that failure matters closes it with close().
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() { reset(); }

    int get() const { return fd_; }

    // Closes the descriptor held, if any, and holds fd instead.
    void reset(int fd = -1) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

    // False, with errno set, when close() fails. The descriptor is freed
    // either way, so it is never closed a second time.
    bool close() {
        const int fd = fd_;
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

struct DirectoryCloser {
    void operator()(DIR* dir) const { closedir(dir); }
};

// An open directory stream, empty when opendir() failed.
using DirectoryStream = std::unique_ptr<DIR, DirectoryCloser>;

}  // namespace zapamix
