#include "editor/editor.h"

#include <array>
#include <limits>

#include "console/codepage852.h"
#include "console/colours.h"
#include "dictionary/dictionary_file.h"
#include "editor/editor_commands.h"
#include "screen/box.h"
#include "screen/draw.h"
#include "screen/hints.h"
#include "screen/line_input.h"
#include "screen/menu.h"
#include "screen/status_line.h"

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

constexpr int kFieldX = 30;
constexpr int kFieldWidth = 30;  // the bar spans columns 30 to 60
constexpr std::array<int, 5> kFieldRow{0, 11, 14, 16, 18};  // by field, 1-based

constexpr int kMarkerX = 13;
constexpr std::string_view kMarker = "[zmieniony]"_cp;
constexpr std::string_view kMarkerBorder = "═══════════"_cp;
constexpr std::string_view kIndicatorBorder = "═════"_cp;
constexpr int kIndicatorEnd = 67;

constexpr Box kLeaveBox{19, 11, 60, 18, " Uwaga! "_cp, white, blue,
                        {{{kCentre, 13, "Nie zapisano zmian."_cp, lightGrey},
                          {kCentre, 14, "Czy chcesz teraz zapisać zmiany?"_cp, lightGrey}}},
                        &kLeaveEditorButtons};
constexpr std::uint8_t kLeaveSave = 2;
constexpr std::uint8_t kLeaveDiscard = 3;

// Asked before a save would overwrite what another program saved.
constexpr Box kChangedOnDiskBox{19, 11, 60, 18, " Uwaga! "_cp, white, blue,
                                {{{kCentre, 13, "Słownik zmienił się na dysku"_cp, lightGrey},
                                  {kCentre, 14, "od chwili otwarcia."_cp, lightGrey}}},
                                &kChangedOnDiskButtons};
constexpr std::uint8_t kChangedSave = 2;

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
    setForeground(con, red);
    writeAt(con, x, kWindowY2, text, kAbsolute, lightGrey);
}

