// The screen's colour roles, each named once: what the desktop, the menus,
// the chooser's list, the boxes, their buttons and the status line are
// drawn in.
#pragma once

#include "console/colours.h"

namespace zapamix {

// A foreground on a background.
struct Colours {
    int fg = colour::black;
    int bg = colour::lightGrey;
};

// A button row's labels, on the box's background and, selected, on another.
struct ButtonColours {
    int fg = colour::white;
    int idleBg = colour::lightGrey;
    int selectedBg = colour::red;
};

struct ColourRoles {
    Colours desktop;           // the shade pattern between the bars
    Colours shadow;            // beside and under a window
    Colours menuBar;           // row 1
    Colours menuBarHighlight;  // the bar's item of the open menu or question
    Colours menuFrame;         // a pull-down menu's frame
    Colours item;              // a menu's items, the chooser's names, a field
    Colours highlighted;       // the chosen menu item, the chooser's bar
    Colours statusLine;        // row 25
    // Boxes, by their frame (and title) on their background.
    Colours window;       // the screens' windows and their messages
    Colours entryWindow;  // windows asking for a text, the learning run's question
    Colours quietWindow;  // the description under the list, the farewell box
    Colours dialog;       // the editor's and the learning run's boxes
    Colours warning;      // questions before something is lost or changed, errors
    ButtonColours buttonsOnWindow;
    ButtonColours buttonsOnDialog;
    ButtonColours buttonsOnWarning;
};

inline constexpr ColourRoles kColourRoles{
    .desktop = {colour::blue, colour::lightGrey},
    .shadow = {colour::darkGrey, colour::black},
    .menuBar = {colour::blue, colour::brown},
    .menuBarHighlight = {colour::blue, colour::lightGrey},
    .menuFrame = {colour::blue, colour::lightGrey},
    .item = {colour::black, colour::lightGrey},
    .highlighted = {colour::white, colour::blue},
    .statusLine = {colour::black, colour::cyan},
    .window = {colour::red, colour::lightGrey},
    .entryWindow = {colour::brown, colour::lightGrey},
    .quietWindow = {colour::darkGrey, colour::lightGrey},
    .dialog = {colour::white, colour::blue},
    .warning = {colour::white, colour::red},
    .buttonsOnWindow = {colour::white, colour::lightGrey, colour::red},
    .buttonsOnDialog = {colour::white, colour::blue, colour::red},
    .buttonsOnWarning = {colour::white, colour::red, colour::blue},
};

}  // namespace zapamix
