#include "terminal/terminal_facts.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "support/temp_directory.h"

namespace zapamix {
namespace {

using Codes = ColourCodes;

TEST(TerminalFactsTest, ColourCodesFollowTheChoiceThenTerminfoAndTheEnvironment) {
    struct Case {
        const char* term;
        int colours;
        ColourHints hints;
        std::optional<Codes> choice;
        Codes codes;
    };
    const ColourHints none;
    const ColourHints xtermItself{.colorTerm = {}, .xtermVersion = true};
    const ColourHints noColour{.colorTerm = {}, .xtermVersion = false, .noColour = true};
    auto colorTerm = [](const char* value) { return ColourHints{.colorTerm = value}; };
    const Case cases[] = {
        {"xterm-256color", 256, none, {}, Codes::palette256},
        {"foot", 16777216, none, {}, Codes::palette256},
        {"rxvt-unicode", 88, none, {}, Codes::ansi16},
        {"xterm-16color", 16, none, {}, Codes::ansi16},
        {"xterm", 8, none, {}, Codes::ansi8},
        // The terminal shows more than its entry declares.
        {"xterm", 8, xtermItself, {}, Codes::palette256},
        {"xterm", 8, colorTerm("truecolor"), {}, Codes::palette256},
        {"xterm", 8, colorTerm("24bit"), {}, Codes::palette256},
        {"xterm", 8, colorTerm("rxvt-unicode-256color"), {}, Codes::palette256},
        {"rxvt-unicode", 88, colorTerm("truecolor"), {}, Codes::palette256},
        {"xterm-16color", 16, xtermItself, {}, Codes::palette256},
        {"xterm", 8, colorTerm("gnome-terminal"), {}, Codes::ansi8},
        {"xterm", 8, colorTerm("TRUECOLOR"), {}, Codes::ansi8},
        // No colours at all: an entry without them, or NO_COLOR.
        {"vt100", 0, none, {}, Codes::none},
        {"vt100", 0, colorTerm("truecolor"), {}, Codes::none},
        {"xterm-256color", 256, noColour, {}, Codes::none},
        // The Linux console keeps the ANSI codes whatever it is told.
        {"linux", 256, none, {}, Codes::ansi16},
        {"linux-16color", 16, none, {}, Codes::ansi16},
        {"linux", 8, none, {}, Codes::ansi8},
        {"linux", 8, colorTerm("truecolor"), {}, Codes::ansi8},
        {"linux", 8, noColour, {}, Codes::none},
        {"linux2.6", 8, colorTerm("truecolor"), {}, Codes::ansi8},
        {"linux+decid", 8, xtermItself, {}, Codes::ansi8},
        {"linuxish-256color", 256, none, {}, Codes::palette256},
        // The user's choice beats everything, NO_COLOR included.
        {"xterm", 8, none, Codes::palette256, Codes::palette256},
        {"xterm-256color", 256, xtermItself, Codes::ansi8, Codes::ansi8},
        {"xterm-256color", 256, noColour, Codes::palette256, Codes::palette256},
        {"vt100", 0, none, Codes::ansi16, Codes::ansi16},
        {"linux", 16, none, Codes::palette256, Codes::palette256},
        {"xterm-256color", 256, none, Codes::none, Codes::none},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(colourCodesFor(c.term, c.colours, c.hints, c.choice), c.codes)
            << c.term << " " << c.colours << " COLORTERM=" << c.hints.colorTerm << " XTERM_VERSION "
            << c.hints.xtermVersion << " NO_COLOR " << c.hints.noColour << " choice "
            << (c.choice ? static_cast<int>(*c.choice) : -1);
    }
}

// The terminal is asked only where its entry declares fewer than 256
// colours, it answers device attributes, and nothing else decided.
TEST(TerminalFactsTest, TheTerminalIsAskedForItsColoursOnlyWhereNothingElseTells) {
    struct Case {
        const char* term;
        ColourHints hints;
        std::optional<Codes> choice;
        bool asked;
    };
    const ColourHints none;
    auto colorTerm = [](const char* value) { return ColourHints{.colorTerm = value}; };
    const Case cases[] = {
        {"xterm", none, {}, true},
        {"xterm-16color", none, {}, true},
        {"screen", none, {}, true},
        {"xterm", colorTerm("gnome-terminal"), {}, true},
        // The entry, the user or the environment tells.
        {"xterm-256color", none, {}, false},
        {"xterm", none, Codes::ansi8, false},
        {"xterm", ColourHints{.colorTerm = {}, .xtermVersion = false, .noColour = true}, {}, false},
        {"xterm", ColourHints{.colorTerm = {}, .xtermVersion = true}, {}, false},
        {"xterm", colorTerm("truecolor"), {}, false},
        {"vt100", none, {}, false},
        // No means of answering: no device attributes request in the entry,
        // or no entry.
        {"rxvt", none, {}, false},
        {"no-such-terminal-type", none, {}, false},
        // The Linux console has no such palette.
        {"linux", none, {}, false},
        {"linux-16color", none, {}, false},
        {"linux2.6", none, {}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(coloursWorthAsking(c.term, loadTerminalFacts(c.term), c.hints, c.choice), c.asked)
            << c.term << " COLORTERM=" << c.hints.colorTerm << " XTERM_VERSION " << c.hints.xtermVersion
            << " NO_COLOR " << c.hints.noColour << " choice " << (c.choice ? static_cast<int>(*c.choice) : -1);
    }
}

// An empty choice has two meanings, told apart by the return value: true means automatic, false
// means refused with a text in error.
TEST(TerminalFactsTest, TheOptionElseTheVariableNamesTheChoice) {
    struct Case {
        std::optional<std::string> option;
        // nullptr is an unset variable. An empty one is accepted the same way, whereas an empty
        // option is refused.
        const char* variable;
        std::optional<Codes> choice;
        std::string error;  // empty: accepted
    };
    // A bad option is an error even when the variable is good: "256color" with "8" does not fall
    // back to 8. The message names the source at fault and shows control bytes escaped.
    const Case cases[] = {
        {{}, nullptr, std::nullopt, ""},
        {{}, "", std::nullopt, ""},
        {"auto", nullptr, std::nullopt, ""},
        {"256", nullptr, Codes::palette256, ""},
        {"16", nullptr, Codes::ansi16, ""},
        {"8", nullptr, Codes::ansi8, ""},
        {"none", nullptr, Codes::none, ""},
        {{}, "none", Codes::none, ""},
        {{}, "256", Codes::palette256, ""},
        // The option goes first, auto too.
        {"8", "256", Codes::ansi8, ""},
        {"auto", "none", std::nullopt, ""},
        {"", nullptr, std::nullopt, "--colours is '', not one of auto, 256, 16, 8, none"},
        {"AUTO", nullptr, std::nullopt, "--colours is 'AUTO', not one of auto, 256, 16, 8, none"},
        {"256color", "8", std::nullopt, "--colours is '256color', not one of auto, 256, 16, 8, none"},
        {{}, "x\x1b[2J", std::nullopt, "ZAPAMIX_COLOURS is 'x\\x1b[2J', not one of auto, 256, 16, 8, none"},
    };
    for (const Case& c : cases) {
        // Fresh for each row, so a value left by the row before cannot make a check pass.
        std::optional<Codes> choice;
        std::string error;
        // The null test is needed because appending a null char pointer to a std::string is
        // undefined.
        const std::string shown = c.option.value_or("(no option)") + " " + (c.variable ? c.variable : "(unset)");
        EXPECT_EQ(chooseColours(c.option, c.variable, choice, error), c.error.empty()) << shown;
        EXPECT_EQ(error, c.error) << shown;
        EXPECT_EQ(choice, c.choice) << shown;
    }
}

// Mouse reports where the entry names them (kmous) or the terminal is
// xterm-like, bracketed paste where the entry names it (BE) or the terminal
// is xterm-like; the Linux console neither, whatever the choice.
TEST(TerminalFactsTest, MouseReportsAndPastesAreAskedOfTerminalsThatSendThem) {
    using Mouse = MouseChoice;
    struct Case {
        const char* term;
        Mouse mouse;
        bool asksMouse;
        bool asksPaste;
    };
    const Case cases[] = {
        {"xterm", Mouse::automatic, true, true},
        {"xterm-256color", Mouse::automatic, true, true},
        {"tmux-256color", Mouse::automatic, true, true},
        {"screen", Mouse::automatic, true, true},
        {"screen.xterm-256color", Mouse::automatic, true, true},
        {"gnome-256color", Mouse::automatic, true, true},  // XT
        {"st-256color", Mouse::automatic, true, true},     // BE
        {"rxvt-unicode", Mouse::automatic, true, false},   // kmous alone
        {"putty", Mouse::automatic, true, true},
        {"vt100", Mouse::automatic, false, false},
        {"ansi", Mouse::automatic, false, false},
        {"no-such-terminal-type", Mouse::automatic, false, false},
        // A type this machine has no entry for, by its name.
        {"xterm-no-such-flavour", Mouse::automatic, true, true},
        {"tmux-no-such-flavour", Mouse::automatic, true, true},
        {"linux", Mouse::automatic, false, false},
        {"linux", Mouse::on, false, false},
        {"linux-16color", Mouse::on, false, false},
        {"vt100", Mouse::on, true, false},
        {"no-such-terminal-type", Mouse::on, true, false},
        {"xterm-256color", Mouse::off, false, true},
        {"tmux-256color", Mouse::off, false, true},
    };
    for (const Case& c : cases) {
        const ReportModes modes = reportModesFor(c.term, loadTerminalFacts(c.term), c.mouse);
        EXPECT_EQ(modes.mouse, c.asksMouse) << c.term << " " << static_cast<int>(c.mouse);
        EXPECT_EQ(modes.paste, c.asksPaste) << c.term << " " << static_cast<int>(c.mouse);
    }
}

TEST(TerminalFactsTest, TheOptionElseTheVariableChoosesTheMouse) {
    using Mouse = MouseChoice;
    struct Case {
        std::optional<std::string> option;
        const char* variable;
        Mouse choice;
        std::string error;  // empty: accepted
    };
    const Case cases[] = {
        {{}, nullptr, Mouse::automatic, ""},
        {{}, "", Mouse::automatic, ""},
        {"auto", nullptr, Mouse::automatic, ""},
        {"on", nullptr, Mouse::on, ""},
        {"off", nullptr, Mouse::off, ""},
        {{}, "off", Mouse::off, ""},
        {{}, "on", Mouse::on, ""},
        {"on", "off", Mouse::on, ""},
        {"auto", "off", Mouse::automatic, ""},
        {"", "on", Mouse::automatic, "--mouse is '', not one of auto, on, off"},
        {"ON", nullptr, Mouse::automatic, "--mouse is 'ON', not one of auto, on, off"},
        {{}, "yes", Mouse::automatic, "ZAPAMIX_MOUSE is 'yes', not one of auto, on, off"},
        {{}, "\x1b[?1000h", Mouse::automatic, "ZAPAMIX_MOUSE is '\\x1b[?1000h', not one of auto, on, off"},
    };
    for (const Case& c : cases) {
        Mouse choice = Mouse::automatic;
        std::string error;
        const std::string shown = c.option.value_or("(no option)") + " " + (c.variable ? c.variable : "(unset)");
        EXPECT_EQ(chooseMouse(c.option, c.variable, choice, error), c.error.empty()) << shown;
        EXPECT_EQ(error, c.error) << shown;
        EXPECT_EQ(choice, c.choice) << shown;
    }
}

// Zero colours and an unknown type are different results: vt100 is known and has 0, a missing
// entry is unknown and gets 8. A host without one of the entries fails its row with known false.
TEST(TerminalFactsTest, TerminfoGivesTheColoursOfAnEntryAndNoneForAnEntryWithout) {
    struct Case {
        const char* term;
        bool known;
        int colours;
    };
    const Case cases[] = {
        {"xterm-256color", true, 256}, {"tmux-256color", true, 256}, {"xterm", true, 8},
        {"linux", true, 8},           {"vt100", true, 0},           {"dumb", true, 0},
        // An unknown type is taken for an 8-colour ANSI terminal.
        {"no-such-terminal-type", false, 8},
        {"", false, 8},
    };
    for (const Case& c : cases) {
        const TerminalFacts facts = loadTerminalFacts(c.term);
        EXPECT_EQ(facts.known, c.known) << c.term;
        EXPECT_EQ(facts.colours, c.colours) << c.term;
    }
}

TEST(TerminalFactsTest, ATerminalThatCannotAddressItsCursorIsRefusedByName) {
    const std::string needs = " cursor addressing (cup), which a full-screen program needs";
    struct Case {
        const char* term;
        std::string refusal;
    };
    const Case cases[] = {
        {nullptr, "zapamix: TERM is not set, so there is no" + needs},
        {"", "zapamix: TERM is empty, so there is no" + needs},
        {"dumb", "zapamix: TERM=dumb has no" + needs},
        {"xterm-256color", ""},
        {"linux", ""},
        {"vt100", ""},
        // Taken for an ANSI terminal, as before.
        {"no-such-terminal-type", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(terminalRefusal(c.term, loadTerminalFacts(c.term)), c.refusal) << (c.term ? c.term : "(unset)");
    }
}

TEST(TerminalFactsTest, TheCursorShapeIsABlinkingUnderlineWhereTheEntryCanSetItAndTheTerminalsOwnAfter) {
    struct Case {
        const char* term;
        std::string on, off;
    };
    const Case cases[] = {
        {"xterm-256color", "\x1B[3 q", "\x1B[2 q"},
        {"tmux-256color", "\x1B[3 q", "\x1B[2 q"},
        {"xterm", "\x1B[3 q", "\x1B[2 q"},
        // No Ss: the shape is left alone.
        {"screen", "", ""},
        {"linux", "", ""},
        {"no-such-terminal-type", "", ""},
    };
    for (const Case& c : cases) {
        const TerminalFacts facts = loadTerminalFacts(c.term);
        EXPECT_EQ(facts.cursorShapeOn, c.on) << c.term;
        EXPECT_EQ(facts.cursorShapeOff, c.off) << c.term;
    }
}

TEST(TerminalFactsTest, WithoutSeTheTerminalsOwnShapeIsSsZero) {
    testing::TempDirectory dir;
    testing::writeFileBytes("entry", "zapamix-ss-only|Ss without Se,\n\tcup=\\E[%i%p1%d;%p2%dH, Ss=\\E[%p1%d q,\n");
    if (std::system("tic -x -o terminfo entry") != 0) GTEST_SKIP() << "tic cannot compile an entry";
    const std::string terminfo = (dir.path() / "terminfo").string();
    ::setenv("TERMINFO", terminfo.c_str(), 1);
    const TerminalFacts facts = loadTerminalFacts("zapamix-ss-only");
    ::unsetenv("TERMINFO");
    EXPECT_TRUE(facts.known);
    EXPECT_EQ(facts.cursorShapeOn, "\x1B[3 q");
    EXPECT_EQ(facts.cursorShapeOff, "\x1B[0 q");
}

TEST(TerminalFactsTest, ControlsAreThoseTheEntryDeclaresInOurForms) {
    struct Case {
        const char* term;
        bool erase, region, upByCount, attributesOff;
    };
    // An unknown type gets 8 colours but none of these controls, so the two results must not be
    // derived from each other.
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

// Three states are tried in turn: set, set to nothing, and unset. The last also leaves the
// environment without these variables for tests that run later in the same process.
TEST(TerminalFactsTest, TheHintsComeFromTheEnvironmentAndAnEmptyVariableCountsAsUnset) {
    ::setenv("COLORTERM", "truecolor", 1);
    ::setenv("XTERM_VERSION", "XTerm(379)", 1);
    ::setenv("NO_COLOR", "1", 1);
    ColourHints hints = colourHintsFromEnvironment();
    EXPECT_EQ(hints.colorTerm, "truecolor");
    EXPECT_TRUE(hints.xtermVersion);
    EXPECT_TRUE(hints.noColour);
    // Overwrites with empty strings rather than unsetting, since getenv still finds such a
    // variable and a mere null check would count it as set.
    for (const char* name : {"COLORTERM", "XTERM_VERSION", "NO_COLOR"}) ::setenv(name, "", 1);
    hints = colourHintsFromEnvironment();
    EXPECT_EQ(hints.colorTerm, "");
    EXPECT_FALSE(hints.xtermVersion);
    EXPECT_FALSE(hints.noColour);
    for (const char* name : {"COLORTERM", "XTERM_VERSION", "NO_COLOR"}) ::unsetenv(name);
    hints = colourHintsFromEnvironment();
    EXPECT_EQ(hints.colorTerm, "");
    EXPECT_FALSE(hints.xtermVersion || hints.noColour);
}

}  // namespace
}  // namespace zapamix
