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

constexpr int kNameX = 39, kNameY = 10;
constexpr std::array<BoxText, 2> kNameTexts{{
    {32, kNameY, "Nazwa:", colour::black},
    {kNameX, kNameY + 1, placeholderRow(kMaxNameLength), colour::darkGrey},
}};
constexpr Box kNameBox{.x1 = 26, .y1 = 8, .x2 = 53, .y2 = 12, .title = " Nowy słownik "_cp,
                       .colours = kColourRoles.entryWindow, .texts = kNameTexts};

constexpr int kDescriptionX = 20, kDescriptionY = 10;
constexpr std::array<BoxText, 1> kDescriptionTexts{{
    {kDescriptionX, kDescriptionY + 1, placeholderRow(kMaxDescriptionLength), colour::darkGrey},
}};
constexpr Box kDescriptionBox{.x1 = 10, .y1 = 8, .x2 = 70, .y2 = 12, .title = " Opis "_cp,
                              .colours = kColourRoles.entryWindow, .texts = kDescriptionTexts};

}  // namespace

void newDictionary(Console& con, std::string& name) {
    showHint(con, Hint::dictionaryName);
    drawBox(con, kNameBox);

    const LineResult result = editLine(con, kNameX, kNameY, kNameLength, name, LineMode::fileName);
    // An empty name is taken as a cancel.
    if (result != LineResult::confirmed || name.empty()) {
        closeWindow(con, 25, 8, 54, 12);
        showHint(con, Hint::cancelled);
        return;
    }

    // The question, if any, and the writing are about this one file.
    const DictionaryLookup found = orRuntimeError(dictionaryExists(name));
    if (found.exists) {
        const bool replace = runBox(con, kReplaceBox) == kReplace;
        // This also removes the name window beneath.
        closeBox(con, kReplaceBox);
        showHint(con, Hint::cancelled);
        if (!replace) return;
    }

    closeWindow(con, 25, 8, 55, 12);
    showHint(con, askDescription(con, found.file) ? Hint::fileCreated : Hint::cancelled);
}

bool askDescription(Console& con, const DictionaryFile& file) {
    drawBox(con, kDescriptionBox);
    showHint(con, Hint::describeDictionary);
    const bool confirmed = editLine(con, kDescriptionX, kDescriptionY, kDescriptionLength, newDescription,
                                    LineMode::plainText) == LineResult::confirmed;
    if (confirmed) orRuntimeError(createDictionary(file, newDescription));
    closeBox(con, kDescriptionBox);
    return confirmed;
}

}  // namespace zapamix
