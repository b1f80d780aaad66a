// What a backend hands the program each time it waits: one event, read by
// getKey. A key press, Ctrl+Break, a mouse report or a pasted text, each
// kind with fields of its own.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

#include "console/keys.h"

namespace zapamix {

enum class InputKind : std::uint8_t {
    key,        // key holds it
    ctrlBreak,  // the user broke the program off (Ctrl+C)
    mouse,      // mouse holds it
    paste,      // pasted holds the text
};

enum class MouseAction : std::uint8_t {
    press,
    release,
    wheelUp,
    wheelDown,
};

enum class MouseButton : std::uint8_t {
    none,  // the wheel, or a release that does not say which
    left,
    middle,
    right,
};

// Where and what: x and y are the grid's column and row (1-based), already
// taken out of the terminal's coordinates; reports outside the grid never
// become events.
struct MouseEvent {
    MouseAction action = MouseAction::press;
    MouseButton button = MouseButton::none;
    int x = 0;
    int y = 0;

    friend bool operator==(const MouseEvent&, const MouseEvent&) = default;
};

struct InputEvent {
    InputKind kind = InputKind::key;
    Key key{};
    MouseEvent mouse{};
    // The text as the terminal sent it, UTF-8, between the paste brackets.
    std::string pasted;

    friend bool operator==(const InputEvent&, const InputEvent&) = default;
    // Whether the event is the press of k.
    friend constexpr bool operator==(const InputEvent& event, Key k) {
        return event.kind == InputKind::key && event.key == k;
    }
};

inline InputEvent keyEvent(Key k) { return {InputKind::key, k, {}, {}}; }
inline InputEvent mouseEvent(MouseEvent m) { return {InputKind::mouse, {}, m, {}}; }
inline InputEvent pasteEvent(std::string utf8) { return {InputKind::paste, {}, {}, std::move(utf8)}; }
inline const InputEvent kCtrlBreak{InputKind::ctrlBreak, {}, {}, {}};

}  // namespace zapamix
