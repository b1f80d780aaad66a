#include "terminal/terminal_facts.h"

#include <gtest/gtest.h>

namespace zapamix {
namespace {

TEST(TerminalFactsTest, ColourCodesFollowTheColoursOnOffer) {
    struct Case {
        const char* term;
        int colours;
        ColourCodes codes;
    };
    const Case cases[] = {
        {"xterm-256color", 256, ColourCodes::palette256},
        {"foot", 16777216, ColourCodes::palette256},
        {"rxvt-unicode", 88, ColourCodes::ansi16},
        {"xterm-16color", 16, ColourCodes::ansi16},
        {"xterm", 8, ColourCodes::ansi8},
        {"vt100", 0, ColourCodes::ansi8},
        // The Linux console keeps the ANSI codes whatever its entry offers.
        {"linux", 256, ColourCodes::ansi16},
        {"linux-16color", 16, ColourCodes::ansi16},
        {"linux", 8, ColourCodes::ansi8},
        {"linuxish-256color", 256, ColourCodes::palette256},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colourCodesFor(c.term, c.colours), c.codes) << c.term << " " << c.colours;
    }
    for (const char* term : {"xterm-256color", "tmux-256color", "screen-256color"}) {
        EXPECT_EQ(loadTerminalFacts(term).colourCodes, ColourCodes::palette256) << term;
    }
    for (const char* term : {"xterm", "screen", "linux", "no-such-terminal-type"}) {
        EXPECT_EQ(loadTerminalFacts(term).colourCodes, ColourCodes::ansi8) << term;
    }
}

}  // namespace
}  // namespace zapamix
