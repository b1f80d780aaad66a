#include "editor/entries.h"

#include <limits>
#include <memory>

namespace zapamix {

WordEntry& currentRecord(EditorState& s) { return *s.dictionary.entries[s.currentEntry]; }

const WordEntry& currentRecord(const EditorState& s) { return *s.dictionary.entries[s.currentEntry]; }

std::string& fieldText(WordEntry& entry, std::uint8_t field) {
    return field == kWordField ? entry.word : entry.meanings[static_cast<std::size_t>(field - 2)];
}

const std::string& fieldText(const WordEntry& entry, std::uint8_t field) {
    return field == kWordField ? entry.word : entry.meanings[static_cast<std::size_t>(field - 2)];
}

void appendEmptyEntry(EditorState& s) {
    s.dictionary.entries[s.currentEntry] = std::make_unique<WordEntry>();
    ++s.dictionary.entryCount;
}

bool moveToPreviousEntry(EditorState& s) {
    if (s.currentEntry <= 1) return false;
    --s.currentEntry;
    s.currentField = kWordField;
    return true;
}

bool moveToNextEntry(EditorState& s) {
    const WordEntry& entry = currentRecord(s);
    if (entry.word.empty() || entry.meanings[0].empty() || s.currentEntry >= kMaxEntries) return false;
    ++s.currentEntry;
    if (s.currentEntry == s.dictionary.entryCount + 1) appendEmptyEntry(s);
    s.currentField = kWordField;
    return true;
}

void deleteCurrentEntry(EditorState& s) {
    Dictionary<WordEntry>& d = s.dictionary;
    if (d.entryCount > 1) {
        if (s.currentEntry == d.entryCount) {
            --s.currentEntry;
        } else {
            // Texts move down one slot; the records stay where they are.
            for (int i = s.currentEntry; i < d.entryCount; ++i) *d.entries[i] = *d.entries[i + 1];
        }
        d.entries[d.entryCount].reset();
        --d.entryCount;
    } else {
        *d.entries[1] = WordEntry{};
    }
    s.modified = true;
}

std::int16_t entryNumberFromText(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty()) return 0;
    long value = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return 0;
        value = value * base + digit;
        // 32768 passes here because "-32768" is valid; without the sign it becomes 0 below.
        // Stopping early also keeps a long input from overflowing value.
        if (value > std::numeric_limits<std::int16_t>::max() + 1L) return 0;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int16_t>::max()) return 0;
    return static_cast<std::int16_t>(value);
}

bool moveToEntryNumber(EditorState& s) {
    if (s.entryNumber < 1 || s.entryNumber > s.dictionary.entryCount) return false;
    s.currentEntry = static_cast<std::uint8_t>(s.entryNumber);
    s.currentField = kWordField;
    return true;
}

}  // namespace zapamix
