// The one-row text input field.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"

namespace zapamix {

// editLine modes.
inline constexpr int kPlainText = 0;
// Refuses characters not allowed in a file name, with a hint.
inline constexpr int kFileName = 1;
// Lets the page, function and control keys end the input with their own codes, and Tab confirm it.
inline constexpr int kEditorField = 3;
// Like kEditorField, but also returns lineResult::changed at the first edit, which is already in
// the text.
inline constexpr int kEditorFieldUntilChange = 99;


// Result codes.
namespace lineResult {
// For Enter, and for Tab in the editor modes.
inline constexpr std::uint8_t confirmed = 0;
inline constexpr std::uint8_t cancelled = 1;
inline constexpr std::uint8_t pageUp = 10;
inline constexpr std::uint8_t pageDown = 11;
inline constexpr std::uint8_t f1 = 12;
inline constexpr std::uint8_t f2 = 13;
inline constexpr std::uint8_t ctrlS = 21;
inline constexpr std::uint8_t ctrlA = 22;
inline constexpr std::uint8_t ctrlF = 23;
inline constexpr std::uint8_t ctrlD = 24;
inline constexpr std::uint8_t changed = 99;
}  // namespace lineResult

void editLine(Console& con, int x, int y, int maxLength, std::string& text, std::uint8_t& result, int mode);

}  // namespace zapamix
