/*
 * Reduces an HTML field to one line of plain text in two passes. The first pass of htmlToText asks
 * markupEnd at each place whether markup begins there, skips it or copies one byte, and puts a
 * blank for tags that break the line. The second pass decodes entities through entityAt and
 * squeezes white space, holding a blank back until a visible character follows. A Missing record
 * lives as long as one call and carries failed searches from one markupEnd call to the next, so
 * that unclosed markup does not make the work grow with the square of the length.
 */
#include "tools/tsv/html_text.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <optional>

#include "text/utf8.h"

namespace zapamix {

namespace {

// The entities of HTML 4 for U+00A0 to U+00FF, in code point order.
constexpr auto kLatin1Entities = std::to_array<std::string_view>({
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",   "ordf",
    "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",   "acute",  "micro",
    "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12", "frac34", "iquest", "Agrave",
    "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil", "Egrave", "Eacute", "Ecirc",  "Euml",
    "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde", "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",
    "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",  "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute",
    "acirc",  "atilde", "auml",   "aring",  "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave",
    "iacute", "icirc",  "iuml",   "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide",
    "oslash", "ugrave", "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
});
// An entity's code point is this plus its index in the table: "yen" is at index 5 and gives 0xA5.
// A name added or left out would shift those after it, which the size check below catches.
constexpr char32_t kLatin1First = 0xA0;
static_assert(kLatin1Entities.size() == 0x100 - kLatin1First);

struct NamedEntity {
    std::string_view name;
    char32_t cp;
};

// The markup entities and the punctuation of word processors.
constexpr auto kOtherEntities = std::to_array<NamedEntity>({
    {"quot", 0x22},    {"amp", 0x26},     {"apos", 0x27},   {"lt", 0x3C},      {"gt", 0x3E},
    {"OElig", 0x152},  {"oelig", 0x153},  {"Scaron", 0x160}, {"scaron", 0x161}, {"Yuml", 0x178},
    {"fnof", 0x192},   {"circ", 0x2C6},   {"tilde", 0x2DC}, {"ensp", 0x2002},  {"emsp", 0x2003},
    {"thinsp", 0x2009}, {"zwnj", 0x200C}, {"zwj", 0x200D},  {"lrm", 0x200E},   {"rlm", 0x200F},
    {"ndash", 0x2013}, {"mdash", 0x2014}, {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"sbquo", 0x201A},
    {"ldquo", 0x201C}, {"rdquo", 0x201D}, {"bdquo", 0x201E}, {"dagger", 0x2020}, {"Dagger", 0x2021},
    {"bull", 0x2022},  {"hellip", 0x2026}, {"permil", 0x2030}, {"prime", 0x2032}, {"Prime", 0x2033},
    {"lsaquo", 0x2039}, {"rsaquo", 0x203A}, {"oline", 0x203E}, {"euro", 0x20AC}, {"trade", 0x2122},
    {"minus", 0x2212},
});

// Bounds the digits of a numeric entity and, through entityAt, how far the ";" may be from the
// "&".
constexpr std::size_t kLongestEntity = 8;

// Names are compared with their case, since "Dagger" and "dagger" are different characters.
std::optional<char32_t> namedEntity(std::string_view name) {
    for (std::size_t i = 0; i < kLatin1Entities.size(); ++i)
        if (kLatin1Entities[i] == name) return kLatin1First + static_cast<char32_t>(i);
    for (const NamedEntity& entity : kOtherEntities)
        if (entity.name == name) return entity.cp;
    return std::nullopt;
}

// Takes what follows "&#". For "x41" the base becomes 16 and the digits give 4, then 4 * 16 + 1 =
// 65, the letter A.
std::optional<char32_t> numericEntity(std::string_view digits) {
    int base = 10;
    if (!digits.empty() && (digits[0] == 'x' || digits[0] == 'X')) {
        base = 16;
        digits.remove_prefix(1);
    }
    // With eight digits at most, the value fits 32 bits in either base.
    if (digits.empty() || digits.size() > kLongestEntity) return std::nullopt;
    char32_t cp = 0;
    for (char c : digits) {
        const auto u = static_cast<unsigned char>(c);
        int value = 0;
        if (std::isdigit(u)) {
            value = c - '0';
        } else if (base == 16 && std::isxdigit(u)) {
            value = std::tolower(u) - 'a' + 10;
        } else {
            return std::nullopt;
        }
        cp = cp * static_cast<char32_t>(base) + static_cast<char32_t>(value);
        if (cp > kLastCodePoint) return std::nullopt;
    }
    // NUL and surrogates are no characters of a text, so "&#0;" is left as it was written.
    if (cp == 0 || !isScalarValue(cp)) return std::nullopt;
    return cp;
}

// The character of the entity at text[pos] ("&...;") and its length.
std::optional<char32_t> entityAt(std::string_view text, std::size_t pos, std::size_t& length) {
    // Only the ten characters after the "&" are searched, so a bare ampersand costs a short look
    // and not a scan of the field.
    const std::size_t end = text.substr(pos + 1, kLongestEntity + 2).find(';');
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view body = text.substr(pos + 1, end);
    const std::optional<char32_t> cp =
        !body.empty() && body[0] == '#' ? numericEntity(body.substr(1)) : namedEntity(body);
    // end counts from behind the "&", so 2 adds the "&" and the ";": "&amp;" has end 3 and length
    // 5. Without an entity, length keeps the caller's value.
    if (cp) length = end + 2;
    return cp;
}

// prefix has to be in lower case, as only the text is folded; pos must not be past the end, or the
// subtraction wraps around.
bool startsWithNoCase(std::string_view text, std::size_t pos, std::string_view prefix) {
    if (text.size() - pos < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[pos + i])) != prefix[i]) return false;
    return true;
}

