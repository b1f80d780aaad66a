#include "terminal/terminal_facts.h"

#include <curses.h>
#include <term.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>

#include "console/keys.h"
#include "text/codepage852.h"

namespace zapamix {

namespace {

struct TerminfoKey {
    const char* capability;
    Key key;
};

const TerminfoKey kTerminfoKeys[] = {
    {"kf1", key::f1},       {"kf2", key::f2},
    {"kf3", key::f3},       {"kf4", key::f4},
    {"kf5", key::f5},       {"kf6", key::f6},
    {"kf7", key::f7},       {"kf8", key::f8},
    {"kf9", key::f9},       {"kf10", key::f10},
    {"kf11", key::f11},     {"kf12", key::f12},
    {"kcuu1", key::up},     {"kcud1", key::down},
    {"kcub1", key::left},   {"kcuf1", key::right},
    {"khome", key::home},   {"kend", key::end},
    {"kpp", key::pageUp},   {"knp", key::pageDown},
    {"kdch1", key::del},    {"kich1", key::insert},
    {"kent", key::enter},
};

struct ColourWord {
    std::string_view word;
    std::optional<ColourCodes> choice;
};

const ColourWord kColourWords[] = {
    {"auto", std::nullopt},
    {"256", ColourCodes::palette256},
    {"16", ColourCodes::ansi16},
    {"8", ColourCodes::ansi8},
    {"none", ColourCodes::none},
};

struct MouseWord {
    std::string_view word;
    MouseChoice choice;
};

const MouseWord kMouseWords[] = {
    {"auto", MouseChoice::automatic},
    {"on", MouseChoice::on},
    {"off", MouseChoice::off},
};

// Types whose terminals take xterm's mouse and paste modes whether or not
// the entry says so (an entry missing on this machine among them).
constexpr std::string_view kXtermLikeNames[] = {"xterm", "tmux", "screen"};

// Debian's xterm and many others keep TERM=xterm, whose entry declares 8
// colours, and tell what they show through the environment instead.
bool showsMoreThanDeclared(const ColourHints& hints) {
    const std::string_view colorTerm = hints.colorTerm;
    return colorTerm == "truecolor" || colorTerm == "24bit" || colorTerm.find("256") != std::string_view::npos ||
           hints.xtermVersion;
}

// linux, linux-16color, linux+decid, linux2.6, ...
bool linuxConsole(std::string_view termName) {
    if (!termName.starts_with("linux")) return false;
    const std::string_view rest = termName.substr(5);
    return rest.empty() || rest[0] == '-' || rest[0] == '+' || (rest[0] >= '0' && rest[0] <= '9');
}

std::string stringCapability(const char* name) {
    // tigetstr takes a char* for historical reasons; it does not write to it.
    char* value = tigetstr(const_cast<char*>(name));
    if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
    return value;
}

// A capability's string without its padding ("$<5>"), which only real
// terminals of the 1980s needed.
std::string unpadded(const char* name) {
    std::string s = stringCapability(name);
    for (std::size_t at = s.find("$<"); at != std::string::npos; at = s.find("$<", at)) {
        const std::size_t end = s.find('>', at);
        if (end == std::string::npos) break;
        s.erase(at, end - at + 1);
    }
    return s;
}

// DECSCUSR's styles, as Ss takes them.
constexpr int kBlinkingUnderline = 3;
constexpr int kTerminalsOwnShape = 0;

std::string withNumber(const std::string& capability, int n) {
    const char* s = tiparm(capability.c_str(), n);
    return s != nullptr ? s : std::string();
}

void readCursorShapes(TerminalFacts& facts) {
    const std::string ss = stringCapability("Ss");
    if (ss.empty()) return;
    facts.cursorShapeOn = withNumber(ss, kBlinkingUnderline);
    facts.cursorShapeOff = stringCapability("Se");
    if (facts.cursorShapeOff.empty()) facts.cursorShapeOff = withNumber(ss, kTerminalsOwnShape);
}

// The controls the entry declares in the forms the writer sends them.
TerminalControls controlsOfEntry() {
    TerminalControls controls;
    const bool backgroundErase = tigetflag(const_cast<char*>("bce")) > 0;
    // Without bce an erased cell takes the default background, not ours.
    controls.eraseCharacters = backgroundErase && unpadded("ech") == "\x1B[%p1%dX";
    controls.scrollRegion = unpadded("csr") == "\x1B[%i%p1%d;%p2%dr" && unpadded("ind") == "\n" &&
                            unpadded("ri") == "\x1BM";
    controls.scrollUpByCount = controls.scrollRegion && unpadded("indn") == "\x1B[%p1%dS";
    // SGR 22 to 27 came together; an entry that ends underline or standout
    // with 24 or 27 has them.
    controls.attributesOff = unpadded("rmul") == "\x1B[24m" || unpadded("rmso") == "\x1B[27m";
    return controls;
}

}  // namespace

ColourHints colourHintsFromEnvironment() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    ColourHints hints;
    if (set("COLORTERM")) hints.colorTerm = std::getenv("COLORTERM");
    hints.xtermVersion = set("XTERM_VERSION");
    hints.noColour = set("NO_COLOR");
    return hints;
}

