// Signals while the program owns the terminal. Signals that need the
// program's attention (every signal whose default action ends the process,
// suspend, continue, resize) are written to a pipe that the key read
// watches, so they are handled outside the handler. Crash signals restore
// the terminal right in the handler, with async-signal-safe calls only, and
// then kill the program with the same signal. SIGPIPE and SIGXFSZ are
// ignored, so that the write they stand for fails with its error instead.
//
// Handlers are process-wide by nature: the state they need lives here, in
// one place, and only while the terminal is taken over.
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

namespace zapamix {

// Installs the handlers; false, with nothing installed, when the pipe cannot
// be made. ttyFd, savedModes and resetBytes are what a handler needs to give
// the terminal back; ttyFd should not block, so that a terminal that takes
// no bytes cannot hold the handler up.
bool installSignalHandlers(int ttyFd, const termios& savedModes, std::string_view resetBytes);
// Puts back the dispositions found at installation.
void removeSignalHandlers();

// Writes the reset bytes, the rest of a character a write broke off first:
// behind the output still queued for the terminal when it has room for
// them, else in place of that output, dropped, as far as the terminal takes
// them within a short wait. Async-signal-safe; does nothing while the
// handlers are not installed.
void dropOutputAndReset();

// The bytes that would finish the character the last write to the
// terminal broke off (at most three), empty when it ended between
// characters.
void noteUnfinishedCharacter(std::string_view rest);

// Descriptor that becomes readable when a signal is waiting.
int signalWakeFd();
// The next waiting signal, 0 when none.
int takeSignal();

// True for the signals that end the program (all whose default action is
// to end the process, crash signals apart).
bool isEndSignal(int sig);

// The signals taken from the relay and not yet answered: the first that
// ends the program, and the others (suspend, continue, resize) in order.
class TakenSignals {
public:
    // Takes every signal that is waiting.
    void collect();
    bool waiting() const { return endSignal_ != 0 || !others_.empty(); }
    bool endAsked() const { return endSignal_ != 0; }
    // Ends the program when a signal asked for that.
    void answerEnd() const;
    // The others, one byte each, for the caller to answer.
    std::string takeOthers();

private:
    std::string others_;
    int endSignal_ = 0;
};

// Stops the process as SIGTSTP's default action would; returns once it is
// continued. The handlers must be removed first.
void stopProcess();

// Ends the process by sig with its default action (after the terminal has
// been given back).
[[noreturn]] void raiseWithDefaultAction(int sig);

}  // namespace zapamix
