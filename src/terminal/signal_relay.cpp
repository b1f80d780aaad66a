#include "terminal/signal_relay.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <utility>

#include "program/program_end.h"

namespace zapamix {

namespace {

// Signals whose default action ends the process. The fixed ones are listed;
// the real-time signals, whose numbers the C library fixes at run time,
// are added to them.
constexpr std::array kFixedEndSignals = {SIGTERM, SIGHUP,    SIGINT,  SIGQUIT, SIGUSR1, SIGUSR2,
                                         SIGALRM, SIGVTALRM, SIGPROF, SIGXCPU, SIGPWR,  SIGSTKFLT, SIGIO};
constexpr std::array kAttentionSignals = {SIGTSTP, SIGCONT, SIGWINCH};
// Signals that may arise from the instruction being run: the program cannot
// go on, so the handler itself gives the terminal back.
constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT, SIGTRAP, SIGSYS};
// A write that cannot be done must fail with its error (EPIPE, EFBIG) and
// take the program's own failure path instead of killing it.
constexpr std::array kIgnoredSignals = {SIGPIPE, SIGXFSZ};

constexpr std::size_t kMaxResetBytes = 160;
constexpr std::size_t kMaxCharacterRest = 3;
// How long the handler waits for a terminal that takes no bytes.
constexpr int kHandlerWaitMs = 100;
constexpr int kHandlerWaits = 3;

struct SignalState {
    int pipeRead = -1;
    int pipeWrite = -1;
    int ttyFd = -1;
    int rtMin = 0;
    int rtMax = -1;
    termios savedModes{};
    std::array<char, kMaxResetBytes> resetBytes{};
    std::size_t resetLength = 0;
    std::array<char, kMaxCharacterRest> characterRest{};
    volatile std::sig_atomic_t characterRestLength = 0;
    volatile std::sig_atomic_t endPending = 0;
    std::array<struct sigaction, NSIG> previous{};
    std::array<bool, NSIG> taken{};
};

SignalState state;

// Async-signal-safe: the reset bytes and then the input dropped and the
// modes put back.
void restoreTerminalNow() {
    if (state.ttyFd < 0) return;
    dropOutputAndReset();
    tcflush(state.ttyFd, TCIFLUSH);
    tcsetattr(state.ttyFd, TCSANOW, &state.savedModes);
}

// Raises sig with its default action, unblocked; the disposition it
// replaced goes to previous. Async-signal-safe.
void raiseByDefault(int sig, struct sigaction* previous) {
    struct sigaction dfl{};
    dfl.sa_handler = SIG_DFL;
    sigemptyset(&dfl.sa_mask);
    sigaction(sig, &dfl, previous);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, sig);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(sig);
}

[[noreturn]] void dieBy(int sig) {
    raiseByDefault(sig, nullptr);
    _exit(128 + sig);
}

void relay(int sig) {
    const int savedErrno = errno;
    if (isEndSignal(sig)) {
        // A second request while the first is still waiting: the program is
        // not getting on with its end, so end here.
        if (state.endPending) {
            restoreTerminalNow();
            dieBy(sig);
        }
        state.endPending = 1;
    }
    const auto byte = static_cast<unsigned char>(sig);
    [[maybe_unused]] ssize_t ignored = write(state.pipeWrite, &byte, 1);
    errno = savedErrno;
}

void crash(int sig) {
    restoreTerminalNow();
    dieBy(sig);
}

void take(int sig, void (*handler)(int)) {
    struct sigaction action{};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, &state.previous[static_cast<std::size_t>(sig)]);
    state.taken[static_cast<std::size_t>(sig)] = true;
}

bool makePipe() {
    if (state.pipeRead >= 0) return true;
    int fds[2];
    if (pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) return false;
    state.pipeRead = fds[0];
    state.pipeWrite = fds[1];
    return true;
}

}  // namespace

bool isEndSignal(int sig) {
    if (sig >= state.rtMin && sig <= state.rtMax) return true;
    return std::find(kFixedEndSignals.begin(), kFixedEndSignals.end(), sig) != kFixedEndSignals.end();
}

