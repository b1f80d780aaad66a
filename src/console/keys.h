// Keys as DOS reports them: a character (code page 852) or control code, or
// a key without a character by its scan code. The screens compare these.
#pragma once

#include <cstdint>

namespace zapamix {

struct Key {
    bool extended = false;  // code is a scan code
    std::uint8_t code = 0;
    friend constexpr bool operator==(Key, Key) = default;
};

constexpr Key characterKey(std::uint8_t code) { return {false, code}; }
constexpr Key extendedKey(std::uint8_t scanCode) { return {true, scanCode}; }

}  // namespace zapamix

namespace zapamix::key {

inline constexpr Key ctrlA = characterKey(1);
inline constexpr Key ctrlD = characterKey(4);
inline constexpr Key ctrlF = characterKey(6);
inline constexpr Key backspace = characterKey(8);
inline constexpr Key tab = characterKey(9);
inline constexpr Key ctrlL = characterKey(12);
inline constexpr Key enter = characterKey(13);
inline constexpr Key ctrlN = characterKey(14);
inline constexpr Key ctrlO = characterKey(15);
inline constexpr Key ctrlS = characterKey(19);
inline constexpr Key ctrlU = characterKey(21);
inline constexpr Key esc = characterKey(27);

inline constexpr Key f1 = extendedKey(59);
inline constexpr Key f2 = extendedKey(60);
inline constexpr Key f3 = extendedKey(61);
inline constexpr Key f4 = extendedKey(62);
inline constexpr Key f5 = extendedKey(63);
inline constexpr Key f6 = extendedKey(64);
inline constexpr Key f7 = extendedKey(65);
inline constexpr Key f8 = extendedKey(66);
inline constexpr Key f9 = extendedKey(67);
inline constexpr Key f10 = extendedKey(68);
inline constexpr Key home = extendedKey(71);
inline constexpr Key up = extendedKey(72);
inline constexpr Key pageUp = extendedKey(73);
inline constexpr Key left = extendedKey(75);
inline constexpr Key right = extendedKey(77);
inline constexpr Key end = extendedKey(79);
inline constexpr Key down = extendedKey(80);
inline constexpr Key pageDown = extendedKey(81);
inline constexpr Key insert = extendedKey(82);
inline constexpr Key del = extendedKey(83);
inline constexpr Key f11 = extendedKey(133);
inline constexpr Key f12 = extendedKey(134);

}  // namespace zapamix::key
