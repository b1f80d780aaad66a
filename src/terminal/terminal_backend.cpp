#include "terminal/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "console/codepage852.h"
#include "console/program_end.h"
#include "terminal/signal_relay.h"

namespace zapamix {

namespace {

// How long a lone Esc waits for the rest of a sequence, and how long a
// sequence already begun waits for its end.
constexpr int kEscDelayMs = 25;
constexpr int kSequenceDelayMs = 100;

constexpr std::string_view kAutowrapOff = "\x1B[?7l";
constexpr std::string_view kAutowrapOn = "\x1B[?7h";
constexpr std::string_view kCursorVisible = "\x1B[?25h";
constexpr std::string_view kPenReset = "\x1B[0m";

constexpr int kNoTerminalExitCode = 1;
constexpr std::string_view kNoTerminalText = "zapamix: no terminal\r\n";

termios rawModes(termios modes) {
    // No flow control, no signals from keys, no literal-next: Ctrl+S, Ctrl+Q,
    // Ctrl+V, Ctrl+O, Ctrl+C and Ctrl+Z all arrive as bytes.
    modes.c_iflag &= ~static_cast<tcflag_t>(IGNBRK | BRKINT | PARMRK | ISTRIP | INLCR | IGNCR | ICRNL | IXON | IXOFF);
    modes.c_oflag &= ~static_cast<tcflag_t>(OPOST);
    modes.c_lflag &= ~static_cast<tcflag_t>(ECHO | ECHONL | ICANON | ISIG | IEXTEN);
    modes.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    modes.c_cflag |= CS8;
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
}

void enterRawModes(int fd, const termios& savedModes) {
    const termios raw = rawModes(savedModes);
    tcsetattr(fd, TCSADRAIN, &raw);
}

struct TerminalSize {
    int columns = kScreenColumns;
    int rows = kScreenRows;
};

TerminalSize sizeOf(int fd) {
    winsize ws{};
    if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return {};
    return {ws.ws_col, ws.ws_row};
}

bool onlyEscapes(const std::string& bytes) { return bytes.find_first_not_of('\x1B') == std::string::npos; }

}  // namespace

TerminalBackend::TerminalBackend()
    : facts_(loadTerminalFacts(std::getenv("TERM"))), keys_(makeKeyTable(facts_)) {
    screen_.colourCodes = facts_.colourCodes;
}

TerminalBackend::~TerminalBackend() {
    giveBack();
    if (ownsFd_) close(inFd_);
}

std::string TerminalBackend::resetBytes() const {
    std::string bytes(kPenReset);
    bytes += kAutowrapOn;
    bytes += facts_.keypadOff;
    bytes += kCursorVisible;
    return bytes;
}

void TerminalBackend::takeOver() {
    if (inFd_ < 0) {
        if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
            inFd_ = STDIN_FILENO;
            outFd_ = STDOUT_FILENO;
        } else {
            const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_CLOEXEC);
            if (fd < 0) endProgram(kNoTerminalExitCode, std::string(kNoTerminalText));
            inFd_ = outFd_ = fd;
            ownsFd_ = true;
        }
    }
    if (tcgetattr(inFd_, &savedModes_) != 0) endProgram(kNoTerminalExitCode, std::string(kNoTerminalText));
    // Handlers first: a signal between the two steps must find them ready to
    // give the modes back.
    installSignalHandlers(outFd_, savedModes_, resetBytes());
    enterRawModes(inFd_, savedModes_);
    active_ = true;
    std::string init(facts_.keypadOn);
    init += kAutowrapOff;
    init += kCursorVisible;
    send(init);
    screen_.valid = false;
}

void TerminalBackend::giveBack() {
    if (!active_) return;
    send(resetBytes());
    tcflush(inFd_, TCIFLUSH);
    tcsetattr(inFd_, TCSADRAIN, &savedModes_);
    removeSignalHandlers();
    active_ = false;
    input_.clear();
}

