#include "editor/editor_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "console/colours.h"
#include "editor/entries.h"
#include "screen/box.h"
#include "screen/draw.h"
#include "screen/hints.h"
#include "screen/indicator.h"
#include "screen/status_line.h"
#include "text/codepage852.h"

namespace zapamix {

namespace {

using namespace colour;

// The window, titled with the dictionary's name: the fields' labels, and
// under each field its row of dots.
constexpr std::string_view kFieldDots = placeholderRow(kMaxEntryText);
constexpr std::array<BoxText, 8> kEditorTexts{{
    {20, 11, "Słówko:"_cp, black},
    {16, 14, "Znaczenie1:"_cp, black},
    {16, 16, "Znaczenie2:"_cp, black},
    {16, 18, "Znaczenie3:"_cp, black},
    {kFieldX, kFieldRow[1] + 1, kFieldDots, darkGrey},
    {kFieldX, kFieldRow[2] + 1, kFieldDots, darkGrey},
    {kFieldX, kFieldRow[3] + 1, kFieldDots, darkGrey},
    {kFieldX, kFieldRow[4] + 1, kFieldDots, darkGrey},
}};
constexpr Box kEditorBox{.x1 = 10, .y1 = 8, .x2 = 70, .y2 = 21, .colours = kColourRoles.window,
                         .texts = kEditorTexts};
constexpr std::string_view kTitleStart = " Edycja: "_cp;
// What the closing repaints: the window from the row above it, and its shadow.
constexpr int kCloseY1 = 7;

constexpr int kFieldWidth = 30;  // the bar spans columns 30 to 60

constexpr int kMarkerX = 13;
constexpr std::string_view kMarker = "[zmieniony]"_cp;
constexpr std::string_view kMarkerBorder = "═══════════"_cp;
constexpr std::string_view kIndicatorBorder = "═════"_cp;
constexpr int kIndicatorEnd = 67;

void writeBorderText(Console& con, int x, std::string_view text) {
    setForeground(con, kEditorBox.colours.fg);
    writeAt(con, x, kEditorBox.y2, text, WriteMode::absolute, kEditorBox.colours.bg);
}

}  // namespace

void drawEditorScreen(Console& con, const EditorState& s) {
    drawBox(con, kEditorBox, std::string(kTitleStart) + s.dictionaryName + " ");
    showHint(con, Hint::editor);
}

void showEntry(Console& con, const EditorState& s) {
    writeBorderText(con, kMarkerX, s.modified ? kMarker : kMarkerBorder);
    writeIndicator(con, kIndicatorEnd, kEditorBox.y2, s.currentEntry, s.dictionary.entryCount, kEditorBox.colours,
                   kIndicatorBorder);
    const WordEntry& entry = currentRecord(s);
    for (std::uint8_t field = kWordField; field <= kLastField; ++field)
        writeDataBar(con, kFieldX, kFieldRow[field], kFieldWidth, fieldText(entry, field), kColourRoles.item.fg,
                     kColourRoles.item.bg);
}

void showModifiedMarker(Console& con) { writeBorderText(con, kMarkerX, kMarker); }

void hideModifiedMarker(Console& con) { writeBorderText(con, kMarkerX, kMarkerBorder); }

void closeEditorScreen(Console& con) { closeWindow(con, kEditorBox.x1, kCloseY1, kEditorBox.x2, kEditorBox.y2); }

void redrawEditor(Console& con, const EditorState& s) {
    drawEditorScreen(con, s);
    showEntry(con, s);
}

}  // namespace zapamix
