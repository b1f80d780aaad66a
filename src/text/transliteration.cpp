#include "text/transliteration.h"

#include <algorithm>
#include <array>
#include <cstdint>

#include "text/codepage852.h"
#include "text/utf8.h"

namespace zapamix {

namespace {

struct LetterRange {
    char32_t first;
    std::string_view letters;  // '_' where a character has no base letter
};

// The base letter of each accented Latin letter: Latin-1, Extended-A and -B
// and Extended Additional (Vietnamese, transcriptions); in the first, a
// letter with a stroke counts as its letter too. Only those the code page
// lacks are asked for.
constexpr auto kLetterRanges = std::to_array<LetterRange>({
    {0x00C0,
     "AAAAAA_CEEEEIIII_NOOOOO_OUUUUY__"
     "aaaaaa_ceeeeiiii_nooooo_ouuuuy_y"
     "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGg"
     "GgGgHhHhIiIiIiIiIi__JjKkkLlLlLlL"
     "lLlNnNnNn_NnOoOoOo__RrRrRrSsSsSs"
     "SsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs"},
    {0x0180,
     "________________________________"
     "Oo_____________Uu_______________"
     "_____________AaIiOoUuUuUuUuUu_Aa"
     "Aa____GgKkOoOo__j___Gg__NnAa____"
     "AaAaEeEeIiIiOoOoRrRrUuUuSsTt__Hh"
     "______AaEeOoOoOoOoYy____________"
     "________________"},
    {0x1E00,
     "AaBbBbBbCcDdDdDdDdDdEeEeEeEeEeFf"
     "GgHhHhHhHhHhIiIiKkKkKkLlLlLlLlMm"
     "MmMmNnNnNnNnOoOoOoOoPpPpRrRrRrRr"
     "SsSsSsSsSsTtTtTtTtUuUuUuUuUuVvVv"
     "WwWwWwWwWwXxXxYyZzZzZzhtwy______"
     "AaAaAaAaAaAaAaAaAaAaAaAaEeEeEeEe"
     "EeEeEeEeIiIiOoOoOoOoOoOoOoOoOoOo"
     "OoOoUuUuUuUuUuUuUuYyYyYyYy______"},
});
static_assert(kLetterRanges[0].letters.size() == 0x180 - 0xC0);
static_assert(kLetterRanges[1].letters.size() == 0x250 - 0x180);
static_assert(kLetterRanges[2].letters.size() == 0x100);
constexpr char kNoBaseLetter = '_';

struct Replacement {
    char32_t cp;
    std::string_view text;
};

// Where the base letter is not the nearest text: ligatures, letters of
// their own, the Romanian letters with a comma below (the code page has them
// with a cedilla), punctuation and spaces.
constexpr auto kReplacements = std::to_array<Replacement>({
    {0x0218, "Ş"},   {0x0219, "ş"},   {0x021A, "Ţ"},   {0x021B, "ţ"},   {0x00A0, " "},   {0x00C6, "AE"},  {0x00E6, "ae"},  {0x00D0, "D"},   {0x00F0, "d"},   {0x00DE, "Th"},
    {0x00FE, "th"},  {0x0132, "IJ"},  {0x0133, "ij"},  {0x0149, "'n"},  {0x0152, "OE"},  {0x0153, "oe"},
    {0x0009, " "},   {0x2002, " "},   {0x2003, " "},   {0x2009, " "},   {0x200A, " "},   {0x202F, " "},
    {0x2007, " "},   {0x2008, " "},   {0x205F, " "},   {0x200B, ""},    {0x200C, ""},    {0x200D, ""},
    {0x2060, ""},    {0xFEFF, ""},    {0x2010, "-"},   {0x2011, "-"},   {0x2012, "-"},   {0x2013, "-"},
    {0x2014, "-"},   {0x2015, "-"},   {0x2212, "-"},   {0x2018, "'"},   {0x2019, "'"},   {0x201A, "'"},
    {0x201B, "'"},   {0x2032, "'"},   {0x201C, "\""},  {0x201D, "\""},  {0x201E, "\""},  {0x201F, "\""},
    {0x2033, "\""},  {0x2039, "<"},   {0x203A, ">"},   {0x2026, "..."}, {0x20AC, "EUR"}, {0x2122, "TM"},
});

// Accents typed after their letter.
constexpr char32_t kFirstCombining = 0x0300;
constexpr char32_t kLastCombining = 0x036F;

// One-letter texts for kLetterRanges.
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

// The code page's characters from 0x80 on by their code points, for a
// lookup that a long paste can afford for each of its characters.
struct GlyphByte {
    char32_t cp;
    std::uint8_t byte;
};
constexpr auto kBytesByGlyph = [] {
    std::array<GlyphByte, 128> table{};
    for (std::size_t b = 0x80; b < 0x100; ++b) table[b - 0x80] = {kCp852Glyphs[b], static_cast<std::uint8_t>(b)};
    std::sort(table.begin(), table.end(), [](GlyphByte a, GlyphByte b) { return a.cp < b.cp; });
    return table;
}();

std::optional<std::uint8_t> cp852Byte(char32_t cp) {
    if (cp >= 0x20 && cp < 0x7F) return static_cast<std::uint8_t>(cp);
    const auto* at = std::lower_bound(kBytesByGlyph.begin(), kBytesByGlyph.end(), cp,
                                      [](GlyphByte g, char32_t c) { return g.cp < c; });
    if (at != kBytesByGlyph.end() && at->cp == cp) return at->byte;
    return std::nullopt;
}

constexpr char32_t kNoBreakSpace = 0x00A0;

bool isLineEnd(char32_t cp) { return cp == '\n' || cp == '\r' || cp == 0x0085 || cp == 0x2028 || cp == 0x2029; }

bool isControl(char32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

// The same by code point, for a lookup a long paste can afford.
constexpr auto kReplacementsByCp = [] {
    auto table = kReplacements;
    std::sort(table.begin(), table.end(), [](const Replacement& a, const Replacement& b) { return a.cp < b.cp; });
    return table;
}();

}  // namespace

bool isCombiningAccent(char32_t cp) { return cp >= kFirstCombining && cp <= kLastCombining; }

std::optional<std::string_view> nearestText(char32_t cp) {
    const auto* r = std::lower_bound(kReplacementsByCp.begin(), kReplacementsByCp.end(), cp,
                                     [](const Replacement& a, char32_t c) { return a.cp < c; });
    if (r != kReplacementsByCp.end() && r->cp == cp) return r->text;
    if (isCombiningAccent(cp)) return std::string_view{};
    for (const LetterRange& range : kLetterRanges) {
        if (cp < range.first || cp - range.first >= range.letters.size()) continue;
        const char letter = range.letters[cp - range.first];
        if (letter == kNoBaseLetter) return std::nullopt;
        return kLetters.substr(kLetters.find(letter), 1);
    }
    return std::nullopt;
}

std::string pastedCharacters(std::string_view utf8) {
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Sequence c = decodeUtf8(utf8, i);
        i += c.length;
        if (c.status != Utf8Status::character) continue;
        if (isLineEnd(c.cp) || c.cp == '\t') {
            // CR LF is one line end.
            if (c.cp == '\r' && i < utf8.size() && utf8[i] == '\n') ++i;
            out.push_back(' ');
        } else if (isControl(c.cp)) {
            continue;
        } else if (const std::optional<std::uint8_t> b = c.cp == kNoBreakSpace ? std::nullopt : cp852Byte(c.cp)) {
            out.push_back(static_cast<char>(*b));
        } else if (const std::optional<std::string_view> nearest = nearestText(c.cp)) {
            for (std::size_t k = 0; k < nearest->size();) {
                const Utf8Sequence n = decodeUtf8(*nearest, k);
                k += n.length;
                if (const std::optional<std::uint8_t> byte = cp852Byte(n.cp)) out.push_back(static_cast<char>(*byte));
            }
        }
    }
    return out;
}

}  // namespace zapamix
