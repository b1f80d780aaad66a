#include "editor/editor_file.h"

#include <array>

#include "dictionary/dictionary_file.h"
#include "dictionary/host_files.h"
#include "editor/editor_screen.h"
#include "screen/box.h"
#include "screen/hints.h"
#include "screen/line_input.h"
#include "screen/replace_box.h"
#include "screen/status_line.h"

namespace zapamix {

namespace {

using namespace colour;

constexpr auto kChangedOnDiskTexts = questionLines("Słownik zmienił się na dysku"_cp, "od chwili otwarcia."_cp);
constexpr Box kChangedOnDiskBox = questionBox(kChangedOnDiskTexts, kChangedOnDiskButtons);
constexpr ButtonChoice kChangedSave = ButtonChoice::second;

constexpr std::array<BoxText, 1> kSaveAsTexts{{{32, 14, "Nazwa:"_cp, lightGrey}}};
constexpr Box kSaveAsBox{.x1 = 26, .y1 = 12, .x2 = 53, .y2 = 16, .title = " Zapisz jako "_cp,
                         .colours = kColourRoles.dialog, .texts = kSaveAsTexts};
constexpr int kNameX = 39, kNameY = 14;

struct OutcomeHint {
    SaveOutcome outcome;
    Hint hint;
};
constexpr std::array<OutcomeHint, 3> kOutcomeHints{{
    {SaveOutcome::written, Hint::editor},
    {SaveOutcome::failed, Hint::saveFailed},
    {SaveOutcome::declined, Hint::noChanges},
}};

// Writes the dictionary into file: its own, or after save as the one the
// name now leads to. Only its own file has a state to compare with; another
// one the user has just agreed to replace.
SaveOutcome saveInto(Console& con, EditorState& s, const DictionaryFile& file) {
    const bool ownFile = cp852ToUpper(file.name) == cp852ToUpper(s.dictionaryFile.name);
    // What the save may overwrite: the file as read or last written, and
    // after " Zapisz " the file the user was asked about, nothing newer.
    FileIdentity allowed = s.fileOnDisk;
    FileIdentity identity = allowed;
    FileIdentity found;
    int code = trySaveDictionary(file, s.dictionary, identity, ownFile ? IfChanged::refuse : IfChanged::replace,
                                 &found);
    while (code == kChangedOnDisk) {
        // The box stands alone, over no other box.
        redrawEditor(con, s);
        const bool save = runBox(con, kChangedOnDiskBox) == kChangedSave;
        redrawEditor(con, s);
        if (!save) break;
        allowed = identity = found;
        code = trySaveDictionary(file, s.dictionary, identity, IfChanged::refuse, &found);
    }
    // A save that failed after its rename has replaced the file all the same.
    if (code == 0 || (ownFile && identity != allowed)) s.fileOnDisk = identity;
    SaveOutcome outcome = SaveOutcome::failed;
    if (code == 0) {
        s.dictionaryFile = file;
        outcome = SaveOutcome::written;
    } else if (code == kChangedOnDisk) {
        outcome = SaveOutcome::declined;
    }
    // A success also takes away the hint of an earlier failed save.
    showSaveHint(con, outcome);
    return outcome;
}

}  // namespace

void loadEntries(EditorState& s) { s.fileOnDisk = orRuntimeError(loadDictionary(s.dictionaryFile, s.dictionary)); }

SaveOutcome saveDictionary(Console& con, EditorState& s) {
    // A copy: a save that succeeds takes the file it wrote as the editor's.
    const DictionaryFile own = s.dictionaryFile;
    return saveInto(con, s, own);
}

void saveAction(Console& con, EditorState& s) {
    if (saveDictionary(con, s) == SaveOutcome::written) {
        s.modified = false;
        hideModifiedMarker(con);
    }
    s.command = EditorCommand::editField;
}

void saveAs(Console& con, EditorState& s) {
    showHint(con, Hint::dictionaryName);
    drawBox(con, kSaveAsBox);
    // The field edits the name itself; workText keeps the old one.
    s.workText = s.dictionaryName;
    LineResult result =
        editLine(con, kNameX, kNameY, static_cast<int>(kMaxNameLength), s.dictionaryName, LineMode::fileName);
    // An empty name is no file name: taken as a cancel.
    if (s.dictionaryName.empty()) result = LineResult::cancelled;

    SaveOutcome outcome = SaveOutcome::written;
    bool written = false;
    if (result == LineResult::confirmed) {
        const DictionaryLookup found = orRuntimeError(dictionaryExists(s.dictionaryName));
        const bool mayWrite = !found.exists || runBox(con, kReplaceBox) == kReplace;
        if (mayWrite) outcome = saveInto(con, s, found.file);
        written = mayWrite && outcome == SaveOutcome::written;
    }
    if (written) {
        s.modified = false;
    } else {
        // Nothing was written under the new name, so the old one stands.
        s.dictionaryName = s.workText;
    }
    redrawEditor(con, s);
    if (outcome != SaveOutcome::written) showSaveHint(con, outcome);
    s.command = EditorCommand::editField;
}

void showSaveHint(Console& con, SaveOutcome outcome) {
    for (const OutcomeHint& h : kOutcomeHints)
        if (h.outcome == outcome) showHint(con, h.hint);
}

}  // namespace zapamix
