#include "tools/tsv/transliteration.h"

#include <array>

namespace zapamix {

namespace {

// The base letter of each accented Latin letter from U+00C0 to U+017F, '_'
// where it has none of one letter. Only those the code page lacks are asked
// for.
constexpr std::string_view kBaseLetters =
    "AAAAAA_CEEEEIIII_NOOOOO_OUUUUY__"  // U+00C0
    "aaaaaa_ceeeeiiii_nooooo_ouuuuy_y"  // U+00E0
    "AaAaAaCcCcCcCcDdDdEeEeEeEeEeGgGg"  // U+0100
    "GgGgHhHhIiIiIiIiIi__JjKkkLlLlLlL"  // U+0120
    "lLlNnNnNn_NnOoOoOo__RrRrRrSsSsSs"  // U+0140
    "SsTtTtTtUuUuUuUuUuUuWwYyYZzZzZzs"; // U+0160
constexpr char32_t kFirstAccented = 0xC0;
static_assert(kBaseLetters.size() == 0x180 - kFirstAccented);
constexpr char kNoBaseLetter = '_';

struct Replacement {
    char32_t cp;
    std::string_view text;
};

constexpr auto kReplacements = std::to_array<Replacement>({
    {0x00A0, " "},   {0x00C6, "AE"},  {0x00E6, "ae"},  {0x00D0, "D"},   {0x00F0, "d"},   {0x00DE, "Th"},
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

// One-letter texts for kBaseLetters.
constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

}  // namespace

std::optional<std::string_view> nearestText(char32_t cp) {
    for (const Replacement& r : kReplacements)
        if (r.cp == cp) return r.text;
    if (cp >= kFirstCombining && cp <= kLastCombining) return std::string_view{};
    if (cp < kFirstAccented || cp - kFirstAccented >= kBaseLetters.size()) return std::nullopt;
    const char letter = kBaseLetters[cp - kFirstAccented];
    if (letter == kNoBaseLetter) return std::nullopt;
    return kLetters.substr(kLetters.find(letter), 1);
}

}  // namespace zapamix
