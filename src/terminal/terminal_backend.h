// The console backend for a real terminal: shows the grid with the
// damage-tracked writer, decodes keys from the terminal's bytes, and owns the
// terminal's modes from the first presentation until finish(). Output never
// blocks the program's end: a signal that ends it breaks off a write the
// terminal does not take, and when the terminal takes nothing the last
// frame is given up and the reset put in place of what it holds.
#pragma once

#include <termios.h>

#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "terminal/key_decoder.h"
#include "terminal/screen_writer.h"
#include "terminal/terminal_facts.h"
#include "text/program_end.h"

namespace zapamix {

class TerminalBackend : public ConsoleBackend {
public:
    // colours: the user's choice of colour codes; nullopt for the terminal's.
    explicit TerminalBackend(std::optional<ColourCodes> colours);
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    // Finds the terminal, without changing anything on it; ends the program
    // when there is none.
    void findTerminal();

    void present(const CellGrid& cells, int cursorX, int cursorY) override;
    KeyPress readKey() override;

    // Shows the console's final grid and cursor (if the terminal was ever
    // taken over) and gives the terminal back: modes restored, pending input
    // dropped, the last frame left on the screen, the shell's prompt on a
    // line of its own. Then writes the end's text, as UTF-8: at the cursor,
    // or a report on a fresh line below the frame.
    void finish(const Console& con, const ProgramEnd& end);

private:
    void openTerminal();
    void takeOver();
    void giveBack();
    void suspend();
    void redrawAll();
    void drawFrame();
    void collectSignals();
    void answerSignals();
    void send(std::string_view bytes);
    bool waitForTerminal();
    void giveUpOutput();
    void writeEndText(std::string_view cp852);
    std::string resetBytes() const;
    std::string regionReset() const;
    std::string belowFrame() const;
    std::string frameColumnOne() const;

    TerminalFacts facts_;
    KeyTable keys_;
    TerminalScreen screen_;
    CellGrid lastGrid_{};
    int lastCursorX_ = 1;
    int lastCursorY_ = 1;
    bool presented_ = false;
    bool active_ = false;
    int inFd_ = -1;
    int outFd_ = -1;
    bool ownsIn_ = false;
    bool ownsOut_ = false;
    termios savedModes_{};
    std::string input_;
    bool inputTimedOut_ = false;
    // Signals taken from the relay and not yet answered, one byte each.
    std::string pendingSignals_;
    int endSignal_ = 0;
    // Set while the program ends: output waits at most until endBy_.
    bool ending_ = false;
    bool outputGivenUp_ = false;
    std::chrono::steady_clock::time_point endBy_{};
};

}  // namespace zapamix
