/*
 * Runs the dictionary editor as a loop over one command code held in the shared EditorState. Each
 * turn looks the code up in a table and runs its action, which must leave the next code behind:
 * editing a field yields the code of the key that ended it, and the other actions mostly return to
 * the field. Only leaveEditor sets quit here, after asking about unsaved changes, and the loop
 * then ends and the window is closed.
 */
#include "editor/editor.h"

#include <array>
#include <limits>

#include "console/colours.h"
#include "dictionary/dictionary_file.h"
#include "editor/editor_commands.h"
#include "editor/editor_screen.h"
#include "editor/entries.h"
#include "screen/box.h"
#include "screen/draw.h"
#include "screen/hints.h"
#include "screen/line_input.h"
#include "screen/menu.h"
#include "screen/status_line.h"
#include "text/codepage852.h"

namespace zapamix {

namespace {

using namespace colour;

constexpr std::array<BoxText, 2> kLeaveTexts{{
    {kCentre, 13, "Nie zapisano zmian."_cp, lightGrey},
    {kCentre, 14, "Czy chcesz teraz zapisać zmiany?"_cp, lightGrey},
}};
constexpr Box kLeaveBox{.x1 = 19, .y1 = 11, .x2 = 60, .y2 = 18, .title = " Uwaga! "_cp, .frameFg = white, .bg = blue,
                        .texts = kLeaveTexts, .buttons = &kLeaveEditorButtons};
constexpr std::uint8_t kLeaveSave = 2;
constexpr std::uint8_t kLeaveDiscard = 3;

void editField(Console& con, EditorState& s) {
    // A reference into the current record: the input works on a copy in workText, and assigning it
    // back changes the dictionary in memory without a further step.
    std::string& field = fieldText(currentRecord(s), s.currentField);
    s.workText = field;
    std::uint8_t result = 0;
    editLine(con, kFieldX, kFieldRow[s.currentField], static_cast<int>(kMaxEntryText), s.workText, result,
             s.modified == 1 ? kEditorField : kEditorFieldUntilChange);
    // Whatever ended the input, what was typed stays in the entry.
    assignText(field, s.workText, kMaxEntryText);
    // The field's result for an editor key is that key's command.
    s.command = result;
    if (s.command == editorCommand::editField) {
        // Goes on to the next field and wraps round: with four fields, 1 becomes 2, and 4 % 4 + 1
        // is 1 again.
        s.currentField = static_cast<std::uint8_t>(s.currentField % kLastField + 1);
    } else if (s.command == editorCommand::changed) {
        // The marker goes up and the same field is opened again, now as kEditorField because
        // modified is 1, so this case does not repeat for later changes.
        s.modified = 1;
        showModifiedMarker(con);
        s.command = editorCommand::editField;
    }
}

void previousEntry(Console& con, EditorState& s) {
    if (moveToPreviousEntry(s) == 1) showEntry(con, s);
    s.command = editorCommand::editField;
}

void nextEntry(Console& con, EditorState& s) {
    if (moveToNextEntry(s) == 1) showEntry(con, s);
    s.command = editorCommand::editField;
}

void saveAction(Console& con, EditorState& s) {
    // A failed or declined save keeps modified and its marker, so leaving the editor still asks
    // about the changes.
    if (saveDictionary(con, s) == saveOutcome::written) {
        s.modified = 0;
        hideModifiedMarker(con);
    }
    s.command = editorCommand::editField;
}

void leaveEditor(Console& con, EditorState& s) {
    if (s.modified == 0) {
        showHint(con, hint::chooseAnOption);
        s.command = editorCommand::quit;
        return;
    }
    colourExitItem(con, lightGrey);
    const std::uint8_t choice = runBox(con, kLeaveBox);
    std::uint8_t outcome = saveOutcome::written;
    if (choice == kLeaveSave) outcome = saveDictionary(con, s);
    if (choice == kLeaveSave && outcome == saveOutcome::written) {
        s.command = editorCommand::quit;
        showHint(con, hint::changesSaved);
    } else if (choice == kLeaveDiscard) {
        s.command = editorCommand::quit;
        showHint(con, hint::noChanges);
    } else {
        // Cancelled, or the save failed or was declined: back to the field
        // that was current.
        colourExitItem(con, brown);
        redrawEditor(con, s);
        // saveDictionary has shown this hint already, but the redraw puts the editor's own hint
        // over it, so it is shown once more.
        if (choice == kLeaveSave) showSaveHint(con, outcome);
        s.command = editorCommand::editField;
    }
}

using Action = void (*)(Console&, EditorState&);

struct CommandAction {
    std::uint8_t code;
    Action run;
};

// quit has no row, because the main loop stops before it would be looked up. The order of the rows
// does not matter as long as no code appears twice.
constexpr std::array<CommandAction, 12> kActions{{
    {editorCommand::editField, editField},
    {editorCommand::changed, editField},
    {editorCommand::leave, leaveEditor},
    {editorCommand::previousEntry, previousEntry},
    {editorCommand::nextEntry, nextEntry},
    {editorCommand::firstMenu, firstMenu},
    {editorCommand::secondMenu, secondMenu},
    {editorCommand::save, saveAction},
    {editorCommand::saveAs, saveAs},
    {editorCommand::goToEntry, goToEntry},
    {editorCommand::deleteEntry, deleteEntry},
    {editorCommand::editDescription, editDescription},
}};

void runCommand(Console& con, EditorState& s) {
    for (const CommandAction& action : kActions) {
        if (action.code == s.command) {
            action.run(con, s);
            return;
        }
    }
    // A code without an action falls back to the field. Left as it was, it would keep the main
    // loop turning without end.
    s.command = editorCommand::editField;
}

}  // namespace

void editDictionary(Console& con, std::string name) {
    // The file is looked up when it is loaded.
    editDictionary(con, DictionaryFile{std::move(name), {}});
}

void editDictionary(Console& con, const DictionaryFile& file) {
    EditorState s;
    s.dictionaryName = file.name;
    // Loading and plain saving go by dictionaryFile, while dictionaryName is the text in the
    // window's title and the one save as edits. Both start from the same file.
    s.dictionaryFile = file;
    showMenuBar(con, menuBar::editor);
    drawEditorScreen(con, s);
    loadEntries(s);
    // There is always an entry to show, even in a dictionary without any.
    if (s.dictionary.entryCount == 0) appendEmptyEntry(s);
    // Reads the current record, so it has to wait until loading is done and an empty dictionary
    // has been given its entry.
    showEntry(con, s);

    while (s.command != editorCommand::quit) runCommand(con, s);

    for (auto& entry : s.dictionary.entries) entry.reset();
    s.dictionary.entryCount = 0;
    closeEditorScreen(con);
    showMenuBar(con, menuBar::plain);
    writeAt(con, kScreenColumns, kScreenRows, ""_cp, WriteMode::absolute, kKeepColours);
}

}  // namespace zapamix
