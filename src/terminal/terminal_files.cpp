#include "terminal/terminal_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>
#include <string_view>

#include "program/program_end.h"

namespace zapamix {

namespace {

constexpr std::string_view kNoTerminalText = "zapamix: no terminal\n";

}  // namespace

void TerminalFiles::find() {
    if (in_ >= 0) return;
    if (isatty(STDIN_FILENO) && isatty(STDOUT_FILENO)) {
        in_ = STDIN_FILENO;
        // Output goes through a description of its own that does not block;
        // the one shared with the shell stays as it was.
        const char* name = ttyname(STDOUT_FILENO);
        ownOut_.reset(name ? open(name, O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC) : -1);
        out_ = ownOut_.get() >= 0 ? ownOut_.get() : STDOUT_FILENO;
    } else {
        ownIn_.reset(open("/dev/tty", O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
        if (ownIn_.get() < 0) endWithoutTerminal();
        in_ = out_ = ownIn_.get();
    }
}

void endWithoutTerminal() { endProgram(kNoTerminalExitCode, std::string(kNoTerminalText)); }

}  // namespace zapamix
