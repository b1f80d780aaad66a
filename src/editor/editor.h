// The dictionary editor: one dictionary in memory, shown one entry at a time
// in four fields, with moves between fields and entries, saving and leaving.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "console/console.h"
#include "dictionary/file_identity.h"
#include "dictionary/host_files.h"
#include "dictionary/records.h"
#include "screen/line_input.h"

namespace zapamix {

// The codes of the editor's main loop. The line input's result codes for
// the editor's keys are its commands, unchanged.
namespace editorCommand {
inline constexpr std::uint8_t editField = lineResult::confirmed;
inline constexpr std::uint8_t leave = lineResult::cancelled;
inline constexpr std::uint8_t previousEntry = lineResult::pageUp;
inline constexpr std::uint8_t nextEntry = lineResult::pageDown;
inline constexpr std::uint8_t firstMenu = lineResult::f1;
inline constexpr std::uint8_t secondMenu = lineResult::f2;
inline constexpr std::uint8_t save = lineResult::ctrlS;
inline constexpr std::uint8_t saveAs = lineResult::ctrlA;
inline constexpr std::uint8_t goToEntry = lineResult::ctrlF;
inline constexpr std::uint8_t deleteEntry = lineResult::ctrlD;
inline constexpr std::uint8_t editDescription = 25;
inline constexpr std::uint8_t quit = 33;
inline constexpr std::uint8_t changed = lineResult::changed;
}  // namespace editorCommand

// The fields of an entry.
inline constexpr std::uint8_t kWordField = 1;
inline constexpr std::uint8_t kLastField = 4;  // meaning 3

struct EditorState {
    std::string dictionaryName;  // without the extension; the caller's name stays as it is
    std::uint8_t currentEntry = 1;
    // Also receives the line input's result, the buttons' choice and the
    // answer of dictionaryExists.
    std::uint8_t command = 0;
    std::uint8_t modified = 0;
    std::uint8_t currentField = kWordField;
    std::string workText;
    std::string menuAnswer;
    Dictionary<WordEntry> dictionary;  // the description, entryCount and the entries
    // The file read and written, found once by its name; and what it was
    // when last read or written, to notice another program's save.
    DictionaryFile dictionaryFile;
    FileIdentity fileOnDisk;
    std::int16_t entryNumber = 0;
};

void editDictionary(Console& con, std::string name);
// The same for the file a directory search found, without searching again.
void editDictionary(Console& con, const DictionaryFile& file);

// The screen.
void drawEditorScreen(Console& con, const EditorState& s);
void showEntry(Console& con, EditorState& s);
// Writes "[zmieniony]" on the bottom border.
void showModifiedMarker(Console& con);
// drawEditorScreen and showEntry: removes any box drawn over the editor.
void redrawEditor(Console& con, EditorState& s);

void loadEntries(EditorState& s);

// What a save came to, and the hint each shows.
namespace saveOutcome {
inline constexpr std::uint8_t written = 0;   // hint 21
inline constexpr std::uint8_t failed = 1;    // hint 13; the old file stays whole
inline constexpr std::uint8_t declined = 2;  // hint 3; the user kept another program's save
}  // namespace saveOutcome

// Writes the dictionary's file. When another program has changed or
// removed it since the editor read or wrote it, a box asks first and is
// removed again by a full redraw. Shows the outcome's hint.
std::uint8_t saveDictionary(Console& con, EditorState& s);
// The same into the file a replace question was asked about; the box asks
// only when that is the dictionary's own file.
std::uint8_t saveDictionary(Console& con, EditorState& s, const DictionaryFile& file);
// The hint of a save's outcome, again after a redraw.
void showSaveHint(Console& con, std::uint8_t outcome);

// The operations on entries, without a screen.
WordEntry& currentRecord(EditorState& s);
// Field 1 is the word, 2 to 4 the meanings.
std::string& fieldText(WordEntry& entry, std::uint8_t field);
void appendEmptyEntry(EditorState& s);
// Each answers 1 when another entry became current (its word field too).
std::uint8_t moveToPreviousEntry(EditorState& s);
std::uint8_t moveToNextEntry(EditorState& s);
void deleteCurrentEntry(EditorState& s);
// An optional "-", then decimal digits or "$" and hex digits; anything else,
// and a number beyond 16 bits, is 0.
std::int16_t entryNumberFromText(std::string_view text);
// Takes entryNumber as the current entry when there is one of that number.
std::uint8_t moveToEntryNumber(EditorState& s);

}  // namespace zapamix
