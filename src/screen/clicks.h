// The mouse on the screens: a click is the left button's press, and each
// screen turns it into the keys that reach the place clicked, which its key
// loops then read (queueKeys). Releases and the other buttons do nothing.
#pragma once

#include <vector>

#include "console/console.h"

namespace zapamix {

using KeyList = std::vector<Key>;

constexpr bool isClick(const InputEvent& event) {
    return event.kind == InputKind::mouse && event.mouse.action == MouseAction::press &&
           event.mouse.button == MouseButton::left;
}

constexpr bool isWheelUp(const InputEvent& event) {
    return event.kind == InputKind::mouse && event.mouse.action == MouseAction::wheelUp;
}
constexpr bool isWheelDown(const InputEvent& event) {
    return event.kind == InputKind::mouse && event.mouse.action == MouseAction::wheelDown;
}

// A click inside the rectangle, corners included.
constexpr bool clickIn(const InputEvent& event, int x1, int y1, int x2, int y2) {
    return isClick(event) && event.mouse.x >= x1 && event.mouse.x <= x2 && event.mouse.y >= y1 &&
           event.mouse.y <= y2;
}

constexpr bool clickOrWheel(const InputEvent& event) {
    return isClick(event) || isWheelUp(event) || isWheelDown(event);
}

// What a wait for any key takes: a key, a click anywhere or a turn of the
// wheel. A paste is no key.
constexpr bool goesOn(const InputEvent& event) { return event.kind == InputKind::key || clickOrWheel(event); }

// The keys that move a selection from place from to place to: back for
// each place towards the start, on for each towards the end.
KeyList stepKeys(int from, int to, Key back, Key on);

// Queues the keys, if any, for the key loops and says whether there were.
bool playKeys(Console& con, const KeyList& keys);

}  // namespace zapamix
