#include "terminal/terminal_facts.h"

#include <curses.h>
#include <term.h>

#include "console/keys.h"

namespace zapamix {

namespace {

struct TerminfoKey {
    const char* capability;
    KeyPress press;
};

constexpr KeyPress extendedKey(std::uint8_t scanCode) { return {KeyKind::extended, scanCode}; }

const TerminfoKey kTerminfoKeys[] = {
    {"kf1", extendedKey(scan::f1)},      {"kf2", extendedKey(scan::f2)},
    {"kf3", extendedKey(scan::f3)},      {"kf4", extendedKey(scan::f4)},
    {"kf5", extendedKey(scan::f5)},      {"kf6", extendedKey(scan::f6)},
    {"kf7", extendedKey(scan::f7)},      {"kf8", extendedKey(scan::f8)},
    {"kf9", extendedKey(scan::f9)},      {"kf10", extendedKey(scan::f10)},
    {"kf11", extendedKey(scan::f11)},    {"kf12", extendedKey(scan::f12)},
    {"kcuu1", extendedKey(scan::up)},    {"kcud1", extendedKey(scan::down)},
    {"kcub1", extendedKey(scan::left)},  {"kcuf1", extendedKey(scan::right)},
    {"khome", extendedKey(scan::home)},  {"kend", extendedKey(scan::end)},
    {"kpp", extendedKey(scan::pageUp)},  {"knp", extendedKey(scan::pageDown)},
    {"kdch1", extendedKey(scan::del)},   {"kich1", extendedKey(scan::insert)},
    {"kent", {KeyKind::character, key::enter}},
};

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

ColourCodes colourCodesFor(std::string_view termName, int colours) {
    if (colours < 16) return ColourCodes::ansi8;
    // The Linux console's own palette is the VGA one already.
    const bool linuxConsole = termName == "linux" || termName.starts_with("linux-");
    if (colours < 256 || linuxConsole) return ColourCodes::ansi16;
    return ColourCodes::palette256;
}

TerminalFacts loadTerminalFacts(const char* termName) {
    TerminalFacts facts;
    if (termName == nullptr || *termName == '\0') return facts;
    int status = 0;
    // -1: no output descriptor, so setupterm neither asks for the size nor
    // touches any terminal.
    if (setupterm(termName, -1, &status) != OK) return facts;
    facts.known = true;
    const int colours = tigetnum(const_cast<char*>("colors"));
    if (colours > 0) facts.colours = colours;
    facts.colourCodes = colourCodesFor(termName, facts.colours);
    facts.keypadOn = stringCapability("smkx");
    facts.keypadOff = stringCapability("rmkx");
    facts.controls = controlsOfEntry();
    for (const TerminfoKey& k : kTerminfoKeys) {
        std::string sequence = stringCapability(k.capability);
        if (!sequence.empty()) facts.keys.emplace_back(std::move(sequence), k.press);
    }
    del_curterm(cur_term);
    return facts;
}

}  // namespace zapamix
