#include "terminal/run_program.h"

#include <cstdlib>
#include <iostream>
#include <new>

#include "console/codepage852.h"
#include "console/program_end.h"
#include "terminal/signal_relay.h"
#include "terminal/terminal_backend.h"

namespace zapamix {

namespace {

constexpr std::string_view kOutOfMemoryPlace = "memory allocation";
constexpr int kWrongCommandLine = 2;
constexpr const char* kColoursVariable = "ZAPAMIX_COLOURS";

ProgramEnd outOfMemoryEnd() {
    try {
        runtimeError(dosError::outOfMemory, kOutOfMemoryPlace);
    } catch (ProgramEnd& end) {
        return end;
    }
}

// The colours asked for: the option's, else the variable's (unless set to
// nothing). False, having said why, for a word that names no choice.
bool chooseColours(const std::optional<std::string>& option, std::optional<ColourCodes>& choice) {
    const char* variable = std::getenv(kColoursVariable);
    if (!option && (variable == nullptr || *variable == '\0')) return true;
    const std::string word = option ? *option : variable;
    if (colourChoiceNamed(word, choice)) return true;
    std::cerr << "zapamix: " << (option ? "--colours" : kColoursVariable) << " is '" << escapeControlBytes(word)
              << "', not one of " << colourChoiceWords() << "; see zapamix --help\n";
    return false;
}

}  // namespace

int runOnTerminal(void (*body)(Console&), const std::optional<std::string>& colours) {
    std::optional<ColourCodes> choice;
    if (!chooseColours(colours, choice)) return kWrongCommandLine;
    TerminalBackend terminal(choice);
    Console con(terminal);
    ProgramEnd end;
    try {
        // Before the program creates anything.
        terminal.findTerminal();
        body(con);
    } catch (ProgramEnd& e) {
        end = std::move(e);
    } catch (const std::bad_alloc&) {
        end = outOfMemoryEnd();
    }
    // The program may have drawn after its last key (the farewell box):
    // show that first, then give the terminal back.
    terminal.finish(con, end);
    if (end.signal != 0) raiseWithDefaultAction(end.signal);
    return end.exitCode;
}

}  // namespace zapamix
