#include "help/help_screens.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "console/colours.h"
#include "console/keys.h"
#include "help/limits_pages.h"
#include "help/patch_system_files.h"
#include "program/program_version.h"
#include "screen/box.h"
#include "screen/clicks.h"
#include "screen/hints.h"
#include "screen/menu.h"
#include "screen/status_line.h"
#include "text/codepage852.h"

namespace zapamix {

namespace {

using namespace colour;

// The help window.
constexpr int kHelpTextX = 10;
constexpr std::array<BoxText, 13> kHelpLines{{
    {kHelpTextX, 5, "Program  Zapamix  wspomaga naukę obcojęzycznych słówek. Został"_cp, black},
    {kHelpTextX, 6, "stwożony  z  myślą  o  obsłudze  znaków występujących w języku"_cp, black},
    {kHelpTextX, 7, "polskim, niemieckim oraz oczywiście angielskim."_cp, black},
    {kHelpTextX, 9, "Aby  wywołać  polskie  liter, należy posłóżyć się metodą znaną"_cp, black},
    {kHelpTextX, 10, "z  Windows,  czyli  przytrzymaj  PrawyAlt  oraz wyberz literę,"_cp, black},
    {kHelpTextX, 11, "której   chcesz  dodać  ogonek  (przyczym  x  dla  ź).  Litery"_cp, black},
    {kHelpTextX, 12, "niemieckie uzyskasz, używając przycisków:"_cp, black},
    {kHelpTextX, 14, "       [ ä           ] ö           = ü            \\ ß         "_cp, black},
    {kHelpTextX, 16, "Aby  stwożyć  nowy  słownik, wybierz opcję |F1:Słowniki|Nowy|."_cp, black},
    {kHelpTextX, 17, "Utwożone słowniki możesz dostosować przy pomocy Edytora, gdzie"_cp, black},
    {kHelpTextX, 18, "podajesz  słówko  oraz  do  trzech jego znaczeń. Aby uruchomić"_cp, black},
    {kHelpTextX, 19, "Edytor, wybierz opcję |F1:Słowniki|Otwórz|. Ostatecznie możesz"_cp, black},
    {kHelpTextX, 20, "przystąpić do nauki wybierając opcję |F2:Nauka|Ucz się!|."_cp, black},
}};
constexpr Box kHelpBox{.x1 = 6, .y1 = 3, .x2 = 75, .y2 = 22, .title = " Pomoc "_cp, .colours = kColourRoles.window,
                       .texts = kHelpLines, .keyHint = Hint::pressAnyKeyHelp};

// The viewer; drawBugsPage fills its page area inside the frame.
constexpr Box kBugsBox{.x1 = 6, .y1 = 4, .x2 = 75, .y2 = 21, .title = " Bugs'y "_cp, .colours = kColourRoles.window};

// The About box.
constexpr std::array<BoxText, 4> kAboutLines{{
    {kCentre, 10, "Zapamix"_cp, black},
    {kCentre, 12, "Wersja: " ZAPAMIX_VERSION, black, green},
    {kCentre, 14, "(c) Twórcy programu Zapamix"_cp, black},
    {kCentre, 16, "Wolny program, licencja MIT"_cp, black},
}};
constexpr Box kAboutBox{.x1 = 25, .y1 = 8, .x2 = 55, .y2 = 18, .title = " Informacje o... "_cp,
                        .colours = kColourRoles.window, .texts = kAboutLines, .keyHint = Hint::pressAnyKeyHelp};

// Shown until any key, then the desktop again.
void showAndClose(Console& con, const Box& box) {
    runBox(con, box);
    closeBox(con, box);
    showHint(con, Hint::chooseAnOption);
}

// The wheel turns the pages as PgUp and PgDn, a click on the page turns
// to the next; the last page's "ENTER" acts as Enter, the bar's "Esc:
// Wyjście" as Esc.
KeyList pageClickKeys(int page, const InputEvent& event) {
    if (isWheelUp(event)) return {key::pageUp};
    if (isWheelDown(event)) return {key::pageDown};
    if (barKeyAt(MenuBar::plain, event) == key::esc) return {key::esc};
    if (page == kLastBugsPage &&
        clickIn(event, kEnterWordX, kEnterWordY, kEnterWordX + kEnterWordLength - 1, kEnterWordY))
        return {key::enter};
    if (clickIn(event, kBugsBox.x1, kBugsBox.y1, kBugsBox.x2, kBugsBox.y2)) return {key::pageDown};
    return {};
}

}  // namespace

void showHelp(Console& con) { showAndClose(con, kHelpBox); }

void showBugs(Console& con) { showBugs(con, kDriveC); }

void showBugs(Console& con, std::string_view driveC) {
    drawBox(con, kBugsBox);
    int page = kFirstBugsPage;
    drawBugsPage(con, page);
    for (;;) {
        const InputEvent event = getKey(con);
        if (playKeys(con, pageClickKeys(page, event))) continue;
        if (event == key::esc) break;
        if (event == key::pageDown && page < kLastBugsPage) drawBugsPage(con, ++page);
        if (event == key::pageUp && page > kFirstBugsPage) drawBugsPage(con, --page);
        // The patcher leaves page 3 drawn again, and the viewer open.
        if (event == key::enter && page == kLastBugsPage) patchSystemFiles(con, driveC);
    }
    closeBox(con, kBugsBox);
    showHint(con, Hint::chooseAnOption);
}

void showAbout(Console& con) { showAndClose(con, kAboutBox); }

}  // namespace zapamix
