#include "text/utf8.h"

namespace zapamix {

void appendUtf8(std::string& out, char32_t cp) {
    // The lead byte marks the length and holds the top bits; every byte
    // after it holds six more.
    constexpr std::array<std::uint8_t, 5> kLeadMarks = {0, 0x00, 0xC0, 0xE0, 0xF0};
    const std::size_t length = utf8Length(cp);
    int shift = 6 * static_cast<int>(length - 1);
    out.push_back(static_cast<char>(kLeadMarks[length] | (cp >> shift)));
    while ((shift -= 6) >= 0) out.push_back(static_cast<char>(0x80 | ((cp >> shift) & 0x3F)));
}

}  // namespace zapamix
