#include "terminal/signal_relay.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>

namespace zapamix {

namespace {

constexpr std::array kRelayedSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGTSTP, SIGCONT, SIGWINCH};
constexpr std::array kEndSignals = {SIGTERM, SIGHUP, SIGINT, SIGQUIT};
constexpr std::array kCrashSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};
constexpr std::size_t kMaxResetBytes = 128;

struct SignalState {
    int pipeRead = -1;
    int pipeWrite = -1;
    int ttyFd = -1;
    termios savedModes{};
    std::array<char, kMaxResetBytes> resetBytes{};
    std::size_t resetLength = 0;
    volatile std::sig_atomic_t endPending = 0;
    std::array<struct sigaction, kRelayedSignals.size() + kCrashSignals.size()> previous{};
};

SignalState state;

void restoreTerminalNow() {
    if (state.ttyFd < 0) return;
    [[maybe_unused]] ssize_t ignored = write(state.ttyFd, state.resetBytes.data(), state.resetLength);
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

bool isEndSignal(int sig) {
    for (int s : kEndSignals)
        if (s == sig) return true;
    return false;
}

void relay(int sig) {
    const int savedErrno = errno;
    if (isEndSignal(sig)) {
        // A second request while the first is still waiting: the program is
        // not reading keys, so end here.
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

void install(int sig, void (*handler)(int), struct sigaction& previous) {
    struct sigaction action{};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(sig, &action, &previous);
}

}  // namespace

void installSignalHandlers(int ttyFd, const termios& savedModes, std::string_view resetBytes) {
    if (state.pipeRead < 0) {
        int fds[2];
        if (pipe(fds) == 0) {
            for (int fd : fds) {
                fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
                fcntl(fd, F_SETFD, FD_CLOEXEC);
            }
            state.pipeRead = fds[0];
            state.pipeWrite = fds[1];
        }
    }
    state.ttyFd = ttyFd;
    state.savedModes = savedModes;
    state.resetLength = std::min(resetBytes.size(), kMaxResetBytes);
    std::memcpy(state.resetBytes.data(), resetBytes.data(), state.resetLength);
    state.endPending = 0;
    std::size_t i = 0;
    for (int sig : kRelayedSignals) install(sig, relay, state.previous[i++]);
    for (int sig : kCrashSignals) install(sig, crash, state.previous[i++]);
}

void removeSignalHandlers() {
    std::size_t i = 0;
    for (int sig : kRelayedSignals) sigaction(sig, &state.previous[i++], nullptr);
    for (int sig : kCrashSignals) sigaction(sig, &state.previous[i++], nullptr);
    state.ttyFd = -1;
}

int signalWakeFd() { return state.pipeRead; }

int takeSignal() {
    unsigned char byte = 0;
    if (state.pipeRead < 0 || read(state.pipeRead, &byte, 1) != 1) return 0;
    return byte;
}

void stopProcess() {
    struct sigaction previous{};
    raiseByDefault(SIGTSTP, &previous);
    sigaction(SIGTSTP, &previous, nullptr);
}

void raiseWithDefaultAction(int sig) { dieBy(sig); }

}  // namespace zapamix
