/*
 * Converts text between code page 852, where a byte is a character, and UTF-8. One direction looks
 * each byte up in a glyph table and encodes the result with appendUtf8; the other decodes a
 * sequence by its lead byte and searches for the matching byte. Malformed input and characters the
 * code page lacks are dropped without an error.
 */
#include "console/codepage852.h"

namespace zapamix {

// The size of cp picks one to four bytes, six bits in each byte after the first. U+0142 gives 0xC0
// | 5 and 0x80 | 2, that is C5 82.
void appendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

std::string cp852ToUtf8(std::string_view cp852) {
    std::string out;
    out.reserve(cp852.size() * 2);
    // Without the cast, bytes from 0x80 up would be negative indexes where char is signed.
    for (char c : cp852) appendUtf8(out, kCp852Glyphs[static_cast<unsigned char>(c)]);
    return out;
}

std::string utf8ToCp852(std::string_view utf8) {
    std::string out;
    std::size_t i = 0;
    while (i < utf8.size()) {
        auto lead = static_cast<unsigned char>(utf8[i]);
        std::size_t extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            cp = lead & 0x1F;
            extra = 1;
        } else if ((lead & 0xF0) == 0xE0) {
            cp = lead & 0x0F;
            extra = 2;
        } else if ((lead & 0xF8) == 0xF0) {
            cp = lead & 0x07;
            extra = 3;
        } else {
            ++i;  // stray continuation or invalid lead byte
            continue;
        }
        if (i + extra >= utf8.size()) break;  // truncated sequence at the end
        bool valid = true;
        for (std::size_t k = 1; k <= extra; ++k) {
            auto c = static_cast<unsigned char>(utf8[i + k]);
            if ((c & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!valid) {
            // Only the lead byte is skipped, so C5 41 loses C5 but still yields the 'A'.
            ++i;
            continue;
        }
        i += extra + 1;
        if (cp < 0x20 || cp == 0x7F) {
            out.push_back(static_cast<char>(cp));
            continue;
        }
        if (auto b = unicodeToCp852(cp)) out.push_back(static_cast<char>(*b));
    }
    return out;
}

}  // namespace zapamix
