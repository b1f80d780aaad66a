// Asking the terminal whether it has a 256-colour palette, where terminfo
// declares fewer colours and the environment tells nothing (xterm reached
// over ssh): the colour of palette entry 255 (OSC 4), then a primary device
// attributes request. Every terminal answers the latter, and answers in
// order, so its answer ends the wait: a terminal that answers costs no more
// than its answer takes, one that answers nothing a short bound.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "terminal/terminal_files.h"
#include "terminal/terminal_output.h"

namespace zapamix {

inline constexpr std::string_view kColourQuestion = "\x1B]4;255;?\x1B\\\x1B[c";

// What the answers read so far told.
struct ColourAnswer {
    bool ended = false;       // the device attributes came: no answer follows
    bool palette256 = false;  // the terminal told the colour of entry 255
};

// Takes the terminal's whole answers (OSC and DCS strings, the device
// attributes) out of bytes, as far as the device attributes, and notes what
// they told in answer. Anything else stays: keys typed meanwhile, an answer
// not yet whole and what follows it.
void takeColourAnswers(std::string& bytes, ColourAnswer& answer);

class ColourQuestion {
public:
    // Asks, and reads the answers until they end or the bound has passed;
    // true when the terminal has a 256-colour palette. What came besides
    // the answers is appended to typed.
    bool ask(const TerminalFiles& files, TerminalOutput& output, std::string& typed);

    // Before the terminal is given back: answers that did not come in time
    // and may still come are waited for a while and dropped, so that none
    // reaches the shell. Keys read meanwhile are dropped too.
    void settle(const TerminalFiles& files);

private:
    bool unanswered_ = false;
    std::chrono::steady_clock::time_point askedAt_{};
};

}  // namespace zapamix
