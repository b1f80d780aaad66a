// The operations on the editor's entries, without a screen.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "editor/editor_state.h"

namespace zapamix {

WordEntry& currentRecord(EditorState& s);
const WordEntry& currentRecord(const EditorState& s);
// Field 1 is the word, 2 to 4 the meanings.
std::string& fieldText(WordEntry& entry, std::uint8_t field);
const std::string& fieldText(const WordEntry& entry, std::uint8_t field);
void appendEmptyEntry(EditorState& s);
// Each answers whether another entry became current (its word field too).
bool moveToPreviousEntry(EditorState& s);
bool moveToNextEntry(EditorState& s);
void deleteCurrentEntry(EditorState& s);
// An optional "-", then decimal digits or "$" and hex digits; anything else,
// and a number beyond 16 bits, is 0.
std::int16_t entryNumberFromText(std::string_view text);
// Takes entryNumber as the current entry when there is one of that number.
bool moveToEntryNumber(EditorState& s);

}  // namespace zapamix
