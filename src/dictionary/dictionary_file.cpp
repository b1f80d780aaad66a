#include "dictionary/dictionary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <new>

#include "console/program_end.h"
#include "dictionary/host_files.h"

namespace zapamix {

namespace {

constexpr char kCr = 0x0D;
constexpr char kLf = 0x0A;
constexpr char kEndOfFile = 0x1A;
constexpr std::string_view kLineEnd = "\r\n";

constexpr std::string_view kLoadPlace = "loadDictionary";
constexpr std::string_view kSavePlace = "saveDictionary";
constexpr std::string_view kCreatePlace = "createDictionary";
constexpr std::string_view kDescriptionPlace = "readDescription";

// Closes the descriptor on every path; close() reports its failure only on
// the regular one.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd = -1) : fd_(fd) {}
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }

    int get() const { return fd_; }
    void reset(int fd) {
        if (fd_ >= 0) ::close(fd_);
        fd_ = fd;
    }

    void close(FileAccess access, std::string_view place) {
        int fd = fd_;
        fd_ = -1;
        if (::close(fd) != 0) runtimeErrorFromErrno(errno, access, place);
    }

private:
    int fd_;
};

// Reads a dictionary file line by line through a small buffer, so any file
// loads in bounded memory.
class LineReader {
public:
    LineReader(const std::string& hostName, std::string_view place) : place_(place) {
        // Non-blocking, so that a FIFO of that name cannot hang the open.
        int fd = ::open(hostName.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) runtimeErrorFromErrno(errno, FileAccess::reading, place_);
        file_.reset(fd);
        struct stat st {};
        if (fstat(fd, &st) != 0) runtimeErrorFromErrno(errno, FileAccess::reading, place_);
        if (!S_ISREG(st.st_mode)) runtimeError(dosError::accessDenied, place_);
    }

    // True at the physical end and in front of a 0x1A.
    bool atEnd() {
        int c = peek();
        return c < 0 || c == kEndOfFile;
    }

    // One line into text, keeping at most max characters of it.
    void readLine(std::string& text, std::size_t max) {
        text.clear();
        while (true) {
            int c = peek();
            if (c < 0 || c == kEndOfFile) return;
            ++pos_;
            if (c == kCr) {
                if (peek() == kLf) ++pos_;
                return;
            }
            if (text.size() < max) text.push_back(static_cast<char>(c));
        }
    }

    void close() { file_.close(FileAccess::reading, place_); }

private:
    int peek() {
        if (pos_ == len_) {
            if (ended_) return -1;
            ssize_t got = 0;
            do {
                got = ::read(file_.get(), buffer_.data(), buffer_.size());
            } while (got < 0 && errno == EINTR);
            if (got < 0) runtimeErrorFromErrno(errno, FileAccess::reading, place_);
            pos_ = 0;
            len_ = static_cast<std::size_t>(got);
            if (got == 0) {
                ended_ = true;
                return -1;
            }
        }
        return static_cast<unsigned char>(buffer_[pos_]);
    }

    std::string_view place_;
    FileDescriptor file_;
    std::array<char, 4096> buffer_{};
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    bool ended_ = false;
};

template <typename Entry>
void loadEntries(std::string_view name, Dictionary<Entry>& dict) {
    for (auto& entry : dict.entries) entry.reset();
    dict.entryCount = 0;

    LineReader file(dictionaryFileName(name), kLoadPlace);
    file.readLine(dict.description, kMaxText);
    while (!file.atEnd()) {
        if (dict.entryCount < kMaxEntries) {
            ++dict.entryCount;
            try {
                dict.entries[dict.entryCount] = std::make_unique<Entry>();
            } catch (const std::bad_alloc&) {
                runtimeError(dosError::outOfMemory, kLoadPlace);
            }
        }
        // Past 100 entries the last record is read into again. Every record
        // is made here, so a learning record starts as not learned.
        Entry& entry = *dict.entries[dict.entryCount];
        file.readLine(entry.word, kMaxEntryText);
        for (auto& meaning : entry.meanings) file.readLine(meaning, kMaxEntryText);
    }
    file.close();
}

