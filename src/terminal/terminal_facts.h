// What the program needs to know about the user's terminal, read once from
// terminfo. Only terminfo is consulted (setupterm); no curses screen is ever
// created, so ncurses never writes to the terminal.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "renderer/shown_frame.h"

namespace zapamix {

struct TerminalFacts {
    bool known = false;   // terminfo had an entry for the terminal
    bool cursorAddressing = false;  // the entry has cup: the cursor goes anywhere
    int colours = 8;      // terminfo's colors; 0 for an entry without colours
    TerminalControls controls;  // none for an unknown type
    // u9 is the primary device attributes request, which the terminal answers.
    bool answersDeviceAttributes = false;
    std::string keypadOn;   // smkx: the key strings below hold only after it
    std::string keypadOff;  // rmkx
    // Ss for the DOS cursor, a blinking underline, and the terminal's own
    // shape back (Se, or Ss 0 without it); both empty without Ss.
    std::string cursorShapeOn;
    std::string cursorShapeOff;
    // The terminal's own key strings (F-keys, cursor keys, Home, End, ...).
    std::vector<std::pair<std::string, Key>> keys;
    // kmous: the terminal sends mouse reports; BE: it brackets pastes; XT:
    // it understands xterm's own controls.
    bool mouseReports = false;
    bool bracketedPaste = false;
    bool xtermControls = false;
};

// Facts for the terminal type termName (TERM); an unknown type gives the
// defaults of an 8-colour ANSI terminal and no keys of its own.
TerminalFacts loadTerminalFacts(const char* termName);

// Why the screen cannot be drawn on a terminal of type termName (null: TERM
// is not set) with these facts, as one line naming TERM and what it lacks;
// empty when it can. Without a type, or with an entry that cannot address
// the cursor (dumb), it cannot; an unknown type is taken for ANSI.
std::string terminalRefusal(const char* termName, const TerminalFacts& facts);

// What the environment says about colours, beside terminfo.
struct ColourHints {
    std::string colorTerm;      // COLORTERM
    bool xtermVersion = false;  // XTERM_VERSION is set: xterm itself
    bool noColour = false;      // NO_COLOR is set
};

// The hints of this process's environment (a variable set to nothing
// counts as not set).
ColourHints colourHintsFromEnvironment();

inline constexpr const char* kColoursVariable = "ZAPAMIX_COLOURS";

// The user's choice of colour codes: the WHEN of --colours if given, else
// the value of ZAPAMIX_COLOURS (null or empty: none); "auto" is no choice
// (nullopt). False, with a one-line message in error, for a word that is
// none of auto, 256, 16, 8 and none.
bool chooseColours(const std::optional<std::string>& option, const char* variable,
                   std::optional<ColourCodes>& choice, std::string& error);

// How colours are sent to a terminal of type termName whose entry offers
// the given number of colours: as chosen, else as terminfo and the hints
// tell.
ColourCodes colourCodesFor(std::string_view termName, int colours, const ColourHints& hints,
                           std::optional<ColourCodes> choice);

// Whether the terminal itself is to be asked for a 256-colour palette: when
// its entry declares fewer colours, nothing else decided, and it can answer
// (never the Linux console, which has no such palette).
bool coloursWorthAsking(std::string_view termName, const TerminalFacts& facts, const ColourHints& hints,
                        std::optional<ColourCodes> choice);

inline constexpr const char* kMouseVariable = "ZAPAMIX_MOUSE";

// Whether the terminal is asked for mouse reports.
enum class MouseChoice : std::uint8_t {
    automatic,  // where the terminal can send them
    on,         // wherever it may (never the Linux console)
    off,
};

// The user's choice for the mouse: the WHEN of --mouse if given, else the
// value of ZAPAMIX_MOUSE (null or empty: automatic). False, with a one-line
// message in error, for a word that is none of auto, on and off.
bool chooseMouse(const std::optional<std::string>& option, const char* variable, MouseChoice& choice,
                 std::string& error);

// What the terminal is asked to report while the program owns it.
struct ReportModes {
    bool mouse = false;  // button presses and releases and the wheel, SGR coordinates
    bool paste = false;  // pasted text between brackets
};

// The reports to ask a terminal of type termName for: the mouse as chosen,
// automatic meaning where its entry names mouse reports or it is xterm-like
// (XT, or a type whose name starts with xterm, tmux or screen); bracketed
// paste where its entry names it or it is xterm-like. The Linux console is
// asked for neither: it has no SGR mouse reports and no bracketed paste.
ReportModes reportModesFor(std::string_view termName, const TerminalFacts& facts, MouseChoice mouse);

// What the user chose for the terminal.
struct TerminalChoices {
    std::optional<ColourCodes> colours;  // nullopt: as the terminal offers
    MouseChoice mouse = MouseChoice::automatic;
};

}  // namespace zapamix
