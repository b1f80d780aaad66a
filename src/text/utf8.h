// UTF-8, as typed keys, word lists and the program's own literals come in.
// Only the well-formed sequences are characters: a shorter form of a code
// point than UTF-8 allows, a surrogate and anything past the last code point
// are refused, so that one character has one spelling and no reader lets
// through what another refuses.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace zapamix {

inline constexpr char32_t kLastCodePoint = 0x10FFFF;

// A code point that UTF-8 can carry: no surrogate, none past the last.
constexpr bool isScalarValue(char32_t cp) { return cp <= kLastCodePoint && (cp < 0xD800 || cp > 0xDFFF); }

enum class Utf8Status : std::uint8_t {
    character,   // cp holds the character
    malformed,   // bytes that begin no character
    incomplete,  // the text ends inside a character begun well
};

struct Utf8Sequence {
    Utf8Status status = Utf8Status::malformed;
    char32_t cp = 0;
    // The character's bytes; of a malformed sequence the bytes that might
    // still have begun one (at least one), so that reading goes on at the
    // byte that broke it; of an incomplete one the bytes up to the end.
    std::size_t length = 1;
};

namespace utf8_detail {

// The lead bytes of sequences of two to four bytes, and the second bytes
// each allows: these bounds keep out the shorter forms (after 0xE0, 0xF0),
// the surrogates (after 0xED) and what lies past U+10FFFF (after 0xF4).
// Every later byte is 0x80-0xBF.
struct LeadBytes {
    std::uint8_t first, last;
    std::size_t length;
    std::uint8_t secondLow, secondHigh;
};

inline constexpr std::array<LeadBytes, 8> kLeadBytes = {{
    {0xC2, 0xDF, 2, 0x80, 0xBF},
    {0xE0, 0xE0, 3, 0xA0, 0xBF},
    {0xE1, 0xEC, 3, 0x80, 0xBF},
    {0xED, 0xED, 3, 0x80, 0x9F},
    {0xEE, 0xEF, 3, 0x80, 0xBF},
    {0xF0, 0xF0, 4, 0x90, 0xBF},
    {0xF1, 0xF3, 4, 0x80, 0xBF},
    {0xF4, 0xF4, 4, 0x80, 0x8F},
}};

}  // namespace utf8_detail

// The sequence that starts at text[at] (at < text.size()).
constexpr Utf8Sequence decodeUtf8(std::string_view text, std::size_t at) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    if (lead < 0x80) return {Utf8Status::character, lead, 1};
    for (const utf8_detail::LeadBytes& form : utf8_detail::kLeadBytes) {
        if (lead < form.first || lead > form.last) continue;
        char32_t cp = lead & (0x7F >> form.length);
        for (std::size_t k = 1; k < form.length; ++k) {
            if (at + k == text.size()) return {Utf8Status::incomplete, 0, k};
            const auto c = static_cast<std::uint8_t>(text[at + k]);
            const std::uint8_t low = k == 1 ? form.secondLow : 0x80;
            const std::uint8_t high = k == 1 ? form.secondHigh : 0xBF;
            if (c < low || c > high) return {Utf8Status::malformed, 0, k};
            cp = (cp << 6) | (c & 0x3F);
        }
        return {Utf8Status::character, cp, form.length};
    }
    return {Utf8Status::malformed, 0, 1};
}

// How many bytes UTF-8 takes for a code point.
constexpr std::size_t utf8Length(char32_t cp) { return cp < 0x80 ? 1 : cp < 0x800 ? 2 : cp < 0x10000 ? 3 : 4; }

// Appends the UTF-8 form of a code point.
void appendUtf8(std::string& out, char32_t cp);

}  // namespace zapamix
