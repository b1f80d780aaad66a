#include "terminal/terminal_backend.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "terminal/signal_relay.h"
#include "text/codepage852.h"
#include "text/program_end.h"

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
constexpr std::string_view kWholeScreenRegion = "\x1B[r";

// Column 1 of a fresh line below everything, whatever the frame's place (a
// terminal scrolls the frame up by one when it has no row below it).
constexpr std::string_view kBelowAll = "\x1B[999;1H\r\n";

constexpr int kNoTerminalExitCode = 1;
constexpr std::string_view kNoTerminalText = "zapamix: no terminal\n";
constexpr std::string_view kModesRefusedText = "zapamix: the terminal refused its modes\r\n";
constexpr std::string_view kNoSignalsText = "zapamix: signals cannot be watched\r\n";

// While the program ends: how long in all the terminal gets to take the last
// frame, the reset and the end text, and how long it may take nothing.
constexpr std::chrono::milliseconds kEndBudget{700};
constexpr int kStallMs = 250;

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

// At once, not after the output drained: a terminal that takes no bytes
// would hold the call up for ever.
bool setModes(int fd, const termios& modes) {
    int result = 0;
    do {
        result = tcsetattr(fd, TCSANOW, &modes);
    } while (result != 0 && errno == EINTR);
    return result == 0;
}

// tcsetattr reports success when any one change took, so the modes the keys
// depend on are read back.
bool enterRawModes(int fd, const termios& savedModes) {
    const termios raw = rawModes(savedModes);
    termios now{};
    return setModes(fd, raw) && tcgetattr(fd, &now) == 0 &&
           (now.c_lflag & (ECHO | ICANON | ISIG | IEXTEN)) == 0 && (now.c_iflag & (IXON | ICRNL)) == 0 &&
           (now.c_oflag & OPOST) == 0;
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

const char* termName() {
    const char* name = std::getenv("TERM");
    return name ? name : "";
}

bool onlyEscapes(const std::string& bytes) { return bytes.find_first_not_of('\x1B') == std::string::npos; }

}  // namespace

TerminalBackend::TerminalBackend(std::optional<ColourCodes> colours)
    : facts_(loadTerminalFacts(termName())), keys_(makeKeyTable(facts_)) {
    screen_.colourCodes = colourCodesFor(termName(), facts_.colours, colourHintsFromEnvironment(), colours);
    screen_.controls = facts_.controls;
}

TerminalBackend::~TerminalBackend() {
    giveBack();
    if (ownsOut_) close(outFd_);
    if (ownsIn_) close(inFd_);
}

std::string TerminalBackend::resetBytes() const {
    std::string bytes(kPenReset);
    bytes += kAutowrapOn;
    bytes += facts_.keypadOff;
    bytes += kCursorVisible;
    return bytes;
}

// A frame broken off may have left a scrolling region (this also homes the
// cursor).
std::string TerminalBackend::regionReset() const {
    return facts_.controls.scrollRegion ? std::string(kWholeScreenRegion) : std::string();
}

void TerminalBackend::openTerminal() {
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
        inFd_ = STDIN_FILENO;
        // Output goes through a description of its own that does not block;
        // the one shared with the shell stays as it was.
        const char* name = ttyname(STDOUT_FILENO);
        const int fd = name ? open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC) : -1;
        ownsOut_ = fd >= 0;
        outFd_ = ownsOut_ ? fd : STDOUT_FILENO;
    } else {
        const int fd = open("/dev/tty", O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) endProgram(kNoTerminalExitCode, std::string(kNoTerminalText));
        inFd_ = outFd_ = fd;
        ownsIn_ = true;
    }
}

void TerminalBackend::findTerminal() {
    if (inFd_ < 0) openTerminal();
}

void TerminalBackend::takeOver() {
    findTerminal();
    if (tcgetattr(inFd_, &savedModes_) != 0) endProgram(kNoTerminalExitCode, std::string(kNoTerminalText));
    // Handlers first: a signal between the two steps must find them ready to
    // give the modes back. What they write is the reset, first, and then a
    // line end below the frame, as every end has.
    if (!installSignalHandlers(outFd_, savedModes_, regionReset() + resetBytes() + std::string(kBelowAll)))
        endProgram(kNoTerminalExitCode, std::string(kNoSignalsText));
    if (!enterRawModes(inFd_, savedModes_)) {
        setModes(inFd_, savedModes_);
        removeSignalHandlers();
        endProgram(kNoTerminalExitCode, std::string(kModesRefusedText));
    }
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
    setModes(inFd_, savedModes_);
    removeSignalHandlers();
    active_ = false;
    input_.clear();
}

void TerminalBackend::send(std::string_view bytes) {
    while (!bytes.empty() && !outputGivenUp_) {
        const ssize_t n = write(outFd_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno == EINTR) {
            continue;
        } else if (n < 0 && errno == EAGAIN) {
            if (!waitForTerminal()) return;
        } else {
            return;  // the terminal is gone; nothing left to show it to
        }
    }
}

