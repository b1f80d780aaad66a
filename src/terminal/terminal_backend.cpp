#include "terminal/terminal_backend.h"

#include <sys/ioctl.h>

#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <utility>

#include "renderer/terminal_pen.h"
#include "terminal/mouse_place.h"
#include "text/codepage852.h"
#include "text/utf8.h"

namespace zapamix {

namespace {

struct TerminalSize {
    int columns = kScreenColumns;
    int rows = kScreenRows;
};

TerminalSize sizeOf(int fd) {
    winsize ws{};
    if (ioctl(fd, TIOCGWINSZ, &ws) != 0 || ws.ws_col == 0 || ws.ws_row == 0) return {};
    return {ws.ws_col, ws.ws_row};
}

// A fresh line below the terminal's row, in its own colours: a line end
// at the last row scrolls in a line of the pen's background.
std::string freshLineBelow(int row) {
    return std::string(kPenReset) + "\x1B[" + std::to_string(row) + ";1H\r\n";
}

const char* termName() {
    const char* name = std::getenv("TERM");
    return name ? name : "";
}

}  // namespace

TerminalBackend::TerminalBackend(const TerminalChoices& choices)
    : facts_(loadTerminalFacts(termName())), reports_(reportModesFor(termName(), facts_, choices.mouse)) {
    const ColourHints hints = colourHintsFromEnvironment();
    shown_.colourCodes = colourCodesFor(termName(), facts_.colours, hints, choices.colours);
    coloursToAsk_ = coloursWorthAsking(termName(), facts_, hints, choices.colours);
    shown_.controls = facts_.controls;
}

TerminalBackend::~TerminalBackend() { giveBack(); }

void TerminalBackend::findTerminal() {
    // Before the terminal is touched: the report goes to standard error.
    const std::string refusal = terminalRefusal(std::getenv("TERM"), facts_);
    if (!refusal.empty()) endProgram(kNoTerminalExitCode, refusal + "\n");
    files_.find();
}

void TerminalBackend::takeOver() {
    files_.find();
    modes_.takeOver(output_);
    input_.setSuspendCharacter(modes_.suspendCharacter());
    shown_.valid = false;
}

void TerminalBackend::askColours() {
    if (!coloursToAsk_) return;
    coloursToAsk_ = false;
    std::string typed;
    if (colourQuestion_.ask(files_, output_, typed)) shown_.colourCodes = ColourCodes::palette256;
    input_.keep(typed);
}

void TerminalBackend::giveBack() {
    if (!modes_.taken()) return;
    // Reports off before the wait for late answers, so that a click the
    // terminal sent before it read that comes within the wait too.
    modes_.endReports(output_);
    colourQuestion_.settle(files_);
    modes_.giveBack(PendingKeys::dropped);
    input_.drop();
}

void TerminalBackend::drawFrame() {
    // A frame broken off leaves the terminal showing part of it.
    if (output_.takeBrokenOff()) shown_.valid = false;
    const TerminalSize size = sizeOf(files_.out());
    frameShown_ = frameFits(size.columns, size.rows);
    if (!frameShown_) {
        output_.send(renderTooSmallNotice(shown_, size.columns, size.rows));
        return;
    }
    placeFrame(shown_, size.columns, size.rows);
    output_.send(renderFrame(shown_, lastGrid_, lastCursorX_, lastCursorY_));
}

// The first column of the frame on a fresh line below it (a terminal of no
// more rows than the frame scrolls it up by one).
std::string TerminalBackend::belowFrame() const {
    return freshLineBelow(shown_.originY + frameRows(shown_)) + frameColumnOne();
}

// From the terminal's first column to the frame's.
std::string TerminalBackend::frameColumnOne() const {
    return shown_.originX > 0 ? "\x1B[" + std::to_string(shown_.originX) + "C" : std::string();
}

void TerminalBackend::redrawAll() {
    shown_.valid = false;
    if (presented_) drawFrame();
}

void TerminalBackend::present(const CellGrid& cells, int cursorX, int cursorY) {
    if (!modes_.taken()) takeOver();
    askColours();
    lastGrid_ = cells;
    lastCursorX_ = cursorX;
    lastCursorY_ = cursorY;
    presented_ = true;
    drawFrame();
}

void TerminalBackend::suspend() {
    // Leave the shell a clean line below the last frame.
    output_.send(freshLineBelow(sizeOf(files_.out()).rows));
    modes_.endReports(output_);
    modes_.giveBack(PendingKeys::kept);
    stopProcess();
    // Continued (that SIGCONT found no handler of ours): the shell may have
    // changed the modes while we were away.
    takeOver();
}

void TerminalBackend::answerSignals() {
    signals_.answerEnd();
    bool repaint = false;
    for (const char c : signals_.takeOthers()) {
        switch (static_cast<unsigned char>(c)) {
            case SIGTSTP:
                suspend();
                break;
            case SIGCONT:
                // Stopped by someone else: take the modes back.
                modes_.takeBack(output_);
                break;
            default:  // SIGWINCH
                break;
        }
        repaint = true;
    }
    // Resizes and returns that came together give one repaint.
    if (repaint) redrawAll();
}

// Only a click on the frame is one, and only when the mouse was asked for
// (a terminal may report it for another program's asking).
bool TerminalBackend::placeOnGrid(MouseEvent& report) const {
    if (!reports_.mouse || !frameShown_) return false;
    const std::optional<MouseEvent> placed = onGrid({shown_.originX, shown_.originY, shown_.hiddenRow}, report);
    if (!placed) return false;
    report = *placed;
    return true;
}

InputEvent TerminalBackend::readEvent() {
    for (;;) {
        // Signals first, also those that came while a frame was being sent
        // (the frame of an answer among them).
        while (signals_.waiting()) answerSignals();
        std::optional<InputEvent> event = input_.readEvent(signals_);
        if (!event) continue;
        if (event->kind != InputKind::mouse || placeOnGrid(event->mouse)) return std::move(*event);
    }
}

void TerminalBackend::finish(const Console& con, const ProgramEnd& end) {
    if (modes_.taken()) {
        output_.startEnding();
        present(con.cells, con.window.x1 + con.cursorX - 1, con.window.y1 + con.cursorY - 1);
        // The shell's prompt, or a report, starts on a line of its own; text
        // that goes where the cursor stands ("^C") and a cursor already at
        // the start of a line (the farewell box) stay as they are.
        if (end.onOwnLine || (end.endText.empty() && lastCursorX_ != 1)) output_.send(belowFrame());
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
    // Without a terminal the text is a report for standard error.
    output_.sendReport(text);
}

}  // namespace zapamix
