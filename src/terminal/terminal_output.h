// The bytes for the terminal, sent whole however slowly it takes them, but
// never blocking the program's end: while the program runs, a signal that
// ends it breaks off a write the terminal does not take; while it ends, a
// terminal that takes nothing for a while is given up, and the reset put in
// place of what it holds.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "terminal/signal_relay.h"
#include "terminal/terminal_files.h"

namespace zapamix {

class TerminalOutput {
public:
    // Signals that come while a write waits go to signals.
    TerminalOutput(const TerminalFiles& files, TakenSignals& signals) : files_(files), signals_(signals) {}

    void send(std::string_view bytes);
    // A report for the user: to the terminal, or to standard error when
    // there is none.
    void sendReport(std::string_view bytes);

    // From now on the terminal gets a short while in all to take what is
    // sent.
    void startEnding();

    // True, once, after a signal that ends the program broke a write off:
    // the terminal shows only part of what was sent.
    bool takeBrokenOff();

private:
    void sendTo(int fd, std::string_view bytes);
    void noteWhereWritingStopped(std::string_view unsent);
    bool waitForTerminal(int fd);
    void giveUp();

    const TerminalFiles& files_;
    TakenSignals& signals_;
    // What finishes the character a write broke off: it goes before
    // anything else.
    std::string unfinished_;
    bool brokenOff_ = false;
    bool ending_ = false;
    bool givenUp_ = false;
    std::chrono::steady_clock::time_point endBy_{};
};

}  // namespace zapamix
