#include "shell/new_dictionary.h"

#include "console/codepage852.h"
#include "dictionary/dictionary_file.h"
#include "screen/button_rows.h"
#include "screen/buttons.h"
#include "screen/draw.h"
#include "screen/line_input.h"
#include "screen/status_line.h"
#include "shell/globals.h"

namespace zapamix {

namespace {

constexpr int kNameLength = 8;
constexpr int kDescriptionLength = 40;
constexpr char kPlaceholderDot = '\xFA';

constexpr int kHintName = 2;
constexpr int kHintCreated = 5;
constexpr int kHintDescription = 6;
constexpr int kHintCancelled = 9;

}  // namespace

void newDictionary(Console& con, std::string& name) {
    showHint(con, kHintName);
    drawWindow(con, 26, 8, 53, 12, " Nowy słownik "_cp, 2, 6, 7, 1);
    setForeground(con, 0);
    writeAt(con, 32, 10, "Nazwa:", kAbsolute, kKeepColours);
    setForeground(con, 8);
    writeAt(con, 39, 11, std::string(kNameLength, kPlaceholderDot), kAbsolute, kKeepColours);

    std::uint8_t result = 0;
    editLine(con, 39, 10, kNameLength, name, result, kFileName);
    if (name.empty()) result = 1;
    if (result != 0) {
        closeWindow(con, 25, 8, 54, 12);
        showHint(con, kHintCancelled);
        return;
    }

    std::uint8_t exists = dictionaryExists(name);
    if (exists) {
        drawWindow(con, 20, 8, 60, 15, " Uwaga! "_cp, 2, 15, 4, 1);
        setForeground(con, 7);
        writeAt(con, 23, 10, "Plik o podanej nazwie już istnieje."_cp, kAbsolute, kKeepColours);
        writeAt(con, 29, 11, "Czy chcesz go zastapić?"_cp, kAbsolute, kKeepColours);
        std::uint8_t choice = 1;
        chooseButton(con, choice, kNewDictionaryExistsButtons);
        if (choice == 2) exists = 0;
        // This also removes the name window beneath.
        closeWindow(con, 20, 8, 60, 15);
        showHint(con, kHintCancelled);
    }
    if (exists) return;

    closeWindow(con, 25, 8, 55, 12);
    askDescription(con, name, result);
    showHint(con, result == 0 ? kHintCreated : kHintCancelled);
}

void askDescription(Console& con, std::string_view name, std::uint8_t& result) {
    drawWindow(con, 10, 8, 70, 12, " Opis "_cp, 2, 6, 7, 1);
    setForeground(con, 8);
    writeAt(con, 20, 11, std::string(kDescriptionLength, kPlaceholderDot), kAbsolute, kKeepColours);
    showHint(con, kHintDescription);
    editLine(con, 20, 10, kDescriptionLength, newDescription, result, kPlainText);
    if (result == 0) createDictionary(name, newDescription);
    closeWindow(con, 10, 8, 70, 12);
}

}  // namespace zapamix
