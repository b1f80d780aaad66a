#include "dictionary/line_reader.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "program/program_end.h"

namespace zapamix {

LineReader::LineReader(const std::string& hostName) {
    // Non-blocking, so that a FIFO of that name cannot hang the open.
    int fd = ::open(hostName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        fail(errno);
        return;
    }
    file_.reset(fd);
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        fail(errno);
    } else if (!S_ISREG(st.st_mode)) {
        // Anything but a regular file is refused, as DOS refused a directory.
        fail(EACCES);
    } else {
        identity_ = identityOf(st);
    }
}

LineReader::LineReader(FileBytes whole)
    : data_(whole.bytes.data()), len_(whole.bytes.size()), ended_(true) {}

void LineReader::fail(int hostErrno) {
    if (error_ == 0) error_ = dosErrorFromErrno(hostErrno, FileAccess::reading);
    ended_ = true;
    pos_ = len_ = 0;
}

bool LineReader::refill() {
    if (ended_) return false;
    ssize_t got = 0;
    do {
        got = ::read(file_.get(), buffer_.data(), buffer_.size());
    } while (got < 0 && errno == EINTR);
    if (got < 0) {
        fail(errno);
        return false;
    }
    pos_ = 0;
    data_ = buffer_.data();
    len_ = static_cast<std::size_t>(got);
    if (got == 0) {
        ended_ = true;
        return false;
    }
    return true;
}

void LineReader::close() {
    if (file_.get() >= 0 && !file_.close()) fail(errno);
}

}  // namespace zapamix