std::size_t findNoCase(std::string_view text, std::size_t from, std::string_view what) {
    for (std::size_t pos = from; pos < text.size(); ++pos)
        if (startsWithNoCase(text, pos, what)) return pos;
    return std::string_view::npos;
}

// Longer than the names that tagName's result is compared with, so a name cut here cannot be taken
// for one of them.
constexpr std::size_t kLongestTagName = 10;

// The lower-case name of the tag at text[pos] ("<name ...>"), "/" first for
// a closing tag.
std::string tagName(std::string_view text, std::size_t pos) {
    // "<BR/>" gives "br" and "</p>" gives "/p"; with its slash, a closing tag does not match the
    // tags that break a line.
    std::string name;
    ++pos;
    if (pos < text.size() && text[pos] == '/') name.push_back(text[pos++]);
    while (pos < text.size() && name.size() < kLongestTagName && std::isalnum(static_cast<unsigned char>(text[pos])))
        name.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(text[pos++]))));
    return name;
}

// The tags that begin a new line where the field is shown.
constexpr std::array<std::string_view, 4> kLineBreakTags = {"br", "div", "p", "li"};
// The elements whose content is no text.
constexpr std::array<std::string_view, 2> kHiddenElements = {"style", "script"};
constexpr std::string_view kSoundReference = "[sound:";
constexpr std::string_view kCommentStart = "<!--";
constexpr std::string_view kCommentEnd = "-->";

// What a search of the field found missing from some place on, and so is
// missing from every later place: markup left open costs one look.
struct Missing {
    bool tagEnd = false;
    bool bracket = false;
    bool commentEnd = false;
    // Indexed like kHiddenElements, one flag for each element.
    std::array<bool, kHiddenElements.size()> elementEnd{};
};

// After one failure the flag answers without a search; otherwise a field full of "<" and without
// ">" would be read to its end for each of them.
std::size_t findOnce(std::string_view text, std::size_t from, std::string_view what, bool& missing) {
    if (missing) return std::string_view::npos;
    const std::size_t found = text.find(what, from);
    missing = found == std::string_view::npos;
    return found;
}

