#include "tools/tsv/text_conversion.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "text/codepage852.h"
#include "text/utf8.h"
#include "text/transliteration.h"

namespace zapamix {

namespace {

constexpr char32_t kNoBreakSpace = 0xA0;

std::string codePointName(char32_t cp) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "U+%04X", static_cast<unsigned>(cp));
    return text.data();
}

// Characters that show nothing, or blanks, or move the text, where a
// message shows them.
bool isInvisible(char32_t cp) {
    constexpr auto kInvisible = std::to_array<std::pair<char32_t, char32_t>>({
        {0x00, 0x1F}, {0x7F, 0xA0}, {0x2000, 0x200F}, {0x2028, 0x202F}, {0x205F, 0x206F},
        {0x3000, 0x3000}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}, {0xE0000, 0xE007F},
    });
    for (const auto& [first, last] : kInvisible)
        if (cp >= first && cp <= last) return true;
    return false;
}

// A character as a message names it: itself in quotes and its code point,
// or only the code point where the character would not show.
std::string characterName(char32_t cp) {
    if (isInvisible(cp) || isCombiningAccent(cp)) return codePointName(cp);
    std::string text = "\"";
    appendUtf8(text, cp);
    return text + "\" (" + codePointName(cp) + ")";
}

// The control byte whose glyph the export wrote, so that a dictionary
// holding such bytes comes back as it was. Not NUL, whose glyph is a blank,
// nor CR and the end-of-file mark, which no text of a dictionary holds; the
// glyph of 0x15 is the code page's own section sign and stays that.
std::optional<std::uint8_t> controlByteOfGlyph(char32_t cp) {
    for (std::uint8_t b = 0x01; b < 0x20; ++b)
        if (kCp852Glyphs[b] == cp && b != '\r' && b != 0x1A) return b;
    if (kCp852Glyphs[0x7F] == cp) return std::uint8_t{0x7F};
    return std::nullopt;
}

// Why the code page cannot take cp, and what --transliterate would do.
std::string lackedCharacter(char32_t cp, bool transliterate) {
    std::string text = "holds " + characterName(cp) + ", which code page 852 lacks";
    const std::optional<std::string_view> nearest = nearestText(cp);
    if (transliterate) return text + " and --transliterate cannot replace";
    if (!nearest) return text + ", and --transliterate knows no replacement for it";
    if (nearest->empty()) return text + "; --transliterate leaves it out";
    return text + "; --transliterate writes it as \"" + std::string(*nearest) + "\"";
}

void noteReplacement(char32_t cp, std::string_view text, int line, Reading& reading) {
    if (!reading.replaced.insert(cp).second) return;
    reading.list.notes.push_back({line, text.empty() ? characterName(cp) + " left out"
                                                     : characterName(cp) + " written as \"" + std::string(text) + "\""});
}

// The code page 852 form of a UTF-8 text; problem is set (in English, to
// follow the text's name) when the text is not well-formed UTF-8 or holds a
// character the code page lacks and no replacement is allowed.
std::string toCp852(std::string_view utf8, int line, Reading& reading, std::string& problem) {
    std::string out;
    problem.clear();
    // Not UTF-8 says more than any character read wrongly before it.
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Sequence c = decodeUtf8(utf8, i);
        if (c.status != Utf8Status::character) {
            problem = "is not UTF-8 (byte " + std::to_string(i + 1) + ")";
            reading.list.notUtf8 = true;
            return {};
        }
        i += c.length;
    }
    const bool transliterate = reading.options.transliterate;
    std::size_t i = 0;
    while (i < utf8.size()) {
        const Utf8Sequence c = decodeUtf8(utf8, i);
        i += c.length;
        const char32_t cp = c.cp;
        // The code page holds the no-break space, but a learner types a blank.
        auto b = transliterate && cp == kNoBreakSpace ? std::nullopt : unicodeToCp852(cp);
        if (!b) b = controlByteOfGlyph(cp);
        if (b) {
            out.push_back(static_cast<char>(*b));
            continue;
        }
        const std::optional<std::string_view> nearest = transliterate ? nearestText(cp) : std::nullopt;
        if (!nearest) {
            problem = lackedCharacter(cp, transliterate);
            return {};
        }
        noteReplacement(cp, *nearest, line, reading);
        out += utf8ToCp852(*nearest);
    }
    return out;
}

}  // namespace

std::string visible(std::string_view utf8) {
    std::string out;
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Sequence c = decodeUtf8(utf8, i);
        if (c.status != Utf8Status::character) {
            std::array<char, 8> hex{};
            std::snprintf(hex.data(), hex.size(), "\\x%02X", static_cast<unsigned char>(utf8[i]));
            out += hex.data();
            ++i;
            continue;
        }
        if (isInvisible(c.cp)) {
            out += codePointName(c.cp);
        } else {
            out.append(utf8.substr(i, c.length));
        }
        i += c.length;
    }
    return out;
}

bool takeText(std::string_view utf8, std::size_t max, std::string_view what, int line, Reading& reading,
              std::string& out) {
    std::string problem;
    out = toCp852(utf8, line, reading, problem);
    WordList& list = reading.list;
    if (!problem.empty()) {
        list.errors.push_back({line, std::string(what) + " " + problem});
        return false;
    }
    if (out.size() <= max) return true;
    if (!reading.options.cut) {
        list.errors.push_back({line, std::string(what) + " has " + std::to_string(out.size()) +
                                         " characters, more than " + std::to_string(max) + " (--cut cuts it)"});
        return false;
    }
    out.resize(max);
    list.cuts.push_back({line, "cut " + std::string(what) + " to " + std::to_string(max) + " characters"});
    return true;
}

}  // namespace zapamix
