// The names of the keys that type no character, one table for the key
// scripts of the screen tests and, through tests/e2e/lib.sh, which reads
// this file, for the keys the tmux runs send: each row on a line of its
// own, the script's name, the key, and tmux's name for it.
#pragma once

#include <string_view>

#include "console/input_event.h"
#include "console/keys.h"

namespace zapamix::testing {

struct KeyName {
    std::string_view name;
    InputEvent event;
    std::string_view tmux;
};

inline const KeyName kKeyNames[] = {
    {"enter", keyEvent(key::enter), "Enter"},
    {"esc", keyEvent(key::esc), "Escape"},
    {"tab", keyEvent(key::tab), "Tab"},
    {"bs", keyEvent(key::backspace), "BSpace"},
    {"f1", keyEvent(key::f1), "F1"},
    {"f2", keyEvent(key::f2), "F2"},
    {"f3", keyEvent(key::f3), "F3"},
    {"f4", keyEvent(key::f4), "F4"},
    {"f5", keyEvent(key::f5), "F5"},
    {"f6", keyEvent(key::f6), "F6"},
    {"f7", keyEvent(key::f7), "F7"},
    {"f8", keyEvent(key::f8), "F8"},
    {"f9", keyEvent(key::f9), "F9"},
    {"f10", keyEvent(key::f10), "F10"},
    {"f11", keyEvent(key::f11), "F11"},
    {"f12", keyEvent(key::f12), "F12"},
    {"up", keyEvent(key::up), "Up"},
    {"down", keyEvent(key::down), "Down"},
    {"left", keyEvent(key::left), "Left"},
    {"right", keyEvent(key::right), "Right"},
    {"home", keyEvent(key::home), "Home"},
    {"end", keyEvent(key::end), "End"},
    {"pgup", keyEvent(key::pageUp), "PageUp"},
    {"pgdn", keyEvent(key::pageDown), "PageDown"},
    {"ins", keyEvent(key::insert), "IC"},
    {"del", keyEvent(key::del), "DC"},
    {"break", kCtrlBreak, "C-c"},  // a terminal sends Ctrl+Break as Ctrl+C
};

}  // namespace zapamix::testing
