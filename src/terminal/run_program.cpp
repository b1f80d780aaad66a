#include "terminal/run_program.h"

#include <new>

#include "program/program_end.h"
#include "terminal/signal_relay.h"
#include "terminal/terminal_backend.h"

namespace zapamix {

namespace {

constexpr std::string_view kOutOfMemoryPlace = "memory allocation";

ProgramEnd outOfMemoryEnd() {
    try {
        runtimeError(dosError::outOfMemory, kOutOfMemoryPlace);
    } catch (ProgramEnd& end) {
        return end;
    }
}

}  // namespace

int runOnTerminal(void (*body)(Console&), const TerminalChoices& choices) {
    TerminalBackend terminal(choices);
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
