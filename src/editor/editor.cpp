#include "editor/editor.h"

#include <algorithm>
#include <array>
#include <optional>

#include "editor/editor_commands.h"
#include "editor/editor_file.h"
#include "editor/editor_screen.h"
#include "editor/entries.h"
#include "screen/box.h"
#include "screen/clicks.h"
#include "screen/draw.h"
#include "screen/hints.h"
#include "screen/line_input.h"
#include "screen/menu.h"
#include "screen/status_line.h"
#include "text/codepage852.h"

namespace zapamix {

namespace {

constexpr auto kLeaveTexts = questionLines("Nie zapisano zmian."_cp, "Czy chcesz teraz zapisać zmiany?"_cp);
constexpr Box kLeaveBox = questionBox(kLeaveTexts, kLeaveEditorButtons);
constexpr ButtonChoice kLeaveSave = ButtonChoice::second;
constexpr ButtonChoice kLeaveDiscard = ButtonChoice::third;

// Another field is reached with Tab, and its place with Left, the bar's
// items are their keys, and the wheel moves between entries as PgUp and
// PgDn.
KeyList editorClickKeys(const EditorState& s, const InputEvent& event) {
    if (isWheelUp(event)) return {key::pageUp};
    if (isWheelDown(event)) return {key::pageDown};
    if (const std::optional<Key> k = barKeyAt(MenuBar::editor, event)) return {*k};
    for (std::uint8_t field = kWordField; field <= kLastField; ++field) {
        const int row = kFieldRow[field];
        if (!clickIn(event, kFieldX, row, kFieldX + static_cast<int>(kMaxEntryText), row)) continue;
        KeyList keys(static_cast<std::size_t>((field - s.currentField + kLastField) % kLastField), key::tab);
        const int end = static_cast<int>(fieldText(currentRecord(s), field).size()) + 1;
        const KeyList back = stepKeys(end, std::min(end, event.mouse.x - kFieldX + 1), key::left, key::right);
        keys.insert(keys.end(), back.begin(), back.end());
        return keys;
    }
    return {};
}

void editField(Console& con, EditorState& s) {
    std::string& field = fieldText(currentRecord(s), s.currentField);
    s.workText = field;
    const LineMode mode = s.modified ? LineMode::editorField : LineMode::editorFieldUntilChange;
    const LineResult result =
        editLine(con, kFieldX, kFieldRow[s.currentField], static_cast<int>(kMaxEntryText), s.workText, mode,
                 [&s](const InputEvent& event) { return editorClickKeys(s, event); });
    // Whatever ended the input, what was typed stays in the entry.
    assignText(field, s.workText, kMaxEntryText);
    s.command = commandFor(result);
    if (s.command == EditorCommand::editField) {
        s.currentField = static_cast<std::uint8_t>(s.currentField % kLastField + 1);
    } else if (s.command == EditorCommand::changed) {
        s.modified = true;
        showModifiedMarker(con);
        s.command = EditorCommand::editField;
    }
}

void previousEntry(Console& con, EditorState& s) {
    if (moveToPreviousEntry(s)) showEntry(con, s);
    s.command = EditorCommand::editField;
}

void nextEntry(Console& con, EditorState& s) {
    if (moveToNextEntry(s)) showEntry(con, s);
    s.command = EditorCommand::editField;
}

void leaveEditor(Console& con, EditorState& s) {
    if (!s.modified) {
        showHint(con, Hint::chooseAnOption);
        s.command = EditorCommand::quit;
        return;
    }
    colourExitItem(con, kColourRoles.menuBarHighlight);
    const ButtonChoice choice = runBox(con, kLeaveBox);
    SaveOutcome outcome = SaveOutcome::written;
    if (choice == kLeaveSave) outcome = saveDictionary(con, s);
    if (choice == kLeaveSave && outcome == SaveOutcome::written) {
        s.command = EditorCommand::quit;
        showHint(con, Hint::changesSaved);
    } else if (choice == kLeaveDiscard) {
        s.command = EditorCommand::quit;
        showHint(con, Hint::noChanges);
    } else {
        // Cancelled, or the save failed or was declined: back to the field
        // that was current.
        colourExitItem(con, kColourRoles.menuBar);
        redrawEditor(con, s);
        if (choice == kLeaveSave) showSaveHint(con, outcome);
        s.command = EditorCommand::editField;
    }
}

using Action = void (*)(Console&, EditorState&);

struct CommandAction {
    EditorCommand code;
    Action run;
};

constexpr std::array<CommandAction, 12> kActions{{
    {EditorCommand::editField, editField},
    {EditorCommand::changed, editField},
    {EditorCommand::leave, leaveEditor},
    {EditorCommand::previousEntry, previousEntry},
    {EditorCommand::nextEntry, nextEntry},
    {EditorCommand::firstMenu, firstMenu},
    {EditorCommand::secondMenu, secondMenu},
    {EditorCommand::save, saveAction},
    {EditorCommand::saveAs, saveAs},
    {EditorCommand::goToEntry, goToEntry},
    {EditorCommand::deleteEntry, deleteEntry},
    {EditorCommand::editDescription, editDescription},
}};

void runCommand(Console& con, EditorState& s) {
    for (const CommandAction& action : kActions) {
        if (action.code == s.command) {
            action.run(con, s);
            return;
        }
    }
    s.command = EditorCommand::editField;
}

}  // namespace

void editDictionary(Console& con, const DictionaryFile& file) {
    EditorState s;
    s.dictionaryName = file.name;
    s.dictionaryFile = file;
    showMenuBar(con, MenuBar::editor);
    drawEditorScreen(con, s);
    loadEntries(s);
    // There is always an entry to show, even in a dictionary without any.
    if (s.dictionary.entryCount == 0) appendEmptyEntry(s);
    showEntry(con, s);

    while (s.command != EditorCommand::quit) runCommand(con, s);

    closeEditorScreen(con);
    showMenuBar(con, MenuBar::plain);
    writeAt(con, kScreenColumns, kScreenRows, ""_cp, WriteMode::absolute, kKeepColours);
}

}  // namespace zapamix
