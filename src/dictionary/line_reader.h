// Reading a dictionary file line by line: lines end in CR (with or without
// LF), and the file ends at its physical end or at a 0x1A.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "dictionary/file_identity.h"
#include "program/file_handles.h"

namespace zapamix {

// The bytes of a whole file already in memory.
struct FileBytes {
    std::string_view bytes;
};

// Reads through a small buffer, so any file loads in bounded memory. The
// reading is inline: it runs for every byte of a file. A failure to open,
// read or close ends what is read, and error() tells it.
class LineReader {
public:
    explicit LineReader(const std::string& hostName);
    // No file is opened, and nothing can fail.
    explicit LineReader(FileBytes whole);

    LineReader(const LineReader&) = delete;
    LineReader& operator=(const LineReader&) = delete;

    // The DOS code of the first failure, 0 while there is none.
    int error() const { return error_; }

    // The file as it was when it was opened.
    const FileIdentity& identity() const { return identity_; }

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

    void close();

private:
    static constexpr char kCr = 0x0D;
    static constexpr char kLf = 0x0A;
    static constexpr char kEndOfFile = 0x1A;

    void fail(int hostErrno);
    // The next byte, or -1 at the end.
    int peek() { return pos_ < len_ || refill() ? static_cast<unsigned char>(data_[pos_]) : -1; }
    // False at the end of the file and after a failed read.
    bool refill();

    int error_ = 0;
    FileIdentity identity_;
    FileDescriptor file_;
    std::array<char, 4096> buffer_{};
    const char* data_ = buffer_.data();
    std::size_t pos_ = 0;
    std::size_t len_ = 0;
    bool ended_ = false;
};

}  // namespace zapamix
