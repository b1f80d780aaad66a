#include "terminal/terminal_output.h"

#include <fcntl.h>
#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>

#include "program/file_handles.h"
#include "program/program_end.h"
#include "support/utf8_text.h"

namespace zapamix {
namespace {

constexpr std::string_view kReset = "<reset>";

// A pseudo-terminal nobody reads until asked to, with the program's
// signal handlers on its slave side for the test's lifetime.
struct StalledTerminal {
    FileDescriptor master{posix_openpt(O_RDWR | O_NOCTTY)};
    FileDescriptor slave;

    StalledTerminal() {
        if (master.get() < 0 || grantpt(master.get()) != 0 || unlockpt(master.get()) != 0) return;
        slave.reset(open(ptsname(master.get()), O_RDWR | O_NOCTTY | O_NONBLOCK));
        termios modes{};
        if (slave.get() < 0 || tcgetattr(slave.get(), &modes) != 0) return;
        // Bytes go through as they are, as in the raw modes.
        cfmakeraw(&modes);
        tcsetattr(slave.get(), TCSANOW, &modes);
        installed = installSignalHandlers(slave.get(), modes, kReset);
    }
    ~StalledTerminal() {
        if (installed) removeSignalHandlers();
    }
    StalledTerminal(const StalledTerminal&) = delete;
    StalledTerminal& operator=(const StalledTerminal&) = delete;

    // Reads what the terminal was sent into got until done(got), for 20
    // seconds at most.
    template <typename Done>
    void read(std::string& got, Done done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done(got) && std::chrono::steady_clock::now() < deadline) {
            pollfd in{master.get(), POLLIN, 0};
            if (poll(&in, 1, 100) <= 0) continue;
            char buffer[4096];
            const ssize_t n = ::read(master.get(), buffer, sizeof buffer);
            if (n > 0) got.append(buffer, static_cast<std::size_t>(n));
        }
    }
    // Reads enough to make room for a few bytes more.
    void makeRoom(std::string& got) {
        read(got, [](const std::string& g) { return g.size() >= 4096; });
    }
    void readUntil(std::string& got, std::string_view end) {
        read(got, [end](const std::string& g) { return g.find(end) != std::string::npos; });
    }

    bool installed = false;
};

// Sends lead, then shaded cells until a write waits for the terminal and a
// signal that ends the program breaks it off, as when it is killed while
// the terminal does not read.
void sendUntilBrokenOff(TerminalOutput& output, const std::string& lead) {
    const std::string shades = testing::repeated("▒", 1000);
    raise(SIGTERM);
    try {
        output.send(lead);
        for (int i = 0; i < 1000; ++i) output.send(shades);
        ADD_FAILURE() << "the terminal took everything";
    } catch (const ProgramEnd& end) {
        EXPECT_EQ(end.signal, SIGTERM);
    }
}

// Whether bytes are lead, whole shaded cells and then end.
::testing::AssertionResult wholeCharacters(const std::string& bytes, const std::string& lead, std::string_view end) {
    const std::string shade = "▒";
    std::string middle = bytes;
    if (middle.rfind(lead, 0) != 0 || middle.size() < lead.size() + end.size() ||
        middle.compare(middle.size() - end.size(), end.size(), end) != 0)
        return ::testing::AssertionFailure() << "not lead ... end: " << bytes.size() << " bytes";
    middle = middle.substr(lead.size(), middle.size() - lead.size() - end.size());
    if (middle.size() % shade.size() != 0 || middle != testing::repeated(shade, static_cast<int>(middle.size() / 3)))
        return ::testing::AssertionFailure() << "a character cut: " << middle.size() << " bytes of shades, ending "
                                             << ::testing::PrintToString(bytes.substr(bytes.size() - end.size() - 6));
    return ::testing::AssertionSuccess();
}

// What goes to the terminal after a frame broken off, once it reads again:
// the program's next frame, or the reset as the signal handlers and a
// terminal given up put it in behind what is queued.
struct AfterBrokenOff {
    const char* what;
    std::string_view end;  // the last bytes sent
    void (*send)(TerminalOutput& output, StalledTerminal& term);
};

const AfterBrokenOff kAfterBrokenOff[] = {
    {"the next frame", "<next frame>", [](TerminalOutput& output, StalledTerminal&) { output.send("<next frame>"); }},
    {"the reset", kReset,
     [](TerminalOutput&, StalledTerminal& term) {
         pollfd out{term.slave.get(), POLLOUT, 0};
         ASSERT_EQ(poll(&out, 1, 20000), 1);
         dropOutputAndReset();
     }},
};

TEST(TerminalOutputTest, WhatFollowsAFrameBrokenOffInsideACharacterFinishesItFirst) {
    for (const AfterBrokenOff& after : kAfterBrokenOff) {
        // Lead bytes of each length, so that the terminal's room ends inside
        // a character for one of them at least.
        for (const std::string lead : {"", "x", "xx"}) {
            SCOPED_TRACE(std::string(after.what) + ", lead of " + std::to_string(lead.size()));
            StalledTerminal term;
            ASSERT_TRUE(term.installed);
            TerminalFiles files(term.slave.get(), term.slave.get());
            TakenSignals signals;
            TerminalOutput output(files, signals);
            sendUntilBrokenOff(output, lead);
            std::string got;
            term.makeRoom(got);
            after.send(output, term);
            term.readUntil(got, after.end);
            EXPECT_TRUE(wholeCharacters(got, lead, after.end));
        }
    }
}

}  // namespace
}  // namespace zapamix
