// Key codes as getKey returns them: characters and control codes directly,
// extended keys as 0 followed by their scan code.
#pragma once

#include <cstdint>

namespace zapamix::key {

// Announces an extended key: the next getKey call returns its scan code. Code that calls getKey
// directly must make that second call, or the scan code is later taken for a character.
inline constexpr std::uint8_t extended = 0;

// A control code is the letter's place in the alphabet, as D = 4 and S = 19.
inline constexpr std::uint8_t ctrlA = 1;
inline constexpr std::uint8_t ctrlD = 4;
inline constexpr std::uint8_t ctrlF = 6;
inline constexpr std::uint8_t backspace = 8;
inline constexpr std::uint8_t tab = 9;
inline constexpr std::uint8_t ctrlL = 12;
inline constexpr std::uint8_t enter = 13;
inline constexpr std::uint8_t ctrlN = 14;
inline constexpr std::uint8_t ctrlO = 15;
inline constexpr std::uint8_t ctrlS = 19;
inline constexpr std::uint8_t ctrlU = 21;
inline constexpr std::uint8_t esc = 27;

}  // namespace zapamix::key

namespace zapamix::scan {

// Scan codes overlap with characters (59 is also ';'), so compare them only after key::extended.
inline constexpr std::uint8_t f1 = 59;
inline constexpr std::uint8_t f2 = 60;
inline constexpr std::uint8_t f3 = 61;
inline constexpr std::uint8_t f4 = 62;
inline constexpr std::uint8_t f5 = 63;
inline constexpr std::uint8_t f6 = 64;
inline constexpr std::uint8_t f7 = 65;
inline constexpr std::uint8_t f8 = 66;
inline constexpr std::uint8_t f9 = 67;
inline constexpr std::uint8_t f10 = 68;
inline constexpr std::uint8_t home = 71;
inline constexpr std::uint8_t up = 72;
inline constexpr std::uint8_t pageUp = 73;
inline constexpr std::uint8_t left = 75;
inline constexpr std::uint8_t right = 77;
inline constexpr std::uint8_t end = 79;
inline constexpr std::uint8_t down = 80;
inline constexpr std::uint8_t pageDown = 81;
inline constexpr std::uint8_t insert = 82;
inline constexpr std::uint8_t del = 83;
// F11 and F12 do not follow F10 = 68; a range test from f1 to f12 would take in the arrows.
inline constexpr std::uint8_t f11 = 133;
inline constexpr std::uint8_t f12 = 134;

}  // namespace zapamix::scan
