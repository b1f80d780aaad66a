// What the program needs to know about the user's terminal, read once from
// terminfo. Only terminfo is consulted (setupterm); no curses screen is ever
// created, so ncurses never writes to the terminal.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/console.h"
#include "terminal/screen_writer.h"

namespace zapamix {

struct TerminalFacts {
    bool known = false;   // terminfo had an entry for the terminal
    int colours = 8;      // terminfo's colors
    ColourCodes colourCodes = ColourCodes::ansi8;
    TerminalControls controls;  // none for an unknown type
    std::string keypadOn;   // smkx: the key strings below hold only after it
    std::string keypadOff;  // rmkx
    // The terminal's own key strings (F-keys, cursor keys, Home, End, ...).
    std::vector<std::pair<std::string, KeyPress>> keys;
};

// Facts for the terminal type termName (TERM); an unknown type gives the
// defaults of an 8-colour ANSI terminal and no keys of its own.
TerminalFacts loadTerminalFacts(const char* termName);

// How colours are sent to a terminal of type termName that offers the given
// number of colours.
ColourCodes colourCodesFor(std::string_view termName, int colours);

}  // namespace zapamix
