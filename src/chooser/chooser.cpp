#include "chooser/chooser.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "console/colours.h"
#include "console/keys.h"
#include "dictionary/dictionary_directory.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/host_files.h"
#include "screen/box.h"
#include "screen/clicks.h"
#include "screen/draw.h"
#include "screen/hints.h"
#include "screen/indicator.h"
#include "screen/menu.h"
#include "screen/status_line.h"
#include "text/codepage852.h"

namespace zapamix {

namespace {

constexpr int kVisibleRows = 14;
// Pages move by one line less than they show, so neighbours share a name.
constexpr int kPageStep = 13;
constexpr int kFirstListRow = 4;  // visible row r is screen row r + 3

using namespace colour;

// The list box and what lies inside it.
constexpr Box kListBox{.x1 = 29, .y1 = 3, .x2 = 52, .y2 = 18, .title = " Lista "_cp, .colours = kColourRoles.window};
constexpr int kListY2 = kListBox.y2;  // the bottom line, with the indicator
constexpr int kPanelX1 = 30, kPanelX2 = 51;
constexpr int kNameX1 = 31, kNameX2 = 49;
constexpr int kBarX = 30, kBarWidth = 21;
constexpr int kIndicatorEnd = 51;  // column of the indicator's "]"
// Lies left of the longest indicator: "[250/250]" has nine characters and starts at column 43.
constexpr int kFrameRepairX = 42;
constexpr std::string_view kFrameRepair = "══════════"_cp;

// The description box.
constexpr Box kOpisBox{.x1 = 18, .y1 = 21, .x2 = 63, .y2 = 23, .title = " Opis "_cp,
                       .colours = kColourRoles.quietWindow};
constexpr int kDescriptionX = 20, kDescriptionY = 22, kDescriptionWidth = static_cast<int>(kMaxDescriptionLength);

// The warning box of Del; the name it asks about is written beside it, as data.
constexpr std::array<BoxText, 1> kWarnTexts{{{kCentre, 12, "Czy napewno chcesz usunąć slownik:"_cp, lightGrey}}};
constexpr Box kWarnBox{.x1 = 20, .y1 = 10, .x2 = 60, .y2 = 17, .title = " Uwaga! "_cp, .colours = kColourRoles.warning,
                       .texts = kWarnTexts, .buttons = &kDeleteDictionaryButtons};
constexpr int kWarnNameY = 13;
// The warning's shadow falls on the list box's bottom line; this redraws it.
constexpr int kShadowedFrameX = 29;
constexpr std::string_view kShadowedFrame = "╚═══════════════════════╝"_cp;
constexpr ButtonChoice kDeleteButton = ButtonChoice::second;

// What the closing repaints: both boxes and their shadows.
constexpr int kCloseListX1 = 29, kCloseListY1 = 3, kCloseListX2 = 52, kCloseListY2 = 20;
constexpr int kCloseOpisX1 = 10, kCloseOpisY1 = 21, kCloseOpisX2 = 71, kCloseOpisY2 = 23;

constexpr std::array<BoxText, 1> kNoDictionariesTexts{{
    {kCentre, 12, "Nie zdefiniowano żadnych słowników."_cp, red},
}};
constexpr Box kNoDictionariesBox{.x1 = 20, .y1 = 9, .x2 = 60, .y2 = 15, .title = " Brak słowników "_cp,
                                 .colours = kColourRoles.window, .texts = kNoDictionariesTexts,
                                 .keyHint = Hint::pressAnyKey};
constexpr std::array<BoxText, 2> kTooManyTexts{{
    {kCentre, 11, "Maksymalna liczba słowników wynosi 250"_cp, red},
    {kCentre, 13, "Wiecej informacji menu: Pomoc>Bugs'y"_cp, red},
}};
constexpr Box kTooManyBox{.x1 = 18, .y1 = 9, .x2 = 62, .y2 = 15, .title = " Za dużo słowników "_cp,
                          .colours = kColourRoles.window, .texts = kTooManyTexts, .keyHint = Hint::pressAnyKey};

// Position in the list. Both numbers count from 1, and barRow stays within 1 to kVisibleRows and
// never exceeds selected, so the page's first name exists. With more than kVisibleRows names the
// page is kept full; with fewer or as many it starts at the first name.
struct ChooserState {
    std::vector<DictionaryFile> names;
    int selected = 1;
    int barRow = 1;
};

// Signed, since the page arithmetic subtracts from it and may go below zero.
int nameCount(const ChooserState& s) { return static_cast<int>(s.names.size()); }

// Number of the name in the first visible row, derived rather than stored: selected 20 with the
// bar in row 14 gives 7.
int pageTop(const ChooserState& s) { return s.selected - s.barRow + 1; }

// Needs a list that is not empty. The reference ends with the next change to names.
const DictionaryFile& highlighted(const ChooserState& s) { return s.names[static_cast<std::size_t>(s.selected - 1)]; }

const std::string& highlightedName(const ChooserState& s) { return highlighted(s).name; }

void showMessageBox(Console& con, const Box& box) {
    showMenuBar(con, MenuBar::plain);
    runBox(con, box);
    closeBox(con, box);
    showHint(con, Hint::chooseAnOption);
}

void clearListPanel(Console& con) {
    setWindow(con, kPanelX1, kFirstListRow, kPanelX2, kFirstListRow + kVisibleRows - 1);
    setBackground(con, kColourRoles.item.bg);
    clearWindow(con);
    setForeground(con, kColourRoles.item.fg);
    setWindow(con, kNameX1, kFirstListRow, kNameX2, kFirstListRow + kVisibleRows - 1);
}

// Writes the names without the bar, so a caller has to paint the highlighted row afterwards. A
// short list ends the loop early: 5 names stop it after row 5.
void writePage(Console& con, const ChooserState& s) {
    clearListPanel(con);
    const int top = pageTop(s);
    for (int r = 1; r <= kVisibleRows && top + r - 1 <= nameCount(s); ++r) {
        // Not writeLine: a line end on the panel's last row would scroll it.
        moveCursor(con, 1, r);
        writeGlyphs(con, s.names[static_cast<std::size_t>(top + r - 2)].name);
    }
}

void paintRow(Console& con, const ChooserState& s, int row, bool highlighted) {
    const std::string text = " " + s.names[static_cast<std::size_t>(pageTop(s) + row - 2)].name;
    const Colours colours = highlighted ? kColourRoles.highlighted : kColourRoles.item;
    writeDataBar(con, kBarX, row + kFirstListRow - 1, kBarWidth, text, colours.fg, colours.bg);
}

void writeIndicator(Console& con, const ChooserState& s, Colours colours) {
    writeIndicator(con, kIndicatorEnd, kListY2, s.selected, nameCount(s), colours);
}

void writeDescription(Console& con, const ChooserState& s) {
    // A description written outside the program may be longer than the box;
    // only what fits the bar is shown, so nothing wraps or scrolls.
    std::string text = readDescription(highlighted(s));
    if (text.size() > kDescriptionWidth + 1) text.resize(kDescriptionWidth + 1);
    writeDataBar(con, kDescriptionX, kDescriptionY, kDescriptionWidth, text, blue, kOpisBox.colours.bg);
}

void refresh(Console& con, const ChooserState& s) {
    setForeground(con, kListBox.colours.fg);
    writeAt(con, kFrameRepairX, kListY2, kFrameRepair, WriteMode::absolute, kListBox.colours.bg);
    writeIndicator(con, s, kListBox.colours);
    writeDescription(con, s);
    showHint(con, Hint::chooser);
}

void openList(Console& con, ChooserState& s) {
    drawBox(con, kListBox);
    drawBox(con, kOpisBox);
    s.selected = 1;
    s.barRow = 1;
    writeIndicator(con, s, kListBox.colours);
    writePage(con, s);
    writeDescription(con, s);
    paintRow(con, s, s.barRow, true);
    showHint(con, Hint::chooser);
}

// Shows the new position: the whole page when it moved, else the two rows
// whose bar changes.
void moveTo(Console& con, ChooserState& s, int selected, int barRow) {
    const int oldTop = pageTop(s);
    const int oldRow = s.barRow;
    s.selected = selected;
    s.barRow = barRow;
    // Only an unchanged page top makes oldRow still stand for the same name, which paintRow looks
    // up from the new state.
    if (pageTop(s) != oldTop) {
        writePage(con, s);
    } else {
        paintRow(con, s, oldRow, false);
    }
    // Painted last, so that a move to the same place, as with a single name, still ends with the
    // bar shown.
    paintRow(con, s, s.barRow, true);
}

void lineDown(Console& con, ChooserState& s) {
    if (s.selected == nameCount(s)) {
        moveTo(con, s, 1, 1);
    } else if (s.barRow < kVisibleRows) {
        moveTo(con, s, s.selected + 1, s.barRow + 1);
    } else {
        moveTo(con, s, s.selected + 1, s.barRow);
    }
}

void lineUp(Console& con, ChooserState& s) {
    if (s.selected == 1) {
        // Wraps to the last name with the page full: 20 names give row 14 and page top 7, while 5
        // names give row 5 and page top 1.
        moveTo(con, s, nameCount(s), std::min(nameCount(s), kVisibleRows));
    } else if (s.barRow > 1) {
        moveTo(con, s, s.selected - 1, s.barRow - 1);
    } else {
        moveTo(con, s, s.selected - 1, s.barRow);
    }
}

void pageDown(Console& con, ChooserState& s) {
    if (nameCount(s) <= kVisibleRows) {
        // Everything fits on one page, so the bar goes to the last name, whose row equals its
        // number.
        moveTo(con, s, nameCount(s), nameCount(s));
    } else if (s.selected <= s.barRow + nameCount(s) - (2 * kPageStep + 1)) {
        // Says that the page 13 names further on would still be full, that is, page top + 26 <=
        // count. With 30 names, top 1 moves to 14 and shows 14 to 27; from there another step
        // would run past the end, so the bar goes to name 30 and the top to 17.
        moveTo(con, s, s.selected + kPageStep, s.barRow);
    } else {
        // Also when the page already ends with the last name.
        moveTo(con, s, nameCount(s), kVisibleRows);
    }
}

void pageUp(Console& con, ChooserState& s) {
    // A full step needs a page top of at least 14, which becomes 1. Any lower top goes straight to
    // the first name instead of a page starting before it.
    if (pageTop(s) > kPageStep) {
        moveTo(con, s, s.selected - kPageStep, s.barRow);
    } else {
        moveTo(con, s, 1, 1);
    }
}

struct ListMove {
    Key key;
    void (*run)(Console&, ChooserState&);
};

constexpr ListMove kListMoves[] = {
    {key::down, lineDown},
    {key::up, lineUp},
    {key::pageDown, pageDown},
    {key::pageUp, pageUp},
};

// A name's row is reached as Up and Down reach it and the highlighted one
// opens as Enter; the wheel moves as Up and Down, the bar's "Esc: Wyjście"
// leaves as Esc.
KeyList listClickKeys(const ChooserState& s, const InputEvent& event) {
    if (isWheelUp(event)) return {key::up};
    if (isWheelDown(event)) return {key::down};
    if (barKeyAt(MenuBar::plain, event) == key::esc) return {key::esc};
    if (!clickIn(event, kBarX, kFirstListRow, kBarX + kBarWidth, kFirstListRow + kVisibleRows - 1)) return {};
    const int row = event.mouse.y - kFirstListRow + 1;
    if (pageTop(s) + row - 1 > nameCount(s)) return {};
    if (row == s.barRow) return {key::enter};
    return stepKeys(s.barRow, row, key::up, key::down);
}

// Takes the highlighted name out of the list and puts the bar where the
// list goes on.
void removeHighlighted(ChooserState& s) {
    // The count before the removal; the tests below all refer to it.
    const int count = nameCount(s);
    const bool pageEndsWithLast = pageTop(s) + kVisibleRows - 1 == count;
    const bool wasLast = s.selected == count;
    s.names.erase(s.names.begin() + (s.selected - 1));
    // The bar falls back to the name before. A list that fits one page keeps its top at 1, so the
    // bar moves up a row; a longer one keeps the bar's row and moves the page: of 20 names,
    // deleting the last turns top 7 into 6.
    if (wasLast) {
        --s.selected;
        if (count <= kVisibleRows) --s.barRow;
    } else if (pageEndsWithLast && count > kVisibleRows) {
        // The page would now end with an empty row, so it moves back by one. The bar keeps its row
        // and lands on the name before the deleted one. In the remaining case the next name slides
        // under the bar.
        --s.selected;
    }
}

// True when the list is left empty and the chooser has to end.
bool deleteHighlighted(Console& con, ChooserState& s) {
    drawBox(con, kWarnBox);
    setForeground(con, kColourRoles.shadow.fg);
    writeAt(con, kShadowedFrameX, kListY2, kShadowedFrame, WriteMode::absolute, kColourRoles.shadow.bg);
    writeIndicator(con, s, kColourRoles.shadow);
    setForeground(con, yellow);
    writeDataAt(con, 0, kWarnNameY, highlightedName(s), WriteMode::centred, kWarnBox.colours.bg);

    const ButtonChoice choice = runDrawnBox(con, kWarnBox);
    bool listEmpty = false;
    if (choice == kDeleteButton) {
        // The name leaves the list even when the file could not be deleted.
        deleteDictionaryFile(highlighted(s));
        if (nameCount(s) == 1) {
            listEmpty = true;
        } else {
            removeHighlighted(s);
        }
    }
    closeBox(con, kWarnBox);
    if (!listEmpty) {
        drawBox(con, kListBox);
        writePage(con, s);
        paintRow(con, s, s.barRow, true);
    }
    return listEmpty;
}

}  // namespace

std::optional<DictionaryFile> chooseDictionary(Console& con) {
    ChooserState s;
    s.names = orRuntimeError(listDictionaryFiles());
    if (s.names.empty()) {
        showMessageBox(con, kNoDictionariesBox);
        return std::nullopt;
    }
    if (s.names.size() > kMaxDictionaries) {
        showMessageBox(con, kTooManyBox);
        return std::nullopt;
    }
    // std::string compares as unsigned bytes, a prefix first.
    std::sort(s.names.begin(), s.names.end(), [](const DictionaryFile& a, const DictionaryFile& b) {
        return a.name != b.name ? a.name < b.name : a.hostName < b.hostName;
    });

    openList(con, s);
    std::optional<DictionaryFile> chosen;
    for (;;) {
        const InputEvent event = getKey(con);
        if (playKeys(con, listClickKeys(s, event))) continue;
        if (event == key::enter) {
            chosen = highlighted(s);
            break;
        }
        if (event == key::esc) break;
        if (event.kind != InputKind::key || !event.key.extended) continue;
        if (event == key::del && deleteHighlighted(con, s)) break;
        for (const ListMove& move : kListMoves)
            if (event == move.key) move.run(con, s);
        refresh(con, s);
    }
    closeWindow(con, kCloseListX1, kCloseListY1, kCloseListX2, kCloseListY2);
    closeWindow(con, kCloseOpisX1, kCloseOpisY1, kCloseOpisX2, kCloseOpisY2);
    showHint(con, Hint::chooseAnOption);
    return chosen;
}

}  // namespace zapamix
