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

TEST(TerminalFactsTest, ControlsAreThoseTheEntryDeclaresInOurForms) {
    struct Case {
        const char* term;
        bool erase, region, upByCount, attributesOff;
    };
    const Case cases[] = {
        {"xterm-256color", true, true, true, true},
        // No bce: an erased cell would take the default background.
        {"tmux-256color", false, true, true, true},
        {"screen-256color", false, true, true, true},
        {"linux", true, true, false, true},
        // Its padding aside, a VT100 scrolls as the others; it knows no SGR 22 to 27.
        {"vt100", false, true, false, false},
        {"no-such-terminal-type", false, false, false, false},
    };
    for (const Case& c : cases) {
        const TerminalControls got = loadTerminalFacts(c.term).controls;
        EXPECT_EQ(got.eraseCharacters, c.erase) << c.term;
        EXPECT_EQ(got.scrollRegion, c.region) << c.term;
        EXPECT_EQ(got.scrollUpByCount, c.upByCount) << c.term;
        EXPECT_EQ(got.attributesOff, c.attributesOff) << c.term;
    }
}

}  // namespace
}  // namespace zapamix
