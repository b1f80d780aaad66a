// The editor's window: the entry shown in four fields and the marker of
// unsaved changes on its border.
#pragma once

#include <array>
#include <cstdint>

#include "console/console.h"
#include "editor/editor_state.h"

namespace zapamix {

// Where the fields are: column, and row by field (1-based).
inline constexpr int kFieldX = 30;
inline constexpr std::array<int, 5> kFieldRow{0, 11, 14, 16, 18};

void drawEditorScreen(Console& con, const EditorState& s);
void showEntry(Console& con, const EditorState& s);
// Writes "[zmieniony]" on the bottom border, or the border again.
void showModifiedMarker(Console& con);
void hideModifiedMarker(Console& con);
// drawEditorScreen and showEntry: removes any box drawn over the editor.
void redrawEditor(Console& con, const EditorState& s);
// Repaints the desktop over the window and its shadow.
void closeEditorScreen(Console& con);

}  // namespace zapamix
