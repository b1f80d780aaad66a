// The system calls of replacing a file, each through a seam where a test
// can make any one of them fail.
#pragma once

#include <cerrno>
#include <cstdint>

#include "program/file_handles.h"

namespace zapamix {

// The system calls of replacing a file, in their order.
enum class ReplacementStep : std::uint8_t {
    createUnnamed,   // open(O_TMPFILE); where it fails, the named temporary follows
    createNamed,     // mkostemp
    write,
    chown,           // its failure is ignored
    chmod,
    sync,            // fsync of the content
    link,            // linkat that names the unnamed file
    close,           // close of the temporary
    openDirectory,
    lockDirectory,   // flock, tried until it succeeds or the wait is over
    rename,
    syncDirectory,
    closeDirectory,
};
inline constexpr int kReplacementSteps = 13;

// Fault seam for tests: the nth call of step from now (1 = the next one)
// fails with error; nth 0 clears it. The program itself never sets it.
void failReplacementStep(ReplacementStep step, int nth, int error);
void clearReplacementFaults();

// The error a test made this call of step fail with, else 0.
int takeStepFault(ReplacementStep step);

// Runs one system call of a replacement, unless a test made it fail.
template <typename Call>
auto stepCall(ReplacementStep step, Call call) -> decltype(call()) {
    if (const int error = takeStepFault(step); error != 0) {
        errno = error;
        return -1;
    }
    return call();
}

// Closes fd as the step's call: 0, else -1 with errno set. close() frees
// the descriptor even when it fails, and so does its fault.
int closeStep(ReplacementStep step, FileDescriptor& fd);

}  // namespace zapamix
