#include "editor/editor_screen.h"

#include <array>
#include <string>
#include <string_view>

#include "console/colours.h"
#include "dictionary/dictionary_file.h"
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

// Asked before a save would overwrite what another program saved.
constexpr std::array<BoxText, 2> kChangedOnDiskTexts{{
    {kCentre, 13, "Słownik zmienił się na dysku"_cp, lightGrey},
    {kCentre, 14, "od chwili otwarcia."_cp, lightGrey},
}};
constexpr Box kChangedOnDiskBox{.x1 = 19, .y1 = 11, .x2 = 60, .y2 = 18, .title = " Uwaga! "_cp,
                                .colours = kColourRoles.dialog, .texts = kChangedOnDiskTexts,
                                .buttons = &kChangedOnDiskButtons};
constexpr ButtonChoice kChangedSave = ButtonChoice::second;

struct OutcomeHint {
    std::uint8_t outcome;
    int hint;
};
constexpr std::array<OutcomeHint, 3> kOutcomeHints{{
    {saveOutcome::written, hint::editor},
    {saveOutcome::failed, hint::saveFailed},
    {saveOutcome::declined, hint::noChanges},
}};

void writeBorderText(Console& con, int x, std::string_view text) {
    setForeground(con, kEditorBox.colours.fg);
    writeAt(con, x, kEditorBox.y2, text, WriteMode::absolute, kEditorBox.colours.bg);
}

}  // namespace

void drawEditorScreen(Console& con, const EditorState& s) {
    drawBox(con, kEditorBox, std::string(kTitleStart) + s.dictionaryName + " ");
    showHint(con, hint::editor);
}

void showEntry(Console& con, EditorState& s) {
    writeBorderText(con, kMarkerX, s.modified ? kMarker : kMarkerBorder);
    writeIndicator(con, kIndicatorEnd, kEditorBox.y2, s.currentEntry, s.dictionary.entryCount, kEditorBox.colours,
                   kIndicatorBorder);
    WordEntry& entry = currentRecord(s);
    for (std::uint8_t field = kWordField; field <= kLastField; ++field)
        writeDataBar(con, kFieldX, kFieldRow[field], kFieldWidth, fieldText(entry, field), kColourRoles.item.fg,
                     kColourRoles.item.bg);
    s.workText.clear();
}

void showModifiedMarker(Console& con) { writeBorderText(con, kMarkerX, kMarker); }

void hideModifiedMarker(Console& con) { writeBorderText(con, kMarkerX, kMarkerBorder); }

void closeEditorScreen(Console& con) { closeWindow(con, kEditorBox.x1, kCloseY1, kEditorBox.x2, kEditorBox.y2); }

void redrawEditor(Console& con, EditorState& s) {
    drawEditorScreen(con, s);
    showEntry(con, s);
}

void loadEntries(EditorState& s) { loadDictionary(s.dictionaryFile, s.dictionary, s.fileOnDisk); }

std::uint8_t saveDictionary(Console& con, EditorState& s) {
    const DictionaryFile own = s.dictionaryFile;
    return saveDictionary(con, s, own);
}

std::uint8_t saveDictionary(Console& con, EditorState& s, const DictionaryFile& file) {
    // Only the dictionary's own file has a state to compare with; another
    // one the user has just agreed to replace.
    const bool ownFile = cp852ToUpper(file.name) == cp852ToUpper(s.dictionaryFile.name);
    // What the save may overwrite: the file as read or last written, and
    // after " Zapisz " the file the user was asked about, nothing newer.
    FileIdentity allowed = s.fileOnDisk;
    FileIdentity identity = allowed;
    FileIdentity found;
    int code = trySaveDictionary(file, s.dictionary, identity, ownFile ? IfChanged::refuse : IfChanged::replace,
                                 &found);
    while (code == kChangedOnDisk) {
        // The box stands alone, over no other box. The redraws use workText,
        // where save as keeps the old name.
        const std::string workText = s.workText;
        redrawEditor(con, s);
        const bool save = runBox(con, kChangedOnDiskBox) == kChangedSave;
        redrawEditor(con, s);
        s.workText = workText;
        if (!save) break;
        allowed = identity = found;
        code = trySaveDictionary(file, s.dictionary, identity, IfChanged::refuse, &found);
    }
    // A save that failed after its rename has replaced the file all the same.
    if (code == 0 || (ownFile && identity != allowed)) s.fileOnDisk = identity;
    std::uint8_t outcome = saveOutcome::failed;
    if (code == 0) {
        s.dictionaryFile = file;
        outcome = saveOutcome::written;
    } else if (code == kChangedOnDisk) {
        outcome = saveOutcome::declined;
    }
    // A success also takes away the hint of an earlier failed save.
    showSaveHint(con, outcome);
    return outcome;
}

void showSaveHint(Console& con, std::uint8_t outcome) {
    for (const OutcomeHint& h : kOutcomeHints)
        if (h.outcome == outcome) showHint(con, h.hint);
}

}  // namespace zapamix
