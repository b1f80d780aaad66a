// The console backend for a real terminal: shows the grid with the
// damage-tracked writer, decodes keys from the terminal's bytes, and owns the
// terminal's modes from the first presentation until finish().
#pragma once

#include <termios.h>

#include <string>
#include <string_view>

#include "console/console.h"
#include "terminal/key_decoder.h"
#include "terminal/screen_writer.h"
#include "terminal/terminal_facts.h"

namespace zapamix {

class TerminalBackend : public ConsoleBackend {
public:
    TerminalBackend();
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    void present(const CellGrid& cells, int cursorX, int cursorY) override;
    KeyPress readKey() override;

    // Shows the console's final grid and cursor (if the terminal was ever
    // taken over) and gives the terminal back: modes restored, pending input
    // dropped, the last frame left on the screen.
    void finish(const Console& con);
    // Writes code page 852 text at the cursor, as UTF-8, once the terminal
    // is given back (or was never taken).
    void writeEndText(std::string_view cp852);

private:
    void takeOver();
    void giveBack();
    void suspend();
    void redrawAll();
    void drawFrame();
    void handleSignal(int sig);
    void send(std::string_view bytes);
    std::string resetBytes() const;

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
    bool ownsFd_ = false;
    termios savedModes_{};
    std::string input_;
    bool inputTimedOut_ = false;
};

}  // namespace zapamix
