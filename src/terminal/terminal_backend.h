// The console backend for a real terminal: shows the grid with the
// damage-tracked writer, reads keys, clicks and pastes, and owns the
// terminal from the first presentation until finish(), answering the
// signals that come meanwhile.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "program/program_end.h"
#include "renderer/frame_writer.h"
#include "terminal/colour_question.h"
#include "terminal/signal_relay.h"
#include "terminal/terminal_facts.h"
#include "terminal/terminal_files.h"
#include "terminal/terminal_input.h"
#include "terminal/terminal_modes.h"
#include "terminal/terminal_output.h"

namespace zapamix {

class TerminalBackend : public ConsoleBackend {
public:
    explicit TerminalBackend(const TerminalChoices& choices);
    ~TerminalBackend() override;
    TerminalBackend(const TerminalBackend&) = delete;
    TerminalBackend& operator=(const TerminalBackend&) = delete;

    // Finds the terminal, without changing anything on it; ends the program
    // when there is none, or when TERM tells of one the screen cannot be
    // drawn on.
    void findTerminal();

    void present(const CellGrid& cells, int cursorX, int cursorY) override;
    InputEvent readEvent() override;

    // Shows the console's final grid and cursor (if the terminal was ever
    // taken over) and gives the terminal back: modes restored, pending input
    // dropped, the last frame left on the screen, the shell's prompt on a
    // line of its own. Then writes the end's text, as UTF-8: at the cursor,
    // or a report on a fresh line below the frame.
    void finish(const Console& con, const ProgramEnd& end);

private:
    void takeOver();
    void askColours();
    void giveBack();
    void suspend();
    void answerSignals();
    void redrawAll();
    void drawFrame();
    void writeEndText(std::string_view cp852);
    std::string belowFrame() const;
    std::string frameColumnOne() const;
    bool placeOnGrid(MouseEvent& report) const;

    TerminalFacts facts_;
    ReportModes reports_;
    TerminalFiles files_;
    TakenSignals signals_;
    TerminalOutput output_{files_, signals_};
    TerminalModes modes_{files_, facts_, reports_};
    TerminalInput input_{files_, facts_};
    // Asked once, before the first frame, when nothing else tells the colours.
    bool coloursToAsk_ = false;
    ColourQuestion colourQuestion_;
    // The frame: what the terminal shows, and the grid and cursor last
    // presented.
    ShownFrame shown_;
    CellGrid lastGrid_{};
    int lastCursorX_ = 1;
    int lastCursorY_ = 1;
    bool presented_ = false;
    // The frame, not the notice that the terminal is too small, is shown.
    bool frameShown_ = false;
};

}  // namespace zapamix
