// The one-row text input field.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/console.h"
#include "screen/clicks.h"

namespace zapamix {

// How the field treats the keys.
enum class LineMode : std::uint8_t {
    plainText = 0,                // only Enter and Esc end it
    fileName = 1,                 // as plain text, refusing what a file name may not hold
    editorField = 3,              // the editor's command keys end it too; Tab is Enter
    editorFieldUntilChange = 99,  // as editorField, and the first change ends it
};

// How the field was left.
enum class LineResult : std::uint8_t {
    confirmed = 0,  // Enter, or Tab in the editor's modes
    cancelled = 1,  // Esc
    pageUp = 10,
    pageDown = 11,
    f1 = 12,
    f2 = 13,
    ctrlS = 21,
    ctrlA = 22,
    ctrlF = 23,
    ctrlD = 24,
    changed = 99,  // the first change, in editorFieldUntilChange
};

// The keys that a mouse event other than a click in the field stands for
// (a click elsewhere, the wheel), on the screen around the field.
using ClickKeys = std::function<KeyList(const InputEvent&)>;

// Edits text in place in the field from column x of row y; on return text
// holds what the field shows, whatever the result. A click in the field
// moves the cursor there; around says what a click elsewhere does (nothing
// without it). A paste types its text at the cursor as far as the field
// takes it, and ends nothing.
LineResult editLine(Console& con, int x, int y, int maxLength, std::string& text, LineMode mode,
                    const ClickKeys& around = {});

}  // namespace zapamix