void TerminalBackend::send(std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = write(outFd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            pollfd out{outFd_, POLLOUT, 0};
            poll(&out, 1, -1);
        } else {
            return;  // the terminal is gone; nothing left to show it to
        }
    }
}

void TerminalBackend::drawFrame() {
    const TerminalSize size = sizeOf(outFd_);
    if (size.columns < kScreenColumns || size.rows < kScreenRows) {
        send(renderTooSmallNotice(screen_, size.columns, size.rows));
        return;
    }
    send(renderFrame(screen_, lastGrid_, lastCursorX_, lastCursorY_));
}

void TerminalBackend::redrawAll() {
    screen_.valid = false;
    if (presented_) drawFrame();
}

void TerminalBackend::present(const CellGrid& cells, int cursorX, int cursorY) {
    if (!active_) takeOver();
    lastGrid_ = cells;
    lastCursorX_ = cursorX;
    lastCursorY_ = cursorY;
    presented_ = true;
    drawFrame();
}

void TerminalBackend::suspend() {
    // Leave the shell a clean line below the last frame.
    const TerminalSize size = sizeOf(outFd_);
    send("\x1B[" + std::to_string(size.rows) + ";1H\r\n");
    send(resetBytes());
    tcsetattr(inFd_, TCSADRAIN, &savedModes_);
    removeSignalHandlers();
    active_ = false;
    stopProcess();
    // Continued (that SIGCONT found no handler of ours): the shell may have
    // changed the modes while we were away.
    takeOver();
    redrawAll();
}

void TerminalBackend::handleSignal(int sig) {
    switch (sig) {
        case SIGWINCH:
            redrawAll();
            return;
        case SIGTSTP:
            suspend();
            return;
        case SIGCONT:
            // Stopped by someone else: take the modes back and repaint.
            enterRawModes(inFd_, savedModes_);
            redrawAll();
            return;
        default:
            throw ProgramEnd{128 + sig, {}, sig};
    }
}

KeyPress TerminalBackend::readKey() {
    for (;;) {
        if (!input_.empty()) {
            const DecodeResult r = decodeKey(keys_, input_, inputTimedOut_);
            if (r.status != DecodeStatus::incomplete) {
                input_.erase(0, r.consumed);
                if (r.status == DecodeStatus::key) return r.press;
                continue;
            }
        }
        pollfd fds[2] = {{inFd_, POLLIN, 0}, {signalWakeFd(), POLLIN, 0}};
        const int timeout = input_.empty() ? -1 : onlyEscapes(input_) ? kEscDelayMs : kSequenceDelayMs;
        const int ready = poll(fds, 2, timeout);
        if (ready < 0) continue;  // EINTR: the relay pipe tells why
        if (ready == 0) {
            inputTimedOut_ = true;
            continue;
        }
        if (fds[1].revents & POLLIN) {
            while (const int sig = takeSignal()) handleSignal(sig);
            continue;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[256];
            const ssize_t n = read(inFd_, buffer, sizeof buffer);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            // End of input: the terminal hung up.
            if (n <= 0) throw ProgramEnd{128 + SIGHUP, {}, SIGHUP};
            input_.append(buffer, static_cast<std::size_t>(n));
            inputTimedOut_ = false;
        }
    }
}

void TerminalBackend::finish(const Console& con) {
    if (active_) {
        present(con.cells, con.window.x1 + con.cursorX - 1, con.window.y1 + con.cursorY - 1);
        giveBack();
    }
}

void TerminalBackend::writeEndText(std::string_view cp852) {
    // The end text goes through the console's writing rules: line ends and
    // backspace move the cursor, the bell is not drawn, the rest are glyphs.
    std::string text;
    for (char c : cp852) {
        if (c == '\r' || c == '\n' || c == '\b') {
            text += c;
        } else if (c != '\a') {
            appendUtf8(text, kCp852Glyphs[static_cast<unsigned char>(c)]);
        }
    }
    const int saved = outFd_;
    if (outFd_ < 0) outFd_ = STDOUT_FILENO;
    send(text);
    outFd_ = saved;
}

}  // namespace zapamix
