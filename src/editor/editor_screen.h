// The editor's window: the entry shown in four fields, the marker of
// unsaved changes, and loading and saving with their hints.
#pragma once

#include <array>
#include <cstdint>

#include "console/console.h"
#include "dictionary/host_files.h"
#include "editor/editor_state.h"

namespace zapamix {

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
// 0 when the file was written; otherwise the old file stays whole, hint 13
// shows on the status line and the answer is 1.
std::uint8_t saveDictionary(Console& con, EditorState& s);
// The same into the file a replace question was asked about.
std::uint8_t saveDictionary(Console& con, EditorState& s, const DictionaryFile& file);
// Repaints the desktop over the window and its shadow.
void closeEditorScreen(Console& con);

}  // namespace zapamix
