#include "tools/tsv/word_list.h"

#include <array>
#include <cstdint>
#include <optional>
#include <cstdio>

#include "text/codepage852.h"

namespace zapamix {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kMaxFields = 4;
constexpr std::array<std::string_view, kMaxFields> kFieldNames = {"the word", "meaning 1", "meaning 2",
                                                                   "meaning 3"};

std::string codePointName(char32_t cp) {
    std::array<char, 16> text{};
    std::snprintf(text.data(), text.size(), "U+%04X", static_cast<unsigned>(cp));
    return text.data();
}

// Shorter forms of a code point than UTF-8 allows are refused, so that one
// character has one spelling.
bool isOverlong(char32_t cp, std::size_t length) {
    constexpr std::array<char32_t, 5> kSmallest = {0, 0, 0x80, 0x800, 0x10000};
    return cp < kSmallest[length];
}

bool onlyTabs(std::string_view line) { return line.find_first_not_of('\t') == std::string_view::npos; }

std::vector<std::string_view> splitFields(std::string_view line) {
    std::vector<std::string_view> fields;
    while (true) {
        std::size_t tab = line.find('\t');
        fields.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return fields;
        line.remove_prefix(tab + 1);
    }
}

// Converts one text and fits it into max characters, or notes why not.
bool takeText(std::string_view utf8, std::size_t max, std::string_view what, int line, bool cut, WordList& list,
              std::string& out) {
    std::string problem;
    out = utf8FieldToCp852(utf8, problem);
    if (!problem.empty()) {
        list.errors.push_back({line, std::string(what) + " " + problem});
        return false;
    }
    if (out.size() <= max) return true;
    const std::string limit = " to " + std::to_string(max) + " characters";
    if (!cut) {
        list.errors.push_back(
            {line, std::string(what) + " has " + std::to_string(out.size()) + " characters, more than " +
                       std::to_string(max) + " (--cut cuts it)"});
        return false;
    }
    out.resize(max);
    list.cuts.push_back({line, "cut " + std::string(what) + limit});
    return true;
}

void parseEntry(std::string_view line, int number, bool cut, WordList& list) {
    const std::vector<std::string_view> fields = splitFields(line);
    if (fields.size() > kMaxFields) {
        list.errors.push_back({number, "has " + std::to_string(fields.size()) +
                                           " fields, at most 4 (word, meanings 1 to 3)"});
        return;
    }
    if (fields[0].empty()) {
        list.errors.push_back({number, "has no word"});
        return;
    }
    if (fields.size() < 2 || fields[1].empty()) {
        list.errors.push_back({number, "has no meaning 1"});
        return;
    }
    ListEntry item;
    item.line = number;
    bool good = true;
    for (std::size_t i = 0; i < fields.size(); ++i) {
        std::string& text = i == 0 ? item.entry.word : item.entry.meanings[i - 1];
        good = takeText(fields[i], kMaxEntryText, kFieldNames[i], number, cut, list, text) && good;
    }
    if (good) list.entries.push_back(std::move(item));
}

void appendField(std::string& out, std::string_view cp852) { out += cp852ToUtf8(cp852); }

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

}  // namespace

std::string utf8FieldToCp852(std::string_view utf8, std::string& problem) {
    std::string out;
    problem.clear();
    std::size_t i = 0;
    while (i < utf8.size()) {
        char32_t cp = 0;
        const std::size_t length = decodeUtf8(utf8, i, cp);
        if (length == 0 || isOverlong(cp, length)) {
            problem = "is not UTF-8 (byte " + std::to_string(i + 1) + ")";
            return {};
        }
        auto b = unicodeToCp852(cp);
        if (!b) b = controlByteOfGlyph(cp);
        if (!b) {
            problem = "holds " + codePointName(cp) + ", which code page 852 lacks";
            return {};
        }
        out.push_back(static_cast<char>(*b));
        i += length;
    }
    return out;
}

void parseWordList(std::string_view utf8, bool cut, WordList& list) {
    list = WordList{};
    if (utf8.substr(0, kByteOrderMark.size()) == kByteOrderMark) utf8.remove_prefix(kByteOrderMark.size());
    bool inHeaders = true;
    int number = 0;
    while (!utf8.empty()) {
        std::size_t end = utf8.find('\n');
        std::string_view line = utf8.substr(0, end);
        utf8.remove_prefix(end == std::string_view::npos ? utf8.size() : end + 1);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

        // Other trainers' exports begin with "#key:value" lines; a word
        // starting with "#" further down is a word.
        if (inHeaders && !line.empty() && line.front() == '#') {
            if (line.substr(0, kDescriptionHeader.size()) == kDescriptionHeader) {
                std::string description;
                if (takeText(line.substr(kDescriptionHeader.size()), kMaxDescription, "the description", number,
                             cut, list, description))
                    list.description = std::move(description);
            }
            continue;
        }
        inHeaders = false;
        if (onlyTabs(line)) continue;
        parseEntry(line, number, cut, list);
    }
}

std::string formatWordList(const Dictionary<WordEntry>& dict) {
    std::string out(kDescriptionHeader);
    appendField(out, dict.description);
    out += '\n';
    bool first = true;
    for (int i = 1; i <= dict.entryCount; ++i) {
        const WordEntry* entry = dict.entries[i].get();
        // What saving would drop is not an entry.
        if (!entry || entry->word.empty() || entry->meanings[0].empty()) continue;
        // A blank line ends the headers, so a first word beginning with "#"
        // is read back as a word.
        if (first && entry->word.front() == '#') out += '\n';
        first = false;
        appendField(out, entry->word);
        for (const auto& meaning : entry->meanings) {
            out += '\t';
            appendField(out, meaning);
        }
        out += '\n';
    }
    return out;
}

}  // namespace zapamix
