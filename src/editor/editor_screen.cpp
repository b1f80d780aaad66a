#include "editor/editor_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "console/colours.h"
#include "dictionary/dictionary_file.h"
#include "editor/entries.h"
#include "screen/draw.h"
#include "screen/hints.h"
#include "screen/status_line.h"
#include "text/codepage852.h"

namespace zapamix {

namespace {

using namespace colour;

constexpr std::string_view kTitleStart = " Edycja: "_cp;
constexpr int kWindowX1 = 10, kWindowY1 = 8, kWindowX2 = 70, kWindowY2 = 21;
// What the closing repaints: the window from the row above it, and its shadow.
constexpr int kCloseY1 = 7;

struct Label {
    int x = 0;
    int y = 0;
    std::string_view text;
};
constexpr std::array<Label, 4> kLabels{{
    {20, 11, "Słówko:"_cp},
    {16, 14, "Znaczenie1:"_cp},
    {16, 16, "Znaczenie2:"_cp},
    {16, 18, "Znaczenie3:"_cp},
}};

constexpr int kFieldWidth = 30;  // the bar spans columns 30 to 60

constexpr int kMarkerX = 13;
constexpr std::string_view kMarker = "[zmieniony]"_cp;
constexpr std::string_view kMarkerBorder = "═══════════"_cp;
constexpr std::string_view kIndicatorBorder = "═════"_cp;
constexpr int kIndicatorEnd = 67;

void writeBorderText(Console& con, int x, std::string_view text) {
    setForeground(con, red);
    writeAt(con, x, kWindowY2, text, WriteMode::absolute, lightGrey);
}

}  // namespace

void drawEditorScreen(Console& con, const EditorState& s) {
    drawWindow(con, kWindowX1, kWindowY1, kWindowX2, kWindowY2, std::string(kTitleStart) + s.dictionaryName + " ",
               FrameStyle::doubleLine, red, lightGrey, Shadow::shown);
    setForeground(con, black);
    for (const Label& label : kLabels) writeAt(con, label.x, label.y, label.text, WriteMode::absolute, lightGrey);
    setForeground(con, darkGrey);
    const std::string dots(kMaxEntryText, kPlaceholderDot);
    for (std::uint8_t field = kWordField; field <= kLastField; ++field)
        writeAt(con, kFieldX, kFieldRow[field] + 1, dots, WriteMode::absolute, lightGrey);
    showHint(con, hint::editor);
}

void showEntry(Console& con, EditorState& s) {
    writeBorderText(con, kMarkerX, s.modified == 1 ? kMarker : kMarkerBorder);
    // The border in front wipes what a longer indicator left.
    s.workText = std::string(kIndicatorBorder) + "[" + byteToText(s.currentEntry) + "/" +
                 byteToText(s.dictionary.entryCount) + "]";
    writeBorderText(con, kIndicatorEnd + 1 - static_cast<int>(s.workText.size()), s.workText);
    WordEntry& entry = currentRecord(s);
    for (std::uint8_t field = kWordField; field <= kLastField; ++field)
        writeDataBar(con, kFieldX, kFieldRow[field], kFieldWidth, fieldText(entry, field), black, lightGrey);
    s.workText.clear();
}

void showModifiedMarker(Console& con) { writeBorderText(con, kMarkerX, kMarker); }

void hideModifiedMarker(Console& con) { writeBorderText(con, kMarkerX, kMarkerBorder); }

void closeEditorScreen(Console& con) { closeWindow(con, kWindowX1, kCloseY1, kWindowX2, kWindowY2); }

void redrawEditor(Console& con, EditorState& s) {
    drawEditorScreen(con, s);
    showEntry(con, s);
}

void loadEntries(EditorState& s) { loadDictionary(s.dictionaryName, s.dictionary); }

namespace {

std::uint8_t showSaveResult(Console& con, int dosCode) {
    // A success also takes away the hint of an earlier failed save.
    showHint(con, dosCode == 0 ? hint::editor : hint::saveFailed);
    return dosCode == 0 ? 0 : 1;
}

}  // namespace

std::uint8_t saveDictionary(Console& con, EditorState& s) {
    return showSaveResult(con, trySaveDictionary(s.dictionaryName, s.dictionary));
}

std::uint8_t saveDictionary(Console& con, EditorState& s, const DictionaryFile& file) {
    return showSaveResult(con, trySaveDictionary(file, s.dictionary));
}

}  // namespace zapamix