// Waits until the terminal takes bytes again; false when it was given up.
// While the program runs, a signal that ends it breaks the wait off (the
// frame half sent, so the next one repaints everything); while the program
// ends, a terminal that takes nothing for a while is given up.
bool TerminalBackend::waitForTerminal() {
    if (ending_) {
        const auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(endBy_ - std::chrono::steady_clock::now()).count();
        pollfd out{outFd_, POLLOUT, 0};
        if (left > 0 && poll(&out, 1, static_cast<int>(std::min<long long>(left, kStallMs))) > 0) return true;
        giveUpOutput();
        return false;
    }
    for (;;) {
        pollfd fds[2] = {{outFd_, POLLOUT, 0}, {signalWakeFd(), POLLIN, 0}};
        if (poll(fds, 2, -1) < 0) continue;  // EINTR: the relay pipe tells why
        if (fds[1].revents & POLLIN) {
            collectSignals();
            if (endSignal_ != 0) {
                screen_.valid = false;
                answerSignals();
            }
        }
        if (fds[0].revents & (POLLOUT | POLLERR | POLLHUP)) return true;
    }
}

// The bytes still queued for the terminal are dropped and the reset takes
// their place, as the signal handlers would do it. Once the terminal was
// given back, what is queued is the end text, and it stays.
void TerminalBackend::giveUpOutput() {
    outputGivenUp_ = true;
    dropOutputAndReset();
}

void TerminalBackend::drawFrame() {
    const TerminalSize size = sizeOf(outFd_);
    if (size.columns < kScreenColumns || size.rows < kScreenRows) {
        send(renderTooSmallNotice(screen_, size.columns, size.rows));
        return;
    }
    placeFrame(screen_, size.columns, size.rows);
    send(renderFrame(screen_, lastGrid_, lastCursorX_, lastCursorY_));
}

// The first column of the frame on a fresh line below it (a terminal of 25
// rows scrolls the frame up by one).
std::string TerminalBackend::belowFrame() const {
    std::string bytes = "\x1B[" + std::to_string(screen_.originY + kScreenRows) + ";1H\r\n";
    return bytes + frameColumnOne();
}

// From the terminal's first column to the frame's.
std::string TerminalBackend::frameColumnOne() const {
    return screen_.originX > 0 ? "\x1B[" + std::to_string(screen_.originX) + "C" : std::string();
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
    setModes(inFd_, savedModes_);
    removeSignalHandlers();
    active_ = false;
    stopProcess();
    // Continued (that SIGCONT found no handler of ours): the shell may have
    // changed the modes while we were away.
    takeOver();
}

void TerminalBackend::collectSignals() {
    while (const int sig = takeSignal()) {
        if (isEndSignal(sig)) {
            if (endSignal_ == 0) endSignal_ = sig;
        } else {
            pendingSignals_ += static_cast<char>(sig);
        }
    }
}

void TerminalBackend::answerSignals() {
    if (endSignal_ != 0) throw ProgramEnd{128 + endSignal_, {}, endSignal_, false};
    const std::string signals = std::move(pendingSignals_);
    pendingSignals_.clear();
    bool repaint = false;
    for (const char c : signals) {
        switch (static_cast<unsigned char>(c)) {
            case SIGTSTP:
                suspend();
                break;
            case SIGCONT:
                // Stopped by someone else: take the modes back.
                if (!enterRawModes(inFd_, savedModes_)) endProgram(kNoTerminalExitCode, std::string(kModesRefusedText));
                break;
            default:  // SIGWINCH
                break;
        }
        repaint = true;
    }
    // Resizes and returns that came together give one repaint.
    if (repaint) redrawAll();
}

KeyPress TerminalBackend::readKey() {
    for (;;) {
        // Signals first, also those that came while a frame was being sent
        // (the frame of an answer among them).
        while (endSignal_ != 0 || !pendingSignals_.empty()) answerSignals();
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
            collectSignals();
            continue;
        }
        if (fds[0].revents & (POLLIN | POLLHUP | POLLERR)) {
            char buffer[256];
            const ssize_t n = read(inFd_, buffer, sizeof buffer);
            if (n < 0 && (errno == EINTR || errno == EAGAIN)) continue;
            // End of input: the terminal hung up.
            if (n <= 0) throw ProgramEnd{128 + SIGHUP, {}, SIGHUP, false};
            input_.append(buffer, static_cast<std::size_t>(n));
            inputTimedOut_ = false;
        }
    }
}

void TerminalBackend::finish(const Console& con, const ProgramEnd& end) {
    if (active_) {
        ending_ = true;
        endBy_ = std::chrono::steady_clock::now() + kEndBudget;
        present(con.cells, con.window.x1 + con.cursorX - 1, con.window.y1 + con.cursorY - 1);
        // The shell's prompt, or a report, starts on a line of its own; text
        // that goes where the cursor stands ("^C") and a cursor already at
        // the start of a line (the farewell box) stay as they are.
        if (end.onOwnLine || (end.endText.empty() && lastCursorX_ != 1)) send(belowFrame());
        giveBack();
    }
    if (!end.endText.empty()) writeEndText(end.endText);
}

void TerminalBackend::writeEndText(std::string_view cp852) {
    // The end text goes by the console's writing rules; the terminal's own
    // line ends and backspace do what the console's do, and a line starts
    // in the frame's first column.
    std::string text;
    for (char c : cp852) {
        const auto byte = static_cast<std::uint8_t>(c);
        switch (textEffect(byte)) {
            case TextEffect::glyph:
                appendUtf8(text, kCp852Glyphs[byte]);
                break;
            case TextEffect::bell:
                break;
            case TextEffect::back:
            case TextEffect::lineFeed:
                text += c;
                break;
            case TextEffect::lineStart:
                text += c;
                text += frameColumnOne();
                break;
        }
    }
    const int saved = outFd_;
    // Without a terminal the text is a report for standard error.
    if (outFd_ < 0) outFd_ = STDERR_FILENO;
    send(text);
    outFd_ = saved;
}

}  // namespace zapamix