// Creates a temporary file beside the target and renames it over the target
// once it is complete and on disk; until then, whatever fails, the temporary
// goes and the old file stays as it was.
class ReplacementFile {
public:
    ReplacementFile(std::string target, std::string_view place) : target_(std::move(target)), place_(place) {
        struct stat st {};
        if (stat(target_.c_str(), &st) == 0) {
            if (!S_ISREG(st.st_mode)) runtimeError(dosError::accessDenied, place_);
            // A file without any write bit is read-only as on DOS, even to root.
            if ((st.st_mode & 0222) == 0) runtimeError(dosError::accessDenied, place_);
            // The rename would also replace a file this user may not write.
            if (access(target_.c_str(), W_OK) != 0) runtimeErrorFromErrno(errno, FileAccess::writing, place_);
            mode_ = st.st_mode & 07777;
        } else if (errno == ENOENT) {
            mode_t mask = umask(0);
            umask(mask);
            mode_ = 0666 & ~mask;
        } else {
            runtimeErrorFromErrno(errno, FileAccess::writing, place_);
        }

        std::string pattern = "." + target_ + ".XXXXXX";
        int fd = mkstemp(pattern.data());
        if (fd < 0) runtimeErrorFromErrno(errno, FileAccess::writing, place_);
        temporary_ = std::move(pattern);
        file_.reset(fd);
    }
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;
    ~ReplacementFile() {
        if (!temporary_.empty()) unlink(temporary_.c_str());
    }

    void write(std::string_view bytes) {
        while (!bytes.empty()) {
            ssize_t put = ::write(file_.get(), bytes.data(), bytes.size());
            if (put < 0 && errno == EINTR) continue;
            if (put < 0) runtimeErrorFromErrno(errno, FileAccess::writing, place_);
            bytes.remove_prefix(static_cast<std::size_t>(put));
        }
    }

    void commit() {
        if (fchmod(file_.get(), mode_) != 0) runtimeErrorFromErrno(errno, FileAccess::writing, place_);
        if (fsync(file_.get()) != 0) runtimeErrorFromErrno(errno, FileAccess::writing, place_);
        file_.close(FileAccess::writing, place_);
        if (rename(temporary_.c_str(), target_.c_str()) != 0)
            runtimeErrorFromErrno(errno, FileAccess::writing, place_);
        temporary_.clear();
        syncDirectory();
    }

private:
    void syncDirectory() {
        int fd = ::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd < 0) runtimeErrorFromErrno(errno, FileAccess::writing, place_);
        FileDescriptor dir(fd);
        // Some file systems cannot sync a directory; the rename stands anyway.
        if (fsync(fd) != 0 && errno != EINVAL) runtimeErrorFromErrno(errno, FileAccess::writing, place_);
        dir.close(FileAccess::writing, place_);
    }

    std::string target_;
    std::string_view place_;
    std::string temporary_;
    FileDescriptor file_;
    mode_t mode_ = 0;
};

void appendLine(std::string& out, std::string_view text) {
    out += text;
    out += kLineEnd;
}

void replaceFile(std::string_view name, std::string_view contents, std::string_view place) {
    ReplacementFile file(dictionaryFileName(name), place);
    file.write(contents);
    file.commit();
}

}  // namespace

void loadDictionary(std::string_view name, Dictionary<WordEntry>& dict) {
    loadEntries(name, dict);
}

void loadDictionary(std::string_view name, Dictionary<LearnEntry>& dict) {
    loadEntries(name, dict);
}

std::string readDescription(std::string_view name) {
    return readDescription(DictionaryFile{std::string(name), dictionaryFileName(name)});
}

std::string readDescription(const DictionaryFile& file) {
    LineReader reader(file.hostName, kDescriptionPlace);
    std::string description;
    reader.readLine(description, kMaxText);
    reader.close();
    return description;
}

void saveDictionary(std::string_view name, const Dictionary<WordEntry>& dict) {
    std::string contents;
    appendLine(contents, dict.description);
    for (int i = 1; i <= dict.entryCount; ++i) {
        const WordEntry* entry = dict.entries[i].get();
        if (!entry || entry->word.empty() || entry->meanings[0].empty()) continue;
        appendLine(contents, entry->word);
        for (const auto& meaning : entry->meanings) appendLine(contents, meaning);
    }
    replaceFile(name, contents, kSavePlace);
}

void createDictionary(std::string_view name, std::string_view description) {
    std::string contents;
    appendLine(contents, description);
    replaceFile(name, contents, kCreatePlace);
}

std::uint8_t dictionaryExists(std::string_view name) {
    return findDictionaryFile(name) ? 1 : 0;
}

}  // namespace zapamix