bool installSignalHandlers(int ttyFd, const termios& savedModes, std::string_view resetBytes) {
    // Without the pipe no signal could reach the program: refuse to start.
    if (!makePipe()) return false;
    state.rtMin = SIGRTMIN;
    state.rtMax = SIGRTMAX;
    state.ttyFd = ttyFd;
    state.savedModes = savedModes;
    state.resetLength = std::min(resetBytes.size(), kMaxResetBytes);
    std::memcpy(state.resetBytes.data(), resetBytes.data(), state.resetLength);
    state.endPending = 0;
    state.characterRestLength = 0;
    for (int sig : kFixedEndSignals) take(sig, relay);
    for (int sig = state.rtMin; sig <= state.rtMax; ++sig) take(sig, relay);
    for (int sig : kAttentionSignals) take(sig, relay);
    for (int sig : kCrashSignals) take(sig, crash);
    for (int sig : kIgnoredSignals) take(sig, SIG_IGN);
    return true;
}

void removeSignalHandlers() {
    for (std::size_t sig = 0; sig < state.taken.size(); ++sig) {
        if (!state.taken[sig]) continue;
        sigaction(static_cast<int>(sig), &state.previous[sig], nullptr);
        state.taken[sig] = false;
    }
    state.ttyFd = -1;
}

void noteUnfinishedCharacter(std::string_view rest) {
    const std::size_t length = std::min(rest.size(), kMaxCharacterRest);
    // A handler that comes in between finds no rest rather than half of one.
    state.characterRestLength = 0;
    std::atomic_signal_fence(std::memory_order_seq_cst);
    std::memcpy(state.characterRest.data(), rest.data(), length);
    std::atomic_signal_fence(std::memory_order_seq_cst);
    state.characterRestLength = static_cast<std::sig_atomic_t>(length);
}

namespace {

// Writes what the terminal takes at once; answers how much that was.
std::size_t writeWithoutWaiting(const char* bytes, std::size_t length) {
    std::size_t done = 0;
    while (done < length) {
        const ssize_t n = write(state.ttyFd, bytes + done, length - done);
        if (n > 0) {
            done += static_cast<std::size_t>(n);
        } else if (!(n < 0 && errno == EINTR)) {
            break;
        }
    }
    return done;
}

// Writes, waiting a short while for a terminal that takes nothing.
void writeWithShortWaits(const char* bytes, std::size_t left) {
    int waits = 0;
    while (left > 0) {
        const ssize_t n = write(state.ttyFd, bytes, left);
        if (n > 0) {
            bytes += n;
            left -= static_cast<std::size_t>(n);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN && waits++ < kHandlerWaits) {
            pollfd out{state.ttyFd, POLLOUT, 0};
            poll(&out, 1, kHandlerWaitMs);
        } else {
            break;
        }
    }
}

}  // namespace

void dropOutputAndReset() {
    if (state.ttyFd < 0) return;
    // With room for it, the reset goes behind what the terminal holds, the
    // character a write broke off finished first.
    std::array<char, kMaxCharacterRest + kMaxResetBytes> all{};
    const auto restLength = static_cast<std::size_t>(state.characterRestLength);
    std::memcpy(all.data(), state.characterRest.data(), restLength);
    std::memcpy(all.data() + restLength, state.resetBytes.data(), state.resetLength);
    state.characterRestLength = 0;
    const std::size_t total = restLength + state.resetLength;
    const std::size_t written = writeWithoutWaiting(all.data(), total);
    if (written == total) return;
    // A terminal that stopped reading holds a full queue: the reset would
    // wait behind it for ever. What is sent still finishes the character;
    // where dropping cuts the queue only the kernel knows.
    tcflush(state.ttyFd, TCOFLUSH);
    const std::size_t from = written < restLength ? written : restLength;
    writeWithShortWaits(all.data() + from, total - from);
}

int signalWakeFd() { return state.pipeRead; }

int takeSignal() {
    unsigned char byte = 0;
    if (state.pipeRead < 0 || read(state.pipeRead, &byte, 1) != 1) return 0;
    return byte;
}

void TakenSignals::collect() {
    while (const int sig = takeSignal()) {
        if (isEndSignal(sig)) {
            if (endSignal_ == 0) endSignal_ = sig;
        } else {
            others_ += static_cast<char>(sig);
        }
    }
}

void TakenSignals::answerEnd() const {
    if (endSignal_ != 0) throw ProgramEnd{128 + endSignal_, {}, endSignal_, false};
}

std::string TakenSignals::takeOthers() {
    std::string signals = std::move(others_);
    others_.clear();
    return signals;
}

void stopProcess() {
    struct sigaction previous{};
    raiseByDefault(SIGTSTP, &previous);
    sigaction(SIGTSTP, &previous, nullptr);
}

void raiseWithDefaultAction(int sig) { dieBy(sig); }

}  // namespace zapamix