void editField(Console& con, EditorState& s) {
    std::string& field = fieldText(currentRecord(s), s.currentField);
    s.workText = field;
    editLine(con, kFieldX, kFieldRow[s.currentField], static_cast<int>(kMaxEntryText), s.workText, s.command,
             s.modified == 1 ? kEditorField : kEditorFieldUntilChange);
    // Whatever ended the input, what was typed stays in the entry.
    assignText(field, s.workText, kMaxEntryText);
    if (s.command == editorCommand::editField) {
        s.currentField = static_cast<std::uint8_t>(s.currentField % kLastField + 1);
    } else if (s.command == editorCommand::changed) {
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
    if (saveDictionary(con, s) == 0) {
        s.modified = 0;
        writeBorderText(con, kMarkerX, kMarkerBorder);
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
    s.command = runBox(con, kLeaveBox);
    std::uint8_t outcome = saveOutcome::written;
    if (s.command == kLeaveSave) outcome = saveDictionary(con, s);
    if (s.command == kLeaveSave && outcome == saveOutcome::written) {
        s.command = editorCommand::quit;
        showHint(con, hint::changesSaved);
    } else if (s.command == kLeaveDiscard) {
        s.command = editorCommand::quit;
        showHint(con, hint::noChanges);
    } else {
        // Cancelled, or the save failed or was declined: back to the field
        // that was current.
        colourExitItem(con, brown);
        redrawEditor(con, s);
        if (s.command == kLeaveSave) showSaveHint(con, outcome);
        s.command = editorCommand::editField;
    }
}

using Action = void (*)(Console&, EditorState&);

struct CommandAction {
    std::uint8_t code;
    Action run;
};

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
    s.dictionaryFile = file;
    showMenuBar(con, menuBar::editor);
    drawEditorScreen(con, s);
    loadEntries(s);
    // There is always an entry to show, even in a dictionary without any.
    if (s.dictionary.entryCount == 0) appendEmptyEntry(s);
    showEntry(con, s);

    while (s.command != editorCommand::quit) runCommand(con, s);

    for (auto& entry : s.dictionary.entries) entry.reset();
    s.dictionary.entryCount = 0;
    closeWindow(con, kWindowX1, kCloseY1, kWindowX2, kWindowY2);
    showMenuBar(con, menuBar::plain);
    writeAt(con, kScreenColumns, kScreenRows, ""_cp, kAbsolute, kKeepColours);
}

void drawEditorScreen(Console& con, const EditorState& s) {
    drawWindow(con, kWindowX1, kWindowY1, kWindowX2, kWindowY2, std::string(kTitleStart) + s.dictionaryName + " ",
               kDoubleFrame, red, lightGrey, kWithShadow);
    setForeground(con, black);
    for (const Label& label : kLabels) writeAt(con, label.x, label.y, label.text, kAbsolute, lightGrey);
    setForeground(con, darkGrey);
    const std::string dots(kMaxEntryText, kPlaceholderDot);
    for (std::uint8_t field = kWordField; field <= kLastField; ++field)
        writeAt(con, kFieldX, kFieldRow[field] + 1, dots, kAbsolute, lightGrey);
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
    FileIdentity identity = s.fileOnDisk;
    int code = trySaveDictionary(file, s.dictionary, identity, ownFile ? IfChanged::refuse : IfChanged::replace);
    if (code == kChangedOnDisk) {
        // The box stands alone, over no other box. The redraws use workText,
        // where save as keeps the old name.
        const std::string workText = s.workText;
        redrawEditor(con, s);
        if (runBox(con, kChangedOnDiskBox) == kChangedSave)
            code = trySaveDictionary(file, s.dictionary, identity, IfChanged::replace);
        redrawEditor(con, s);
        s.workText = workText;
    }
    // A save that failed after its rename has replaced the file all the same.
    if (code == 0 || ownFile) s.fileOnDisk = identity;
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

WordEntry& currentRecord(EditorState& s) { return *s.dictionary.entries[s.currentEntry]; }

std::string& fieldText(WordEntry& entry, std::uint8_t field) {
    return field == kWordField ? entry.word : entry.meanings[static_cast<std::size_t>(field - 2)];
}

void appendEmptyEntry(EditorState& s) {
    s.dictionary.entries[s.currentEntry] = std::make_unique<WordEntry>();
    ++s.dictionary.entryCount;
}

std::uint8_t moveToPreviousEntry(EditorState& s) {
    if (s.currentEntry <= 1) return 0;
    --s.currentEntry;
    s.currentField = kWordField;
    return 1;
}

std::uint8_t moveToNextEntry(EditorState& s) {
    const WordEntry& entry = currentRecord(s);
    if (entry.word.empty() || entry.meanings[0].empty() || s.currentEntry >= kMaxEntries) return 0;
    ++s.currentEntry;
    if (s.currentEntry == s.dictionary.entryCount + 1) appendEmptyEntry(s);
    s.currentField = kWordField;
    return 1;
}

void deleteCurrentEntry(EditorState& s) {
    Dictionary<WordEntry>& d = s.dictionary;
    if (d.entryCount > 1) {
        if (s.currentEntry == d.entryCount) {
            --s.currentEntry;
        } else {
            // Texts move down one slot; the records stay where they are.
            for (int i = s.currentEntry; i < d.entryCount; ++i) *d.entries[i] = *d.entries[i + 1];
        }
        d.entries[d.entryCount].reset();
        --d.entryCount;
    } else {
        *d.entries[1] = WordEntry{};
    }
    s.modified = 1;
}

std::int16_t entryNumberFromText(std::string_view text) {
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    int base = 10;
    if (!text.empty() && text.front() == '$') {
        base = 16;
        text.remove_prefix(1);
    }
    if (text.empty()) return 0;
    long value = 0;
    for (char c : text) {
        int digit = -1;
        if (c >= '0' && c <= '9') digit = c - '0';
        if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
        if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
        if (digit < 0) return 0;
        value = value * base + digit;
        if (value > std::numeric_limits<std::int16_t>::max() + 1L) return 0;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<std::int16_t>::max()) return 0;
    return static_cast<std::int16_t>(value);
}

std::uint8_t moveToEntryNumber(EditorState& s) {
    if (s.entryNumber < 1 || s.entryNumber > s.dictionary.entryCount) return 0;
    s.currentEntry = static_cast<std::uint8_t>(s.entryNumber);
    s.currentField = kWordField;
    return 1;
}

}  // namespace zapamix
