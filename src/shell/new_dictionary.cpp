#include "shell/new_dictionary.h"

#include <array>

#include "console/colours.h"
#include "dictionary/dictionary_directory.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/host_files.h"
#include "screen/box.h"
#include "screen/draw.h"
#include "screen/hints.h"
#include "screen/line_input.h"
#include "screen/replace_box.h"
#include "screen/status_line.h"
#include "shell/globals.h"
#include "text/codepage852.h"

namespace zapamix {

namespace {

constexpr int kNameLength = static_cast<int>(kMaxNameLength);
constexpr int kDescriptionLength = static_cast<int>(kMaxDescriptionLength);

}  // namespace

void newDictionary(Console& con, std::string& name) {
    showHint(con, hint::dictionaryName);
    drawWindow(con, 26, 8, 53, 12, " Nowy słownik "_cp, FrameStyle::doubleLine, colour::brown, colour::lightGrey,
               Shadow::shown);
    setForeground(con, colour::black);
    writeAt(con, 32, 10, "Nazwa:", WriteMode::absolute, kKeepColours);
    setForeground(con, colour::darkGrey);
    writeAt(con, 39, 11, std::string(kNameLength, kPlaceholderDot), WriteMode::absolute, kKeepColours);

    std::uint8_t result = 0;
    editLine(con, 39, 10, kNameLength, name, result, kFileName);
    if (name.empty()) result = 1;
    if (result != 0) {
        closeWindow(con, 25, 8, 54, 12);
        showHint(con, hint::cancelled);
        return;
    }

    // The question, if any, and the writing are about this one file.
    DictionaryFile file;
    std::uint8_t exists = dictionaryExists(name, file);
    if (exists) {
        if (runBox(con, kReplaceBox) == kReplace) exists = 0;
        // This also removes the name window beneath.
        closeWindow(con, kReplaceBox.x1, kReplaceBox.y1, kReplaceBox.x2, kReplaceBox.y2);
        showHint(con, hint::cancelled);
    }
    if (exists) return;

    closeWindow(con, 25, 8, 55, 12);
    askDescription(con, file, result);
    showHint(con, result == 0 ? hint::fileCreated : hint::cancelled);
}

void askDescription(Console& con, const DictionaryFile& file, std::uint8_t& result) {
    drawWindow(con, 10, 8, 70, 12, " Opis "_cp, FrameStyle::doubleLine, colour::brown, colour::lightGrey,
               Shadow::shown);
    setForeground(con, colour::darkGrey);
    writeAt(con, 20, 11, std::string(kDescriptionLength, kPlaceholderDot), WriteMode::absolute, kKeepColours);
    showHint(con, hint::describeDictionary);
    editLine(con, 20, 10, kDescriptionLength, newDescription, result, kPlainText);
    if (result == 0) createDictionary(file, newDescription);
    closeWindow(con, 10, 8, 70, 12);
}

}  // namespace zapamix
