#include "terminal/terminal_modes.h"

#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "program/program_end.h"
#include "renderer/scrolled_rows.h"
#include "renderer/terminal_pen.h"
#include "terminal/signal_relay.h"

namespace zapamix {

namespace {

constexpr std::string_view kAutowrapOff = "\x1B[?7l";
constexpr std::string_view kAutowrapOn = "\x1B[?7h";
constexpr std::string_view kCursorVisible = "\x1B[?25h";
// Button presses, releases and the wheel (1000) in SGR's form (1006): the
// form set before the reports start and kept until they stop.
constexpr std::string_view kMouseOn = "\x1B[?1006h\x1B[?1000h";
constexpr std::string_view kMouseOff = "\x1B[?1000l\x1B[?1006l";
constexpr std::string_view kPasteOn = "\x1B[?2004h";
constexpr std::string_view kPasteOff = "\x1B[?2004l";

// Column 1 of a fresh line below everything, whatever the frame's place (a
// terminal scrolls the frame up by one when it has no row below it).
constexpr std::string_view kBelowAll = "\x1B[999;1H\r\n";

constexpr std::string_view kModesRefusedText = "zapamix: the terminal refused its modes\r\n";
constexpr std::string_view kNoSignalsText = "zapamix: signals cannot be watched\r\n";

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

}  // namespace

std::string TerminalModes::initBytes() const {
    std::string bytes(facts_.keypadOn);
    bytes += kAutowrapOff;
    bytes += kCursorVisible;
    bytes += facts_.cursorShapeOn;
    if (reports_.mouse) bytes += kMouseOn;
    if (reports_.paste) bytes += kPasteOn;
    return bytes;
}

std::string TerminalModes::resetBytes() const {
    std::string bytes(kPenReset);
    bytes += kAutowrapOn;
    bytes += facts_.keypadOff;
    bytes += kCursorVisible;
    bytes += facts_.cursorShapeOff;
    if (reports_.mouse) bytes += kMouseOff;
    if (reports_.paste) bytes += kPasteOff;
    return bytes;
}

// A frame broken off may have left a scrolling region (this also homes the
// cursor).
std::string TerminalModes::regionReset() const {
    return facts_.controls.scrollRegion ? std::string(kWholeScreenRegion) : std::string();
}

std::optional<char> TerminalModes::suspendCharacter() const {
    const cc_t c = saved_.c_cc[VSUSP];
    if (!taken_ || c == _POSIX_VDISABLE) return std::nullopt;
    return static_cast<char>(c);
}

void TerminalModes::takeOver(TerminalOutput& output) {
    const int in = files_.in();
    if (tcgetattr(in, &saved_) != 0) endWithoutTerminal();
    // Handlers first: a signal between the two steps must find them ready to
    // give the modes back. What they write is the reset, first, and then a
    // line end below the frame, as every end has.
    if (!installSignalHandlers(files_.out(), saved_, regionReset() + resetBytes() + std::string(kBelowAll)))
        endProgram(kNoTerminalExitCode, std::string(kNoSignalsText));
    if (!enterRawModes(in, saved_)) {
        setModes(in, saved_);
        removeSignalHandlers();
        endProgram(kNoTerminalExitCode, std::string(kModesRefusedText));
    }
    taken_ = true;
    output.send(initBytes());
}

void TerminalModes::endReports(TerminalOutput& output) {
    if (taken_) output.send(resetBytes());
}

void TerminalModes::giveBack(PendingKeys keys) {
    if (!taken_) return;
    if (keys == PendingKeys::dropped) tcflush(files_.in(), TCIFLUSH);
    setModes(files_.in(), saved_);
    removeSignalHandlers();
    taken_ = false;
}

void TerminalModes::takeBack(TerminalOutput& output) {
    if (!enterRawModes(files_.in(), saved_)) endProgram(kNoTerminalExitCode, std::string(kModesRefusedText));
    // What ran meanwhile (the shell's line editor, another program) may
    // have put its own modes in.
    output.send(initBytes());
}

}  // namespace zapamix
