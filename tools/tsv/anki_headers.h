// The headers at the top of a word list, as Anki writes them ("#key:value"),
// and this program's own: the separator, HTML, the columns and the
// description.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tools/tsv/list_reading.h"

namespace zapamix {

// The columns of Anki's exports that hold no text of the note.
enum class MetaColumn : std::uint8_t { tags, deck, notetype, guid };
inline constexpr std::size_t kMetaColumns = 4;

// What the headers say.
struct Headers {
    char separator = 0;
    bool html = false;
    std::array<int, kMetaColumns> metaColumns{};  // 1-based, 0 for none
    bool hasColumns = false;
    std::string columns;  // the labels, still separated
    int columnsLine = 0;
};

// One line "#key:value" at the top; a line without a colon is a comment.
void readHeader(std::string_view line, int number, Headers& headers, Reading& reading);

// Columns labelled as Anki labels its own columns hold no text of a note,
// unless a "#... column:" header placed that column elsewhere.
void readColumnLabels(const Headers& headers, char separator, std::array<int, kMetaColumns>& metaColumns);

}  // namespace zapamix
