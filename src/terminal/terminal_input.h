// Input from the terminal: the bytes it sends, read as they come, waited on
// a short while when they may be the start of a longer sequence (a lone Esc
// least of all, a paste begun longest), and decoded.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "terminal/key_decoder.h"
#include "terminal/signal_relay.h"
#include "terminal/terminal_facts.h"
#include "terminal/terminal_files.h"

namespace zapamix {

class TerminalInput {
public:
    TerminalInput(const TerminalFiles& files, const TerminalFacts& facts)
        : files_(files), decoder_(makeKeyTable(facts)) {}

    // The next event; nullopt when a signal came first (it went to
    // signals), the suspend character's SIGTSTP among them. Ends the program
    // when the terminal hangs up.
    std::optional<InputEvent> readEvent(TakenSignals& signals);
    // Forgets the bytes read and not yet decoded, a paste begun among them.
    void drop() {
        bytes_.clear();
        decoder_.reset();
    }
    // Bytes read elsewhere, to be decoded before those still to come.
    void keep(std::string_view bytes) {
        bytes_.append(bytes);
        timedOut_ = false;
    }
    // The byte that stops the program as the terminal's suspend character
    // would, had the raw modes not turned it into a byte; none: no byte does.
    void setSuspendCharacter(std::optional<char> c) { suspendCharacter_ = c; }

private:
    bool suspendAsked();

    const TerminalFiles& files_;
    KeyDecoder decoder_;
    std::string bytes_;
    bool timedOut_ = false;
    std::optional<char> suspendCharacter_;
};

}  // namespace zapamix