namespace {

// The word of the option if given, else of the variable; nullopt for
// neither (a variable set to nothing is not set).
std::optional<std::string_view> chosenWord(const std::optional<std::string>& option, const char* variable) {
    if (option) return *option;
    if (variable == nullptr || *variable == '\0') return std::nullopt;
    return variable;
}

// The one line that turns down a word, for a table of words.
template <typename Words>
std::string refusedWord(bool byOption, std::string_view option, const char* variableName, std::string_view word,
                        const Words& words) {
    std::string error =
        std::string(byOption ? option : variableName) + " is '" + escapeControlBytes(word) + "', not one of ";
    for (const auto& w : words) {
        if (&w != std::begin(words)) error += ", ";
        error += w.word;
    }
    return error;
}

}  // namespace

bool chooseColours(const std::optional<std::string>& option, const char* variable,
                   std::optional<ColourCodes>& choice, std::string& error) {
    const std::optional<std::string_view> word = chosenWord(option, variable);
    if (!word) return true;
    for (const ColourWord& w : kColourWords) {
        if (w.word != *word) continue;
        choice = w.choice;
        return true;
    }
    error = refusedWord(option.has_value(), "--colours", kColoursVariable, *word, kColourWords);
    return false;
}

bool chooseMouse(const std::optional<std::string>& option, const char* variable, MouseChoice& choice,
                 std::string& error) {
    const std::optional<std::string_view> word = chosenWord(option, variable);
    if (!word) return true;
    for (const MouseWord& w : kMouseWords) {
        if (w.word != *word) continue;
        choice = w.choice;
        return true;
    }
    error = refusedWord(option.has_value(), "--mouse", kMouseVariable, *word, kMouseWords);
    return false;
}

ReportModes reportModesFor(std::string_view termName, const TerminalFacts& facts, MouseChoice mouse) {
    if (linuxConsole(termName)) return {};
    const bool xtermLike =
        facts.xtermControls || std::any_of(std::begin(kXtermLikeNames), std::end(kXtermLikeNames),
                                           [&](std::string_view name) { return termName.starts_with(name); });
    ReportModes modes;
    modes.mouse = mouse == MouseChoice::on || (mouse == MouseChoice::automatic && (facts.mouseReports || xtermLike));
    modes.paste = facts.bracketedPaste || xtermLike;
    return modes;
}

ColourCodes colourCodesFor(std::string_view termName, int colours, const ColourHints& hints,
                           std::optional<ColourCodes> choice) {
    if (choice) return *choice;
    if (hints.noColour || colours <= 0) return ColourCodes::none;
    const ColourCodes fewest = colours < 16 ? ColourCodes::ansi8 : ColourCodes::ansi16;
    // The Linux console's own palette is the VGA one already.
    if (linuxConsole(termName)) return fewest;
    if (colours >= 256 || showsMoreThanDeclared(hints)) return ColourCodes::palette256;
    return fewest;
}

bool coloursWorthAsking(std::string_view termName, const TerminalFacts& facts, const ColourHints& hints,
                        std::optional<ColourCodes> choice) {
    return !choice && !hints.noColour && facts.colours > 0 && facts.colours < 256 && !linuxConsole(termName) &&
           !showsMoreThanDeclared(hints) && facts.answersDeviceAttributes;
}

std::string terminalRefusal(const char* termName, const TerminalFacts& facts) {
    std::string what;
    if (termName == nullptr) {
        what = "TERM is not set, so there is no";
    } else if (*termName == '\0') {
        what = "TERM is empty, so there is no";
    } else if (facts.known && !facts.cursorAddressing) {
        what = "TERM=" + escapeControlBytes(termName) + " has no";
    } else {
        return {};
    }
    return "zapamix: " + what + " cursor addressing (cup), which a full-screen program needs";
}

TerminalFacts loadTerminalFacts(const char* termName) {
    TerminalFacts facts;
    if (termName == nullptr || *termName == '\0') return facts;
    int status = 0;
    // -1: no output descriptor, so setupterm neither asks for the size nor
    // touches any terminal.
    if (setupterm(termName, -1, &status) != OK) return facts;
    facts.known = true;
    facts.cursorAddressing = !stringCapability("cup").empty();
    const int colours = tigetnum(const_cast<char*>("colors"));
    facts.colours = colours > 0 ? colours : 0;
    facts.keypadOn = stringCapability("smkx");
    facts.keypadOff = stringCapability("rmkx");
    facts.controls = controlsOfEntry();
    facts.answersDeviceAttributes = unpadded("u9") == "\x1B[c";
    readCursorShapes(facts);
    facts.mouseReports = !stringCapability("kmous").empty();
    facts.bracketedPaste = !stringCapability("BE").empty();
    facts.xtermControls = tigetflag(const_cast<char*>("XT")) > 0;
    for (const TerminfoKey& k : kTerminfoKeys) {
        std::string sequence = stringCapability(k.capability);
        if (!sequence.empty()) facts.keys.emplace_back(std::move(sequence), k.key);
    }
    del_curterm(cur_term);
    return facts;
}

}  // namespace zapamix
