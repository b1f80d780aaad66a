#include "terminal/terminal_input.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string_view>
#include <thread>

#include "program/file_handles.h"

namespace zapamix {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// The key read over a pipe standing for the terminal.
struct PipeTerminal {
    FileDescriptor in, out;
    TerminalFiles files;
    TerminalInput input;
    TakenSignals signals;

    PipeTerminal() : files(openPipe(), -1), input(files, TerminalFacts{}) {}

    int openPipe() {
        int fds[2] = {-1, -1};
        if (pipe(fds) != 0) return -1;
        in.reset(fds[0]);
        out.reset(fds[1]);
        return fds[0];
    }
    bool type(std::string_view bytes) const {
        return write(out.get(), bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    std::optional<InputEvent> next() { return input.readEvent(signals); }
};

// A paste comes in pieces with pauses longer than a key sequence may take:
// still one paste, not keys, and the key after it a key.
TEST(TerminalInputTest, APasteWaitsForItsRestLongerThanAKeySequence) {
    PipeTerminal t;
    std::thread sender([&] {
        t.type("\x1B[200~ab\x1B[2");
        std::this_thread::sleep_for(250ms);
        t.type("01~x");
    });
    EXPECT_EQ(t.next(), pasteEvent("ab"));
    EXPECT_EQ(t.next(), keyEvent(characterKey('x')));
    sender.join();
}

// A terminal that never closes the brackets: the paste ends once its wait
// is over, and what comes next is keys.
TEST(TerminalInputTest, AnUnclosedPasteEndsAfterItsWait) {
    PipeTerminal t;
    ASSERT_TRUE(t.type("\x1B[200~abc"));
    const auto started = Clock::now();
    EXPECT_EQ(t.next(), pasteEvent("abc"));
    EXPECT_GE(Clock::now() - started, 500ms);
    ASSERT_TRUE(t.type("x"));
    EXPECT_EQ(t.next(), keyEvent(characterKey('x')));
}

// The suspend character inside a paste is text. In a process group of its
// own, so that a fault stops nothing but the child.
TEST(TerminalInputTest, TheSuspendCharacterInAPasteIsText) {
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        setpgid(0, 0);
        std::signal(SIGTSTP, SIG_IGN);
        PipeTerminal t;
        t.input.setSuspendCharacter('\x1A');
        // Read apart, the suspend character starts what comes second.
        std::thread sender([&] {
            t.type("\x1B[200~a");
            std::this_thread::sleep_for(150ms);
            t.type("\x1A" "b\x1B[201~");
        });
        const bool text = t.next() == pasteEvent("a\x1A" "b");
        sender.join();
        _exit(text ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace zapamix