// Where the markup at text[pos] ends and whether it stands for a blank; 0
// when what stands there is no markup.
std::size_t markupEnd(std::string_view text, std::size_t pos, Missing& missing, bool& blank) {
    blank = false;
    if (text.substr(pos, kSoundReference.size()) == kSoundReference) {
        const std::size_t close = findOnce(text, pos + kSoundReference.size(), "]", missing.bracket);
        // Without the "]" this is no reference, and the "[" goes on as plain text.
        return close == std::string_view::npos ? 0 : close + 1;
    }
    if (text[pos] != '<') return 0;
    // A comment that is never closed falls through and is treated as a plain tag: of "<!-- a>b"
    // the "b" remains.
    if (text.substr(pos, kCommentStart.size()) == kCommentStart) {
        const std::size_t close = findOnce(text, pos + kCommentStart.size(), kCommentEnd, missing.commentEnd);
        if (close != std::string_view::npos) return close + kCommentEnd.size();
    }
    const std::string name = tagName(text, pos);
    for (std::size_t i = 0; i < kHiddenElements.size(); ++i) {
        if (name != kHiddenElements[i] || missing.elementEnd[i]) continue;
        const std::size_t closing = findNoCase(text, pos + 1, "</" + std::string(kHiddenElements[i]));
        missing.elementEnd[i] = closing == std::string_view::npos;
        // Without a closing tag the element is handled like other tags: its opening tag goes and
        // its content is kept as text.
        if (missing.elementEnd[i]) continue;
        const std::size_t close = findOnce(text, closing, ">", missing.tagEnd);
        if (close != std::string_view::npos) return close + 1;
    }
    const std::size_t close = findOnce(text, pos + 1, ">", missing.tagEnd);
    if (close == std::string_view::npos) return 0;
    // A blank is set only here, so comments, sound references and hidden elements join the text on
    // both sides.
    for (std::string_view tag : kLineBreakTags) blank = blank || name == tag;
    return close + 1;
}

// The two UTF-8 bytes of U+00A0, for comparing with text; isWhiteSpace takes the code point
// instead.
constexpr std::string_view kNoBreakSpace = "\xC2\xA0";

bool isAsciiWhiteSpace(char32_t cp) { return cp == ' ' || cp == '\t' || cp == '\n' || cp == '\r'; }
bool isWhiteSpace(char32_t cp) { return isAsciiWhiteSpace(cp) || cp == 0xA0; }

// White space waits, so that a run of it becomes one blank between words.
void flushBlank(std::string& out, bool& pendingBlank) {
    // Nothing is written while out is empty, which drops white space at the start.
    if (pendingBlank && !out.empty()) out.push_back(' ');
    pendingBlank = false;
}

}  // namespace

std::string htmlToText(std::string_view html) {
    std::string text;
    Missing missing;
    for (std::size_t pos = 0; pos < html.size();) {
        bool blank = false;
        if (const std::size_t end = markupEnd(html, pos, missing, blank); end > 0) {
            if (blank) text.push_back(' ');
            pos = end;
        } else {
            // Copying single bytes keeps UTF-8 whole, since no byte of a longer sequence equals
            // "<" or "[".
            text.push_back(html[pos++]);
        }
    }

    // Entities are decoded once the tags are gone, so "&lt;b&gt;" stays
    // text. Other bytes pass as they are, for the conversion to judge.
    std::string out;
    bool pendingBlank = false;
    for (std::size_t pos = 0; pos < text.size();) {
        // One byte is passed unless an entity or a no-break space sets more.
        std::size_t length = 1;
        std::optional<char32_t> entity;
        if (text[pos] == '&') entity = entityAt(text, pos, length);
        // pos moves past the whole entity, so its result is not decoded again: "&amp;lt;" becomes
        // "&lt;" and stays so.
        if (entity && !isWhiteSpace(*entity)) {
            flushBlank(out, pendingBlank);
            appendUtf8(out, *entity);
        } else if (entity || isAsciiWhiteSpace(static_cast<unsigned char>(text[pos]))) {
            pendingBlank = true;
        } else if (text.substr(pos, kNoBreakSpace.size()) == kNoBreakSpace) {
            pendingBlank = true;
            length = kNoBreakSpace.size();
        } else {
            flushBlank(out, pendingBlank);
            out.push_back(text[pos]);
        }
        pos += length;
    }
    // A blank still pending is dropped, so none stands at the end: "a<br>&nbsp;b " gives "a b".
    return out;
}

}  // namespace zapamix
