// The editor's window: the entry shown in four fields and the marker of
// unsaved changes on its border.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "console/colours.h"
#include "console/console.h"
#include "editor/editor_state.h"
#include "screen/box.h"
#include "screen/buttons.h"
#include "text/codepage852.h"

namespace zapamix {

// Where the fields are: column, and row by field (1-based).
inline constexpr int kFieldX = 30;
inline constexpr std::array<int, 5> kFieldRow{0, 11, 14, 16, 18};

// The editor's questions, as the one before leaving with changes: two
// lines centred on rows 13 and 14 of a box in the middle of the window.
constexpr std::array<BoxText, 2> questionLines(std::string_view first, std::string_view second) {
    return {{{kCentre, 13, first, colour::lightGrey}, {kCentre, 14, second, colour::lightGrey}}};
}
constexpr Box questionBox(const std::array<BoxText, 2>& lines, const ButtonRow& buttons) {
    return {.x1 = 19, .y1 = 11, .x2 = 60, .y2 = 18, .title = " Uwaga! "_cp, .colours = kColourRoles.dialog,
            .texts = lines, .buttons = &buttons};
}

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
