// The editor's window: the entry shown in four fields, the marker of
// unsaved changes, and loading and saving with their hints.
#pragma once

#include <array>
#include <cstdint>

#include "console/colours.h"
#include "console/console.h"
#include "dictionary/host_files.h"
#include "editor/editor_state.h"
#include "screen/buttons.h"
#include "text/codepage852.h"

namespace zapamix {

// The buttons of the question before a save overwrites another program's.
inline constexpr ButtonRow kChangedOnDiskButtons{.right = 52, .y = 16, .label1 = kCancelButton, .gap1 = 8,
                                                 .label2 = " Zapisz "_cp, .colours = kColourRoles.buttonsOnDialog};

// Where the fields are: column, and row by field (1-based).
inline constexpr int kFieldX = 30;
inline constexpr std::array<int, 5> kFieldRow{0, 11, 14, 16, 18};

void drawEditorScreen(Console& con, const EditorState& s);
void showEntry(Console& con, EditorState& s);
// Writes "[zmieniony]" on the bottom border, or the border again.
void showModifiedMarker(Console& con);
void hideModifiedMarker(Console& con);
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
// Repaints the desktop over the window and its shadow.
void closeEditorScreen(Console& con);

}  // namespace zapamix
