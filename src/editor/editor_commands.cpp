#include "editor/editor_commands.h"

#include <array>
#include <string_view>

#include "console/colours.h"
#include "dictionary/dictionary_directory.h"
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

// One pull-down menu of the editor: the command of each item, and the one
// Left and Right give (the other menu).
struct EditorMenu {
    Menu menu;
    std::array<EditorCommand, 3> items{};
    EditorCommand neighbour = EditorCommand::editField;
};

constexpr EditorMenu kFirstMenu{
    .menu = {.column = 2,
             .items = {"Zapisz    Ctrl+S"_cp, "Zap.jako  Ctrl+A"_cp, "Opis"_cp},
             .barWhileOpen = MenuBar::editorDictionary,
             .barAfter = MenuBar::editor},
    .items = {EditorCommand::save, EditorCommand::saveAs, EditorCommand::editDescription},
    .neighbour = EditorCommand::secondMenu,
};
constexpr EditorMenu kSecondMenu{
    .menu = {.column = 19,
             .items = {"Idź do    Ctrl+F"_cp, "Usuń      Ctrl+D"_cp},
             .barWhileOpen = MenuBar::editorWord,
             .barAfter = MenuBar::editor},
    .items = {EditorCommand::goToEntry, EditorCommand::deleteEntry},
    .neighbour = EditorCommand::firstMenu,
};

// Esc in the menu goes back to the field.
EditorCommand commandFor(const EditorMenu& menu, MenuCommand answer) {
    if (answer == MenuCommand::left || answer == MenuCommand::right) return menu.neighbour;
    const int item = chosenItem(answer);
    if (item == 0) return EditorCommand::editField;
    return menu.items[static_cast<std::size_t>(item - 1)];
}

void runEditorMenu(Console& con, EditorState& s, const EditorMenu& menu) {
    s.menuAnswer = runMenu(con, menu.menu);
    showHint(con, Hint::editor);
    s.command = commandFor(menu, s.menuAnswer);
}

constexpr std::array<BoxText, 1> kGoToTexts{{{32, 14, "Słówko nr:"_cp, lightGrey}}};
constexpr Box kGoToBox{.x1 = 28, .y1 = 12, .x2 = 52, .y2 = 16, .title = " Idź do "_cp,
                       .colours = kColourRoles.dialog, .texts = kGoToTexts};
constexpr int kNumberX = 44, kNumberY = 14, kNumberLength = 3;

constexpr std::array<BoxText, 1> kDeleteTexts{{{kCentre, 14, "Czy na pewno chcesz usunąć słówko:"_cp, lightGrey}}};
constexpr Box kDeleteBox{.x1 = 20, .y1 = 12, .x2 = 60, .y2 = 19, .title = " Uwaga! "_cp,
                         .colours = kColourRoles.warning, .texts = kDeleteTexts, .buttons = &kDeleteEntryButtons};
constexpr int kDeletedWordY = 15;
constexpr ButtonChoice kDelete = ButtonChoice::second;

constexpr Box kDescriptionBox{.x1 = 17, .y1 = 12, .x2 = 63, .y2 = 16, .title = " Opis "_cp,
                              .colours = kColourRoles.dialog};
constexpr int kDescriptionX = 20, kDescriptionY = 14;
constexpr int kDescriptionLength = static_cast<int>(kMaxDescriptionLength);

}  // namespace

void firstMenu(Console& con, EditorState& s) { runEditorMenu(con, s, kFirstMenu); }

void secondMenu(Console& con, EditorState& s) { runEditorMenu(con, s, kSecondMenu); }

void goToEntry(Console& con, EditorState& s) {
    drawBox(con, kGoToBox);
    s.workText.clear();
    // Taken whether the field was left with Enter or with Esc.
    editLine(con, kNumberX, kNumberY, kNumberLength, s.workText, LineMode::fileName);
    s.entryNumber = entryNumberFromText(s.workText);
    moveToEntryNumber(s);
    redrawEditor(con, s);
    s.command = EditorCommand::editField;
}

void deleteEntry(Console& con, EditorState& s) {
    drawBox(con, kDeleteBox);
    setForeground(con, yellow);
    writeDataAt(con, kCentre, kDeletedWordY, currentRecord(s).word, WriteMode::centred, kDeleteBox.colours.bg);
    if (runDrawnBox(con, kDeleteBox) == kDelete) deleteCurrentEntry(s);
    redrawEditor(con, s);
    s.command = EditorCommand::editField;
}

void editDescription(Console& con, EditorState& s) {
    drawBox(con, kDescriptionBox);
    s.workText = s.dictionary.description;
    if (editLine(con, kDescriptionX, kDescriptionY, kDescriptionLength, s.dictionary.description,
                 LineMode::plainText) == LineResult::confirmed) {
        s.modified = true;
    } else {
        s.dictionary.description = s.workText;
    }
    redrawEditor(con, s);
    s.command = EditorCommand::editField;
}

}  // namespace zapamix
