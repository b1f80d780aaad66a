// The terminal's modes while the program owns it: raw input (every key a
// byte, nothing echoed), keypad transmit, no autowrap, the DOS cursor shape
// where the terminal can show it, mouse reports and bracketed paste where
// asked for, signal handlers ready to give it all back; and giving it back.
#pragma once

#include <termios.h>

#include <cstdint>
#include <optional>
#include <string>

#include "terminal/terminal_facts.h"
#include "terminal/terminal_files.h"
#include "terminal/terminal_output.h"

namespace zapamix {

// What giving the modes back does with keys typed and not yet read.
enum class PendingKeys : std::uint8_t { dropped, kept };

class TerminalModes {
public:
    TerminalModes(const TerminalFiles& files, const TerminalFacts& facts, ReportModes reports)
        : files_(files), facts_(facts), reports_(reports) {}

    bool taken() const { return taken_; }

    // The terminal's suspend character (stty susp) as found at takeOver;
    // nullopt when there is none.
    std::optional<char> suspendCharacter() const;

    // Saves the terminal's modes and takes it over; ends the program when
    // the terminal refuses.
    void takeOver(TerminalOutput& output);
    // Gives the terminal its own modes back and turns the reports off.
    // Does nothing when not taken.
    void endReports(TerminalOutput& output);
    // Then, once what the terminal sent before it read that has had its
    // chance to come, puts back the rest of what takeOver found. Does
    // nothing when not taken.
    void giveBack(PendingKeys keys);
    // The raw modes and the terminal's modes again, after someone else
    // stopped and continued the program.
    void takeBack(TerminalOutput& output);

private:
    std::string initBytes() const;
    std::string resetBytes() const;
    std::string regionReset() const;

    const TerminalFiles& files_;
    const TerminalFacts& facts_;
    ReportModes reports_;
    termios saved_{};
    bool taken_ = false;
};

}  // namespace zapamix
