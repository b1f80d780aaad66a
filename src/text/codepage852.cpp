/*
 * Converts text between code page 852 and UTF-8, raises letters to upper case and makes control
 * bytes visible. Both conversions use the same glyph table, but they are not inverse for control
 * bytes: 0x07 becomes a bullet on the way out, while a control character in UTF-8 stays a byte of
 * the same value.
 */
#include "text/codepage852.h"

#include "text/utf8.h"

namespace zapamix {

std::string cp852ToUtf8(std::string_view cp852) {
    std::string out;
    out.reserve(cp852.size() * 2);
    for (char c : cp852) appendUtf8(out, kCp852Glyphs[static_cast<unsigned char>(c)]);
    return out;
}

std::string utf8ToCp852(std::string_view utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const Utf8Sequence c = decodeUtf8(utf8, i);
        // The length is at least 1 whatever the status, so the loop also gets past malformed
        // bytes.
        i += c.length;
        if (c.status != Utf8Status::character) continue;  // malformed bytes are dropped
        const char32_t cp = c.cp;
        if (cp < 0x20 || cp == 0x7F) {
            out.push_back(static_cast<char>(cp));
        } else if (auto b = unicodeToCp852(cp)) {
            out.push_back(static_cast<char>(*b));
        }
    }
    return out;
}

namespace {

// A letter and its capital stand at the same index: ł (0x88) and Ł (0x9D) are both at 7. The
// assertion compares only the lengths, so a new pair must go to the same place in both.
constexpr std::string_view kLowerLetters = "üéâäůćçłëőîĺôöľśťčáíóúąžęźşżăđďěńňšŕýţűř"_cp;
constexpr std::string_view kUpperLetters = "ÜÉÂÄŮĆÇŁËŐÎĹÔÖĽŚŤČÁÍÓÚĄŽĘŹŞŻĂĐĎĚŃŇŠŔÝŢŰŘ"_cp;
static_assert(kLowerLetters.size() == kUpperLetters.size());

}  // namespace

std::uint8_t cp852ToUpper(std::uint8_t c) {
    if (c >= 'a' && c <= 'z') return static_cast<std::uint8_t>(c - 'a' + 'A');
    if (c < 0x80) return c;
    std::size_t at = kLowerLetters.find(static_cast<char>(c));
    if (at == std::string_view::npos) return c;
    return static_cast<std::uint8_t>(kUpperLetters[at]);
}

std::string cp852ToUpper(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(cp852ToUpper(static_cast<std::uint8_t>(c)));
    return out;
}

std::string escapeControlBytes(std::string_view text) {
    constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    for (std::size_t at = 0; at < text.size();) {
        const Utf8Sequence seq = decodeUtf8(text, at);
        // A C1 control (0x9B is CSI to many terminals) and bytes that are no
        // UTF-8 at all go out as \xNN too.
        const bool control = seq.status != Utf8Status::character || seq.cp < 0x20 ||
                             (seq.cp >= 0x7F && seq.cp <= 0x9F);
        // One verdict holds for all bytes of a sequence: U+009B comes in as C2 9B and goes out as
        // \xc2\x9b.
        for (std::size_t i = 0; i < seq.length; ++i) {
            const auto b = static_cast<unsigned char>(text[at + i]);
            if (control) {
                out += "\\x";
                out += kHex[b >> 4];
                out += kHex[b & 0x0F];
            } else {
                out += static_cast<char>(b);
            }
        }
        at += seq.length;
    }
    return out;
}

}  // namespace zapamix
