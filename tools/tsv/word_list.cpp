#include "tools/tsv/word_list.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "text/codepage852.h"
#include "tools/tsv/anki_headers.h"
#include "tools/tsv/delimited_text.h"
#include "tools/tsv/html_text.h"
#include "tools/tsv/list_reading.h"
#include "tools/tsv/text_conversion.h"

namespace zapamix {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::size_t kMaxFields = 4;
constexpr std::array<std::string_view, kMaxFields> kFieldNames = {"the word", "meaning 1", "meaning 2",
                                                                   "meaning 3"};

// The text a field shows: HTML read as a browser shows it, and a line break
// inside quotes as a blank, since an entry's texts are one line each.
std::string fieldText(std::string_view field, const Reading& reading) {
    if (reading.html) return htmlToText(field);
    std::string text(field);
    for (char& c : text)
        if (c == '\n') c = ' ';
    return text;
}

// Meta columns are numbered from 1, so index 0 matches the number 1, and a slot holding 0 matches
// no column.
bool isMetaColumn(const std::array<int, kMetaColumns>& metaColumns, std::size_t column) {
    for (int m : metaColumns)
        if (m == static_cast<int>(column + 1)) return true;
    return false;
}

void readEntry(const DelimitedRecord& record, const std::array<int, kMetaColumns>& metaColumns, Reading& reading) {
    std::vector<std::string_view> fields;
    for (std::size_t column = 0; column < record.fields.size(); ++column)
        if (!isMetaColumn(metaColumns, column)) fields.push_back(record.fields[column]);
    // Empty columns at the end are the padding of spreadsheets and of Anki's
    // exports of several note types.
    while (!fields.empty() && fields.back().empty()) fields.pop_back();
    WordList& list = reading.list;
    const int line = record.line;
    // Counted after the trimming, so a word, one meaning and four empty columns pass as two
    // fields.
    if (fields.size() > kMaxFields) {
        list.errors.push_back({line, "has " + std::to_string(fields.size()) +
                                         " fields, at most 4 (word, meanings 1 to 3)"});
        return;
    }
    // Pads with empty views, so the checks and the loop below can index all four fields.
    fields.resize(kMaxFields);
    if (fields[0].empty()) {
        list.errors.push_back({line, "has no word"});
        return;
    }
    if (fields[1].empty()) {
        list.errors.push_back({line, "has no meaning 1"});
        return;
    }
    ListEntry item;
    item.line = line;
    bool good = true;
    for (std::size_t i = 0; i < kMaxFields; ++i) {
        std::string& text = i == 0 ? item.entry.word : item.entry.meanings[i - 1];
        // takeText stands left of && so that it still runs after an earlier field failed, and each
        // field gets its check.
        good = takeText(fieldText(fields[i], reading), kMaxEntryText, kFieldNames[i], line, reading, text) && good;
    }
    if (!good) return;
    // HTML may have held nothing to show.
    if (item.entry.word.empty()) {
        list.errors.push_back({line, "has no word"});
    } else if (item.entry.meanings[0].empty()) {
        list.errors.push_back({line, "has no meaning 1"});
    } else {
        list.entries.push_back(std::move(item));
    }
}

// True for a record without fields too; parseWordList passes over such records without an error.
bool allEmpty(const DelimitedRecord& record) {
    for (const std::string& field : record.fields)
        if (!field.empty()) return false;
    return true;
}

// The next line of text, from pos, without its line end.
std::string_view lineAt(std::string_view text, std::size_t pos) {
    // On a last line without '\n', find gives npos; the length is then still at least what
    // remains, and substr stops at the end of text.
    std::string_view line = text.substr(pos, text.find('\n', pos) - pos);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

std::size_t nextLine(std::string_view text, std::size_t pos) {
    const std::size_t end = text.find('\n', pos);
    return end == std::string_view::npos ? text.size() : end + 1;
}

// The separator, and a note where it was guessed.
char chooseSeparator(std::string_view text, std::size_t pos, int line, const Headers& headers, Reading& reading) {
    if (reading.options.separator != 0) return reading.options.separator;
    if (headers.separator != 0) return headers.separator;
    // Blank lines say nothing about the separator. pos and line are copies, so the caller still
    // starts at the first of them.
    while (pos < text.size() && lineAt(text, pos).empty()) {
        pos = nextLine(text, pos);
        ++line;
    }
    const char guessed = guessSeparator(text.substr(pos));
    if (guessed == 0 || guessed == '\t') return '\t';
    reading.list.notes.push_back({line, "no tab in the first line: read as separated by " +
                                            separatorName(guessed) + " (--separator=CHAR sets another)"});
    return guessed;
}

// Inner quotes are doubled: the word "a" b is written as """a"" b". Only a word can begin a line,
// so only there does a leading "#" need quotes.
void appendField(std::string& out, std::string_view cp852, bool isWord) {
    const std::string text = cp852ToUtf8(cp852);
    // Quoted where a quote or a header's "#" would begin it.
    if (text.empty() || (text.front() != '"' && !(isWord && text.front() == '#'))) {
        out += text;
        return;
    }
    out += '"';
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}

}  // namespace

void parseWordList(std::string_view utf8, const ReadOptions& options, WordList& list) {
    list = WordList{};
    Reading reading{options, list};
    if (utf8.substr(0, kByteOrderMark.size()) == kByteOrderMark) utf8.remove_prefix(kByteOrderMark.size());

    // Other trainers' exports begin with "#key:value" lines; a word
    // beginning with "#" further down is a word.
    Headers headers;
    std::size_t pos = 0;
    int line = 1;
    while (pos < utf8.size() && utf8[pos] == '#') {
        readHeader(lineAt(utf8, pos), line, headers, reading);
        pos = nextLine(utf8, pos);
        ++line;
    }
    reading.html = headers.html;
    const char separator = chooseSeparator(utf8, pos, line, headers, reading);
    std::array<int, kMetaColumns> metaColumns = headers.metaColumns;
    readColumnLabels(headers, separator, metaColumns);

    DelimitedRecord record;
    bool labelsPassed = !options.header;
    while (pos < utf8.size()) {
        if (!readRecord(utf8, separator, pos, line, record)) {
            list.errors.push_back({record.line, "a quote opens a field here and is never closed"});
            return;
        }
        if (allEmpty(record)) continue;
        if (labelsPassed) {
            readEntry(record, metaColumns, reading);
        } else {
            labelsPassed = true;
        }
    }
}

// Slots count from 1: with first 4 and count 2, list entries 4 and 5 go to slots 1 and 2. The
// range must lie within list.entries, and count must fit the 8-bit entryCount.
void dictionaryOf(const WordList& list, std::size_t first, std::size_t count, Dictionary<WordEntry>& dict) {
    dict.description = list.description;
    for (std::size_t i = 0; i < count; ++i) {
        dict.entries[i + 1] = std::make_unique<WordEntry>(list.entries[first + i].entry);
        dict.entryCount = static_cast<std::uint8_t>(i + 1);
    }
}

std::string formatWordList(const Dictionary<WordEntry>& dict) {
    std::string out(kDescriptionHeader);
    out += cp852ToUtf8(dict.description);
    out += '\n';
    for (int i = 1; i <= dict.entryCount; ++i) {
        const WordEntry* entry = dict.entries[i].get();
        // What saving would drop is not an entry.
        if (!entry || entry->word.empty() || entry->meanings[0].empty()) continue;
        appendField(out, entry->word, true);
        // Empty meanings are written too, so an entry with only meaning 1 ends in two tabs, which
        // readEntry trims again.
        for (const auto& meaning : entry->meanings) {
            out += '\t';
            appendField(out, meaning, false);
        }
        out += '\n';
    }
    return out;
}

}  // namespace zapamix
