// Records of fields split by one separator, as spreadsheets and Anki write
// them: a field that begins with a double quote runs to the closing quote,
// so a separator or a line break inside it belongs to the field, and "" in
// it stands for one quote.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zapamix {

struct DelimitedRecord {
    int line = 0;                     // where it begins, from 1
    std::vector<std::string> fields;  // a line break inside quotes as LF
};

// Reads the record that begins at text[pos] and moves pos past its line end;
// line is the number of the line at pos and counts the lines passed. False
// when a quote the record opens is never closed (the field then runs to the
// end of the text).
bool readRecord(std::string_view text, char separator, std::size_t& pos, int& line, DelimitedRecord& record);

// The text without the blanks and tabs around it, as a header's key or
// value and a column label are read.
std::string_view trimmed(std::string_view text);
// The text with its ASCII letters in lower case, for names that match in
// any case.
std::string lowerCase(std::string_view text);

// The separator a name (tab, comma, semicolon, space, pipe, colon, in any
// case) or a single character stands for: any printable ASCII character or a
// tab, but the double quote.
std::optional<char> separatorFromValue(std::string_view value);

// The separator as the messages name it: "tabs", "commas", "'/'".
std::string separatorName(char separator);

// The separator of a list that names none, from its first line: a tab
// where it holds one, else the semicolon or the comma, whichever it holds
// more often outside quotes (the semicolon on a tie), else 0.
char guessSeparator(std::string_view text);

}  // namespace zapamix
