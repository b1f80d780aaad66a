/*
 * Splits text into records of fields and works out which separator to split by. readRecord walks
 * the text once, either inside or outside quotes, and hands pos and line back so that the next
 * call goes on where it stopped. separatorFromValue takes the separator from a header's value,
 * guessSeparator estimates it from the first line, and separatorName words it for messages.
 */
#include "tools/tsv/delimited_text.h"

#include <array>
#include <cctype>

namespace zapamix {

namespace {

constexpr char kQuote = '"';
constexpr char kCr = '\r';
constexpr char kLf = '\n';

struct NamedSeparator {
    std::string_view name;
    char separator;
    std::string_view plural;
};

// The names Anki's headers use.
constexpr std::array<NamedSeparator, 6> kNamedSeparators = {{
    {"tab", '\t', "tabs"},
    {"comma", ',', "commas"},
    {"semicolon", ';', "semicolons"},
    {"space", ' ', "blanks"},
    {"pipe", '|', "vertical bars"},
    {"colon", ':', "colons"},
}};

// A line end at text[pos] outside quotes: its length, else 0.
std::size_t lineEndAt(std::string_view text, std::size_t pos) {
    if (text[pos] == kLf) return 1;
    // A CR counts only before an LF; a lone one stays in the field as text.
    if (text[pos] == kCr && pos + 1 < text.size() && text[pos + 1] == kLf) return 2;
    return 0;
}

}  // namespace

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

std::string lowerCase(std::string_view text) {
    std::string out;
    for (char c : text) out.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    return out;
}

// At the end of the text it still gives one empty field and true, so a caller's loop has to test
// pos itself.
bool readRecord(std::string_view text, char separator, std::size_t& pos, int& line, DelimitedRecord& record) {
    record.line = line;
    record.fields.clear();
    std::string field;
    bool inQuotes = false;
    bool fieldStart = true;
    while (pos < text.size()) {
        const char c = text[pos];
        if (inQuotes) {
            if (c == kQuote) {
                // "" is a quote; a lone one closes, and what follows up to
                // the separator still belongs to the field.
                const bool doubled = pos + 1 < text.size() && text[pos + 1] == kQuote;
                // The field "a""b" gives a"b: the middle pair adds one quote and stays inside, the
                // last quote closes and adds nothing.
                if (doubled) field.push_back(kQuote);
                inQuotes = doubled;
                pos += doubled ? 2 : 1;
            } else if (const std::size_t end = lineEndAt(text, pos); end > 0) {
                field.push_back(kLf);
                pos += end;
                ++line;
            } else {
                field.push_back(c);
                ++pos;
            }
            continue;
        }
        if (const std::size_t end = lineEndAt(text, pos); end > 0) {
            pos += end;
            ++line;
            record.fields.push_back(std::move(field));
            return true;
        }
        ++pos;
        if (c == separator) {
            record.fields.push_back(std::move(field));
            // A moved-from string has no specified content, so it is emptied before reuse.
            field.clear();
            fieldStart = true;
            continue;
        }
        if (c == kQuote && fieldStart) {
            inQuotes = true;
        } else {
            field.push_back(c);
        }
        // Even a blank ends the start of a field, so a quote after it is plain text.
        fieldStart = false;
    }
    // The last record may lack a line end; "a," still gives two fields, the second empty.
    record.fields.push_back(std::move(field));
    return !inQuotes;
}

std::optional<char> separatorFromValue(std::string_view value) {
    const std::string name = lowerCase(trimmed(value));
    for (const NamedSeparator& named : kNamedSeparators)
        if (name == named.name) return named.separator;
    // The untrimmed value is measured, so a single blank or tab passes here although its trimmed
    // name is empty.
    if (value.size() != 1) return std::nullopt;
    const char c = value[0];
    // Bytes above 0x7F are refused whether char is signed (negative, so below 0x20) or unsigned
    // (above 0x7E).
    if (c == kQuote || (c != '\t' && (c < 0x20 || c > 0x7E))) return std::nullopt;
    return c;
}

std::string separatorName(char separator) {
    for (const NamedSeparator& named : kNamedSeparators)
        if (named.separator == separator) return std::string(named.plural);
    return std::string("'") + separator + "'";
}

char guessSeparator(std::string_view text) {
    const std::string_view line = text.substr(0, text.find(kLf));
    // One tab decides at once, even inside quotes.
    if (line.find('\t') != std::string_view::npos) return '\t';
    int semicolons = 0;
    int commas = 0;
    bool inQuotes = false;
    bool fieldStart = true;
    for (std::size_t pos = 0; pos < line.size(); ++pos) {
        const char c = line[pos];
        if (inQuotes) {
            if (c == kQuote) {
                const bool doubled = pos + 1 < line.size() && line[pos + 1] == kQuote;
                inQuotes = doubled;
                // The loop adds the other step, so a doubled quote is passed whole.
                pos += doubled ? 1 : 0;
            }
            continue;
        }
        if (c == kQuote && fieldStart) {
            inQuotes = true;
            fieldStart = false;
            continue;
        }
        semicolons += c == ';' ? 1 : 0;
        commas += c == ',' ? 1 : 0;
        // Either candidate starts a field, as the real separator is not known yet.
        fieldStart = c == ';' || c == ',';
    }
    if (semicolons == 0 && commas == 0) return 0;
    return semicolons >= commas ? ';' : ',';
}

}  // namespace zapamix
