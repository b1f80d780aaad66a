#include "help/help_screens.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "console/colours.h"
#include "console/keys.h"
#include "help/limits_pages.h"
#include "help/patch_system_files.h"
#include "screen/box.h"
#include "screen/draw.h"
#include "screen/hints.h"
#include "screen/status_line.h"
#include "text/codepage852.h"

namespace zapamix {

namespace {

using namespace colour;

// The help window.
constexpr int kHelpX1 = 6, kHelpY1 = 3, kHelpX2 = 75, kHelpY2 = 22;
constexpr std::string_view kHelpTitle = " Pomoc "_cp;
constexpr int kHelpTextX = 10;

struct HelpLine {
    int y = 0;
    std::string_view text;
};

constexpr std::array<HelpLine, 13> kHelpLines{{
    {5, "Program  Zapamix  wspomaga naukę obcojęzycznych słówek. Został"_cp},
    {6, "stwożony  z  myślą  o  obsłudze  znaków występujących w języku"_cp},
    {7, "polskim, niemieckim oraz oczywiście angielskim."_cp},
    {9, "Aby  wywołać  polskie  liter, należy posłóżyć się metodą znaną"_cp},
    {10, "z  Windows,  czyli  przytrzymaj  PrawyAlt  oraz wyberz literę,"_cp},
    {11, "której   chcesz  dodać  ogonek  (przyczym  x  dla  ź).  Litery"_cp},
    {12, "niemieckie uzyskasz, używając przycisków:"_cp},
    {14, "       [ ä           ] ö           = ü            \\ ß         "_cp},
    {16, "Aby  stwożyć  nowy  słownik, wybierz opcję |F1:Słowniki|Nowy|."_cp},
    {17, "Utwożone słowniki możesz dostosować przy pomocy Edytora, gdzie"_cp},
    {18, "podajesz  słówko  oraz  do  trzech jego znaczeń. Aby uruchomić"_cp},
    {19, "Edytor, wybierz opcję |F1:Słowniki|Otwórz|. Ostatecznie możesz"_cp},
    {20, "przystąpić do nauki wybierając opcję |F2:Nauka|Ucz się!|."_cp},
}};

// The viewer and its page area inside the frame.
constexpr int kBugsX1 = 6, kBugsY1 = 4, kBugsX2 = 75, kBugsY2 = 21;
constexpr std::string_view kBugsTitle = " Bugs'y "_cp;
// The About box.
constexpr int kAboutX1 = 25, kAboutY1 = 8, kAboutX2 = 55, kAboutY2 = 18;
constexpr std::string_view kAboutTitle = " Informacje o... "_cp;
struct AboutLine {
    int y = 0;
    std::string_view text;
    int bg = lightGrey;
};
constexpr std::array<AboutLine, 4> kAboutLines{{
    {10, "Zapamix"_cp},
    {12, "Wersja: 1.1.0"_cp, green},
    {14, "(c) Twórcy programu Zapamix"_cp},
    {16, "Wolny program, licencja MIT"_cp},
}};

}  // namespace

void showHelp(Console& con) {
    drawWindow(con, kHelpX1, kHelpY1, kHelpX2, kHelpY2, kHelpTitle, FrameStyle::doubleLine, red, lightGrey,
               Shadow::shown);
    setForeground(con, black);
    for (const HelpLine& line : kHelpLines) writeAt(con, kHelpTextX, line.y, line.text, WriteMode::absolute, lightGrey);
    showHint(con, hint::pressAnyKeyHelp);
    readKey(con);
    closeWindow(con, kHelpX1, kHelpY1, kHelpX2, kHelpY2);
    showHint(con, hint::chooseAnOption);
}

void showBugs(Console& con) { showBugs(con, kDriveC); }

void showBugs(Console& con, std::string_view driveC) {
    drawWindow(con, kBugsX1, kBugsY1, kBugsX2, kBugsY2, kBugsTitle, FrameStyle::doubleLine, red, lightGrey,
               Shadow::shown);
    int page = kFirstBugsPage;
    drawBugsPage(con, page);
    // An extended key's scan code stands in for its key code.
    std::uint8_t keyCode = 0;
    do {
        const KeyStroke k = readKey(con);
        keyCode = k.code;
        if (k.extended) {
            if (keyCode == scan::pageDown && page < kLastBugsPage) drawBugsPage(con, ++page);
            if (keyCode == scan::pageUp && page > kFirstBugsPage) drawBugsPage(con, --page);
        } else if (keyCode == key::enter && page == kLastBugsPage) {
            patchSystemFiles(con, keyCode, driveC);
        }
    } while (keyCode != key::esc);
    closeWindow(con, kBugsX1, kBugsY1, kBugsX2, kBugsY2);
    showHint(con, hint::chooseAnOption);
}

void showAbout(Console& con) {
    drawWindow(con, kAboutX1, kAboutY1, kAboutX2, kAboutY2, kAboutTitle, FrameStyle::doubleLine, red, lightGrey,
               Shadow::shown);
    setForeground(con, black);
    for (const AboutLine& line : kAboutLines) writeAt(con, kCentre, line.y, line.text, WriteMode::centred, line.bg);
    showHint(con, hint::pressAnyKeyHelp);
    readKey(con);
    closeWindow(con, kAboutX1, kAboutY1, kAboutX2, kAboutY2);
    showHint(con, hint::chooseAnOption);
}

}  // namespace zapamix
