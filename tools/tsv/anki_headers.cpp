/*
 * Turns the "#key:value" lines at the top of a word list into settings. readHeader takes one such
 * line, finds its key in a table and stores the value in Headers or, for the description, straight
 * in the list behind Reading. An unusable separator, flag or column number leaves the setting as
 * it was and adds a note. The "#columns:" labels are kept unsplit, since the separator may be
 * named on a later line; so readColumnLabels has to run after the last header, once the separator
 * is settled.
 */
#include "tools/tsv/anki_headers.h"

#include <cctype>
#include <optional>

#include "tools/tsv/delimited_text.h"
#include "tools/tsv/text_conversion.h"

namespace zapamix {

namespace {

// The names of the columns that hold no text of the note, in the "#...
// column:" headers and in "#columns:".
constexpr std::array<std::string_view, kMetaColumns> kMetaColumnNames = {"tags", "deck", "notetype", "guid"};
// The highest column a "#... column:" header may name; columnNumber refuses 1001.
constexpr int kMaxColumn = 1000;

enum class HeaderKey : std::uint8_t { separator, html, columns, description, column, known };

// column counts only where what is HeaderKey::column; the other rows leave it at its default,
// which then means nothing.
struct HeaderName {
    std::string_view key;
    HeaderKey what;
    MetaColumn column = MetaColumn::tags;
};

// Anki's headers, and this program's own. The known ones that only Anki's
// collection needs are skipped without a word.
constexpr auto kHeaderNames = std::to_array<HeaderName>({
    {"separator", HeaderKey::separator},
    {"html", HeaderKey::html},
    {"columns", HeaderKey::columns},
    {"description", HeaderKey::description},
    {"tags column", HeaderKey::column, MetaColumn::tags},
    {"deck column", HeaderKey::column, MetaColumn::deck},
    {"notetype column", HeaderKey::column, MetaColumn::notetype},
    {"guid column", HeaderKey::column, MetaColumn::guid},
    {"tags", HeaderKey::known},
    {"deck", HeaderKey::known},
    {"notetype", HeaderKey::known},
    {"if matches", HeaderKey::known},
    {"match scope", HeaderKey::known},
});

void readDescription(std::string_view value, int line, Reading& reading) {
    std::string description;
    // On false, takeText has already put an error in the list, and an earlier description stays
    // untouched.
    if (!takeText(value, kMaxText, "the description", line, reading, description)) return;
    // The text is in code page 852 by now, one byte a character, so size() counts characters.
    if (description.size() > kShownDescription)
        reading.list.notes.push_back({line, "the description has " + std::to_string(description.size()) +
                                                " characters; the program's screens show its first " +
                                                std::to_string(kShownDescription)});
    reading.list.description = std::move(description);
}

std::optional<int> columnNumber(std::string_view value) {
    value = trimmed(value);
    // Four digits at most keep n under 10000, so it cannot overflow; " 0012" is trimmed and gives
    // 12.
    if (value.empty() || value.size() > 4) return std::nullopt;
    int n = 0;
    for (char c : value) {
        if (!std::isdigit(static_cast<unsigned char>(c))) return std::nullopt;
        n = n * 10 + (c - '0');
    }
    if (n < 1 || n > kMaxColumn) return std::nullopt;
    return n;
}

// visible() keeps control characters and broken UTF-8 in the value from reaching the message raw.
void notObeyed(std::string_view header, std::string_view value, std::string_view expected, int line, Reading& reading) {
    reading.list.notes.push_back({line, "#" + std::string(header) + ":" + visible(value) + " is not " +
                                            std::string(expected) + "; the header is skipped"});
}

}  // namespace

void readHeader(std::string_view line, int number, Headers& headers, Reading& reading) {
    // The first character is dropped unseen, so line must not be empty.
    line.remove_prefix(1);
    const std::size_t colon = line.find(':');
    if (colon == std::string_view::npos) return;
    const std::string key = lowerCase(trimmed(line.substr(0, colon)));
    // The value stays untrimmed, because a lone blank or tab can itself be the separator.
    const std::string_view value = line.substr(colon + 1);
    const HeaderName* header = nullptr;
    for (const HeaderName& name : kHeaderNames)
        if (name.key == key) header = &name;
    if (!header) {
        // insert tells whether the key is new, so a repeated unknown header is noted once.
        if (reading.unknownHeaders.insert(key).second)
            reading.list.notes.push_back({number, "unknown header #" + visible(key) + ": skipped"});
        return;
    }
    switch (header->what) {
        case HeaderKey::separator:
            if (const auto separator = separatorFromValue(value)) {
                headers.separator = *separator;
            } else {
                notObeyed(key, value, "tab, comma, semicolon, space, pipe, colon or one character", number, reading);
            }
            break;
        case HeaderKey::html: {
            const std::string flag = lowerCase(trimmed(value));
            if (flag == "true" || flag == "false") {
                headers.html = flag == "true";
            } else {
                notObeyed(key, value, "true or false", number, reading);
            }
            break;
        }
        case HeaderKey::columns:
            headers.hasColumns = true;
            headers.columns = std::string(value);
            headers.columnsLine = number;
            break;
        case HeaderKey::description: readDescription(value, number, reading); break;
        case HeaderKey::column:
            if (const auto n = columnNumber(value)) {
                // The enumerator's value is the index, so MetaColumn and kMetaColumnNames have to
                // keep the same order.
                headers.metaColumns[static_cast<std::size_t>(header->column)] = *n;
            } else {
                notObeyed(key, value, "a column number", number, reading);
            }
            break;
        case HeaderKey::known: break;
    }
}

void readColumnLabels(const Headers& headers, char separator, std::array<int, kMetaColumns>& metaColumns) {
    if (!headers.hasColumns) return;
    DelimitedRecord labels;
    std::size_t pos = 0;
    // readRecord advances the line it is given, and headers is const, hence the copy.
    int line = headers.columnsLine;
    readRecord(headers.columns, separator, pos, line, labels);
    for (std::size_t column = 0; column < labels.fields.size(); ++column) {
        const std::string label = lowerCase(trimmed(labels.fields[column]));
        // A 0 in headers means that no header placed this column. With the labels "front;tags" and
        // the separator ';', "tags" is field 1 and is stored as column 2.
        for (std::size_t m = 0; m < kMetaColumns; ++m)
            if (label == kMetaColumnNames[m] && headers.metaColumns[m] == 0)
                metaColumns[m] = static_cast<int>(column + 1);
    }
}

}  // namespace zapamix
