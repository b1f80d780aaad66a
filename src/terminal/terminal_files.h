// The terminal the program runs on: the descriptors it reads keys from and
// writes to, found without changing anything on the terminal.
#pragma once

#include "program/file_handles.h"

namespace zapamix {

inline constexpr int kNoTerminalExitCode = 1;

class TerminalFiles {
public:
    TerminalFiles() = default;
    // A terminal found already (out should not block); the descriptors stay
    // the caller's.
    TerminalFiles(int in, int out) : in_(in), out_(out) {}
    TerminalFiles(const TerminalFiles&) = delete;
    TerminalFiles& operator=(const TerminalFiles&) = delete;

    // Finds the terminal the first time; ends the program when there is none.
    void find();

    // -1 until found.
    int in() const { return in_; }
    // Does not block.
    int out() const { return out_; }

private:
    int in_ = -1;
    int out_ = -1;
    // What was opened here; the shell's standard input and output are only
    // borrowed.
    FileDescriptor ownIn_;
    FileDescriptor ownOut_;
};

// Ends the program for want of a terminal.
[[noreturn]] void endWithoutTerminal();

}  // namespace zapamix
