#include "terminal/terminal_input.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <utility>

#include "program/program_end.h"

namespace zapamix {

namespace {

// How long a lone Esc waits for the rest of a sequence, how long a
// sequence already begun waits for its end, and a paste for its next
// piece (a large one comes in many, over a slow link with pauses; a
// terminal that never closes the brackets costs this once).
constexpr int kEscDelayMs = 25;
constexpr int kSequenceDelayMs = 100;
constexpr int kPasteDelayMs = 1000;

bool onlyEscapes(const std::string& bytes) { return bytes.find_first_not_of('\x1B') == std::string::npos; }

// How long to wait for more before bytes are decoded as final; -1: until
// something comes.
int waitMs(const KeyDecoder& decoder, const std::string& bytes) {
    if (decoder.pasteOpen()) return kPasteDelayMs;
    if (bytes.empty()) return decoder.waiting() ? kSequenceDelayMs : -1;
    return onlyEscapes(bytes) ? kEscDelayMs : kSequenceDelayMs;
}

}  // namespace

// The suspend character, where a key would start: the process group is
// sent SIGTSTP as the terminal would send it, and what was typed after it
// goes as the terminal's own suspend drops it.
bool TerminalInput::suspendAsked() {
    if (!suspendCharacter_ || bytes_.empty() || bytes_[0] != *suspendCharacter_ || decoder_.pasteOpen()) return false;
    bytes_.clear();
    kill(0, SIGTSTP);
    return true;
}

std::optional<InputEvent> TerminalInput::readEvent(TakenSignals& signals) {
    for (;;) {
        if (suspendAsked()) {
            // The relay's handler has run before kill returned.
            signals.collect();
            return std::nullopt;
        }
        if (!bytes_.empty() || (decoder_.waiting() && timedOut_)) {
            DecodeResult r = decoder_.decode(bytes_, timedOut_);
            if (r.status != DecodeStatus::incomplete) {
                bytes_.erase(0, r.consumed);
                if (r.status == DecodeStatus::event) return std::move(r.event);
                continue;
            }
        }
        pollfd fds[2] = {{files_.in(), POLLIN, 0}, {signalWakeFd(), POLLIN, 0}};
        const int timeout = waitMs(decoder_, bytes_);
        const int ready = poll(fds, 2, timeout);
        if (ready < 0) continue;  // EINTR: the relay pipe tells why
        if (ready == 0) {
            timedOut_ = true;
            continue;
        }
        if (fds[1].revents & POLLIN) {
            signals.collect();
            return std::nullopt;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            // Large enough that a paste comes in few reads.
            char buffer[4096];
            const ssize_t n = read(files_.in(), buffer, sizeof buffer);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            // End of input: the terminal hung up.
            if (n <= 0) throw ProgramEnd{128 + SIGHUP, {}, SIGHUP, false};
            bytes_.append(buffer, static_cast<std::size_t>(n));
            timedOut_ = false;
        }
    }
}

}  // namespace zapamix
