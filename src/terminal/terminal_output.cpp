#include "terminal/terminal_output.h"

#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

namespace zapamix {

namespace {

// While the program ends: how long in all the terminal gets to take the last
// frame, the reset and the end text, and how long it may take nothing.
constexpr std::chrono::milliseconds kEndBudget{700};
constexpr int kStallMs = 250;

}  // namespace

void TerminalOutput::send(std::string_view bytes) { sendTo(files_.out(), bytes); }

void TerminalOutput::sendReport(std::string_view bytes) {
    sendTo(files_.out() >= 0 ? files_.out() : STDERR_FILENO, bytes);
}

void TerminalOutput::startEnding() {
    ending_ = true;
    endBy_ = std::chrono::steady_clock::now() + kEndBudget;
}

bool TerminalOutput::takeBrokenOff() { return std::exchange(brokenOff_, false); }

// The continuation bytes unsent bytes start with: the rest of a character
// the terminal has the start of.
void TerminalOutput::noteWhereWritingStopped(std::string_view unsent) {
    std::size_t rest = 0;
    while (rest < unsent.size() && (static_cast<unsigned char>(unsent[rest]) & 0xC0) == 0x80) ++rest;
    if (rest == 0 && unfinished_.empty()) return;
    unfinished_.assign(unsent.substr(0, rest));
    noteUnfinishedCharacter(unfinished_);
}

void TerminalOutput::sendTo(int fd, std::string_view bytes) {
    std::string joined;
    if (!unfinished_.empty()) {
        joined = unfinished_ + std::string(bytes);
        bytes = joined;
    }
    while (!bytes.empty() && !givenUp_) {
        const ssize_t n = write(fd, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
            noteWhereWritingStopped(bytes);
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            if (!waitForTerminal(fd)) return;
        } else {
            return;  // the terminal is gone; nothing left to show it to
        }
    }
}

// Waits until the terminal takes bytes again; false when it was given up.
// While the program runs, a signal that ends it breaks the wait off; while
// the program ends, a terminal that takes nothing for a while is given up.
bool TerminalOutput::waitForTerminal(int fd) {
    if (ending_) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(endBy_ - std::chrono::steady_clock::now()).count();
        pollfd out{fd, POLLOUT, 0};
        if (left > 0 && poll(&out, 1, static_cast<int>(std::min<long long>(left, kStallMs))) > 0) return true;
        giveUp();
        return false;
    }
    for (;;) {
        pollfd fds[2] = {{fd, POLLOUT, 0}, {signalWakeFd(), POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;  // EINTR: the relay pipe tells why
        if (fds[1].revents & POLLIN) {
            signals_.collect();
            if (signals_.endAsked()) {
                brokenOff_ = true;
                signals_.answerEnd();
            }
        }
        if (fds[0].revents & (POLLOUT | POLLERR | POLLHUP)) return true;
    }
}

// The bytes not yet sent are dropped and the reset goes in, as the signal
// handlers would put it in. Once the terminal was given back, what is
// queued is the end text, and it stays.
void TerminalOutput::giveUp() {
    givenUp_ = true;
    dropOutputAndReset();
    unfinished_.clear();
}

}  // namespace zapamix
