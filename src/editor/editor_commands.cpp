#include "editor/editor_commands.h"

#include <array>
#include <string_view>

#include "console/codepage852.h"
#include "console/colours.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/host_files.h"
#include "screen/box.h"
#include "screen/draw.h"
#include "screen/hints.h"
#include "screen/line_input.h"
#include "screen/menu.h"
#include "screen/status_line.h"

namespace zapamix {

namespace {

using namespace colour;

// One pull-down menu of the editor: its bar state, column, items and the
// code each answer gives.
struct MenuAnswer {
    std::string_view answer;
    std::uint8_t code;
};

struct EditorMenu {
    RingMenu menu;
    std::array<MenuAnswer, 6> answers;
};

constexpr EditorMenu kFirstMenu{{menuBar::editorDictionary, 2, {"Zapisz    Ctrl+S"_cp, "Zap.jako  Ctrl+A"_cp, "Opis"_cp}, menuBar::editor},
                                {{{"1", editorCommand::save},
                                  {"2", editorCommand::saveAs},
                                  {"3", editorCommand::editDescription},
                                  {"lewo", editorCommand::secondMenu},
                                  {"prawo", editorCommand::secondMenu},
                                  {"brak", editorCommand::editField}}}};

constexpr EditorMenu kSecondMenu{{menuBar::editorWord, 19, {"Idź do    Ctrl+F"_cp, "Usuń      Ctrl+D"_cp}, menuBar::editor},
                                 {{{"1", editorCommand::goToEntry},
                                   {"2", editorCommand::deleteEntry},
                                   {"lewo", editorCommand::firstMenu},
                                   {"prawo", editorCommand::firstMenu},
                                   {"brak", editorCommand::editField},
                                   {"brak", editorCommand::editField}}}};

void runMenu(Console& con, EditorState& s, const EditorMenu& menu) {
    runRingMenu(con, menu.menu, s.menuAnswer);
    showHint(con, hint::editor);
    s.command = editorCommand::editField;
    for (const MenuAnswer& a : menu.answers)
        if (a.answer == s.menuAnswer) s.command = a.code;
}

constexpr Box kSaveAsBox{26, 12, 53, 16, " Zapisz jako "_cp, white, blue, {{{32, 14, "Nazwa:"_cp, lightGrey}}}};
constexpr int kNameX = 39, kNameY = 14;

constexpr Box kReplaceBox{20, 8, 60, 15, " Uwaga! "_cp, white, red,
                          {{{23, 10, "Plik o podanej nazwie już istnieje."_cp, lightGrey},
                            {29, 11, "Czy chcesz go zastapić?"_cp, lightGrey}}},
                          &kSaveAsExistsButtons};
constexpr std::uint8_t kReplace = 2;

constexpr Box kGoToBox{28, 12, 52, 16, " Idź do "_cp, white, blue, {{{32, 14, "Słówko nr:"_cp, lightGrey}}}};
constexpr int kNumberX = 44, kNumberY = 14, kNumberLength = 3;

constexpr Box kDeleteBox{20, 12, 60, 19, " Uwaga! "_cp, white, red,
                         {{{kCentre, 14, "Czy na pewno chcesz usunąć słówko:"_cp, lightGrey}}}};
constexpr int kDeletedWordY = 15;
constexpr std::uint8_t kDelete = 2;

constexpr Box kDescriptionBox{17, 12, 63, 16, " Opis "_cp, white, blue, {}};
constexpr int kDescriptionX = 20, kDescriptionY = 14, kDescriptionLength = 40;

}  // namespace

void firstMenu(Console& con, EditorState& s) { runMenu(con, s, kFirstMenu); }

void secondMenu(Console& con, EditorState& s) { runMenu(con, s, kSecondMenu); }

void saveAs(Console& con, EditorState& s) {
    showHint(con, hint::dictionaryName);
    drawBox(con, kSaveAsBox);
    s.workText = s.dictionaryName;
    editLine(con, kNameX, kNameY, static_cast<int>(kMaxNameLength), s.dictionaryName, s.command, kFileName);
    // An empty name is no file name: taken as a cancel.
    if (s.dictionaryName.empty()) s.command = lineResult::cancelled;

    std::uint8_t outcome = saveOutcome::written;
    if (s.command != lineResult::confirmed) {
        s.dictionaryName = s.workText;
    } else {
        DictionaryFile file;
        s.command = dictionaryExists(s.dictionaryName, file);
        if (s.command == 1) s.command = runBox(con, kReplaceBox) == kReplace ? 0 : 1;
        if (s.command == 1) {
            s.dictionaryName = s.workText;
        } else {
            outcome = saveDictionary(con, s, file);
            if (outcome == saveOutcome::written) {
                s.modified = 0;
            } else {
                // Nothing was written under the new name, so the old one stands.
                s.dictionaryName = s.workText;
            }
        }
    }
    redrawEditor(con, s);
    if (outcome != saveOutcome::written) showSaveHint(con, outcome);
    s.command = editorCommand::editField;
}

void goToEntry(Console& con, EditorState& s) {
    drawBox(con, kGoToBox);
    s.workText.clear();
    editLine(con, kNumberX, kNumberY, kNumberLength, s.workText, s.command, kFileName);
    // Taken whether the field was left with Enter or with Esc.
    s.entryNumber = entryNumberFromText(s.workText);
    moveToEntryNumber(s);
    redrawEditor(con, s);
    s.command = editorCommand::editField;
}

void deleteEntry(Console& con, EditorState& s) {
    drawBox(con, kDeleteBox);
    setForeground(con, yellow);
    writeDataAt(con, kCentre, kDeletedWordY, currentRecord(s).word, kCentred, kDeleteBox.bg);
    s.command = 1;
    chooseButton(con, s.command, kDeleteEntryButtons);
    if (s.command == kDelete) deleteCurrentEntry(s);
    redrawEditor(con, s);
    s.command = editorCommand::editField;
}

void editDescription(Console& con, EditorState& s) {
    drawBox(con, kDescriptionBox);
    s.workText = s.dictionary.description;
    editLine(con, kDescriptionX, kDescriptionY, kDescriptionLength, s.dictionary.description, s.command,
             kPlainText);
    if (s.command == lineResult::confirmed) {
        s.modified = 1;
    } else {
        s.dictionary.description = s.workText;
    }
    redrawEditor(con, s);
    s.command = editorCommand::editField;
}

}  // namespace zapamix
