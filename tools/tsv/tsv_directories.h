// Where zapamix-tsv works: the directory it started in, which is current
// again at its end, the dictionary directory in it, and the names of the
// dictionaries there.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <ostream>
#include <string>
#include <string_view>

#include "program/file_handles.h"

namespace zapamix {

// Where the command started; it is the current directory again at the end.
class StartDirectory {
public:
    StartDirectory() : start_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {}
    StartDirectory(const StartDirectory&) = delete;
    StartDirectory& operator=(const StartDirectory&) = delete;
    ~StartDirectory() {
        if (start_.get() < 0) return;
        if (fchdir(start_.get()) != 0) {
            // Nothing is left to do in a directory we cannot return to.
        }
    }

    // The directory open, or -1 where it could not be opened.
    int descriptor() const { return start_.get(); }

private:
    FileDescriptor start_;
};

// Enters the dictionary directory, or says why it cannot. Import creates
// the dictionary directory first, as the program does, but never the
// directories above it.
bool enterDirectory(bool create, std::ostream& err);

// The code page 852 name, or empty when the UTF-8 name is no dictionary name.
std::string dictionaryName(std::string_view utf8);

}  // namespace zapamix
