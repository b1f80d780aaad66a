// What a backend hands the program each time it waits: one event, read by
// getKey. Today a key press or Ctrl+Break; a kind of its own, with fields of
// its own, for each further source.
#pragma once

#include <cstdint>

#include "console/keys.h"

namespace zapamix {

enum class InputKind : std::uint8_t {
    key,        // key holds it
    ctrlBreak,  // the user broke the program off (Ctrl+C)
};

struct InputEvent {
    InputKind kind = InputKind::key;
    Key key{};

    friend constexpr bool operator==(const InputEvent&, const InputEvent&) = default;
    // Whether the event is the press of k.
    friend constexpr bool operator==(const InputEvent& event, Key k) {
        return event.kind == InputKind::key && event.key == k;
    }
};

constexpr InputEvent keyEvent(Key k) { return {InputKind::key, k}; }
inline constexpr InputEvent kCtrlBreak{InputKind::ctrlBreak, {}};

}  // namespace zapamix
