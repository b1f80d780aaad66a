#include "help/help_screens.h"

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "console/codepage852.h"
#include "console/colours.h"
#include "console/keys.h"
#include "help/patch_system_files.h"
#include "screen/box.h"
#include "screen/draw.h"
#include "screen/hints.h"
#include "screen/status_line.h"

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
constexpr int kPageX1 = 7, kPageY1 = 5, kPageX2 = 74, kPageY2 = 20;
constexpr int kPageMarkX = 68, kPageMarkY = 21;
constexpr std::array<std::string_view, 3> kPageMarks{"[1/3]", "[2/3]", "[3/3]"};
constexpr int kFirstPage = 1, kLastPage = 3;

constexpr std::array<BoxText, 10> kPage1{{
    {kCentre, 7, "Pewne ograniczenia, które jestem pewny, że program posiada:"_cp, blue},
    {kCentre, 8, "-------------------------------------------------------------"_cp, blue},
    {10, 10, "■ Maksymalna  liczba  słowników w katalogu \\Slowniki to 250."_cp, black},
    {10, 11, "  Jeśli  zatem  utwożysz wiecej słowników, te których akurat"_cp, black},
    {10, 12, "  nie używasz, musisz przenieść do innego katalogu."_cp, black},
    {10, 14, "■ Każdy słownik może maksymalnie zawierać 100 słówek."_cp, black},
    {10, 16, "■ Ponieważ  w  języku  niemieckim, dość istotną kwestią jest"_cp, black},
    {10, 17, "  czy  wyraz  pisze  się  małą  czy  wielką  literą, program"_cp, black},
    {10, 18, "  jest czuły na wielkość liter. Pamiętaj o tym przy używaniu"_cp, black},
    {10, 19, "  programu do nauki np. angielskiego."_cp, black},
}};
constexpr std::array<BoxText, 12> kPage2{{
    {10, 6, "■ Aby program poprawnie wyświetlał polskie i niemieckie znaki"_cp, black},
    {10, 7, "  ustawienia  DOS'a  musza  być  takie  jak w polskojęzycznej"_cp, black},
    {10, 8, "  wersji  Windows'a 9x. Znaczy to tyle, że w plikach konfigu-"_cp, black},
    {10, 9, "  racyjnych powinny znajdować się odpowiednie wpisy. I tak..."_cp, black},
    {10, 11, "  Config.sys:"_cp, black},
    {10, 12, "  -----------"_cp, black},
    {10, 13, "  Country=048,852,C:\\WINDOWS\\COMMAND\\country.sys"_cp, darkGrey},
    {10, 15, "  Autoexec.bat:"_cp, black},
    {10, 16, "  -------------"_cp, black},
    {10, 17, "  mode con codepage prepare=((852) C:\\WINDOWS\\COMMAND\\ega.cpi)"_cp, darkGrey},
    {10, 18, "  mode con codepage select=852"_cp, darkGrey},
    {10, 19, "  keyb pl,,C:\\WINDOWS\\COMMAND\\keybrd4.sys"_cp, darkGrey},
}};
constexpr std::array<BoxText, 12> kPage3{{
    {12, 6, "Na 99% wpisy te posiadasz, jeśli jednak nie, to:"_cp, black},
    {12, 8, "Program  nie  posiada żadnego 'inteligentnego' systemu ins-"_cp, black},
    {12, 9, "talacji.   Na  razie  jedynym  udogodnieniem  w  porównaniu"_cp, black},
    {12, 10, "z  ręcznym  przepisywaniem  powyższych  ścieżek jest to, że"_cp, black},
    {12, 11, "jeśli  teraz  naciśniesz przycisk"_cp, black},
    {46, 11, "ENTER"_cp, blue + blink},
    {51, 11, ", ścieżki te zostaną"_cp, black},
    {12, 12, "dopisane na końcu plików konfiguracyjnych tego komutera."_cp, black},
    {12, 14, "Dokładną edycję tych plików pozostawiam jednak Tobie ;)"_cp, black},
    {12, 16, "Zwróć   uwagę,  że  jeśli  Windows'a  masz  zainstalowanego"_cp, black},
    {12, 17, "w  innym  katalogu  niż  C:\\Windows\\  to  musisz we wpisach"_cp, black},
    {12, 18, "zmienić ścieżkę dostępu."_cp, black},
}};


constexpr std::array<std::span<const BoxText>, 3> kPages{kPage1, kPage2, kPage3};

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

void writeLines(Console& con, std::span<const BoxText> lines) {
    for (const BoxText& t : lines) {
        setForeground(con, t.fg);
        writeAt(con, t.x, t.y, t.text, t.x == kCentre ? kCentred : kAbsolute, lightGrey);
    }
}

}  // namespace

void showHelp(Console& con) {
    drawWindow(con, kHelpX1, kHelpY1, kHelpX2, kHelpY2, kHelpTitle, kDoubleFrame, red, lightGrey, kWithShadow);
    setForeground(con, black);
    for (const HelpLine& line : kHelpLines) writeAt(con, kHelpTextX, line.y, line.text, kAbsolute, lightGrey);
    showHint(con, hint::pressAnyKeyHelp);
    readKey(con);
    closeWindow(con, kHelpX1, kHelpY1, kHelpX2, kHelpY2);
    showHint(con, hint::chooseAnOption);
}

void clearBugsPage(Console& con) {
    setWindow(con, kPageX1, kPageY1, kPageX2, kPageY2);
    setBackground(con, lightGrey);
    setForeground(con, red);
    clearWindow(con);
}

void drawBugsPage(Console& con, int page) {
    const auto index = static_cast<std::size_t>(page - 1);
    clearBugsPage(con);
    setForeground(con, red);
    writeAt(con, kPageMarkX, kPageMarkY, kPageMarks[index], kAbsolute, lightGrey);
    writeLines(con, kPages[index]);
    showHint(con, hint::pages);
}

void showBugs(Console& con) { showBugs(con, kDriveC); }

void showBugs(Console& con, std::string_view driveC) {
    drawWindow(con, kBugsX1, kBugsY1, kBugsX2, kBugsY2, kBugsTitle, kDoubleFrame, red, lightGrey, kWithShadow);
    int page = kFirstPage;
    drawBugsPage(con, page);
    // An extended key's scan code stands in for its key code.
    std::uint8_t keyCode = 0;
    do {
        const KeyStroke k = readKey(con);
        keyCode = k.code;
        if (k.extended) {
            if (keyCode == scan::pageDown && page < kLastPage) drawBugsPage(con, ++page);
            if (keyCode == scan::pageUp && page > kFirstPage) drawBugsPage(con, --page);
        } else if (keyCode == key::enter && page == kLastPage) {
            patchSystemFiles(con, keyCode, driveC);
        }
    } while (keyCode != key::esc);
    closeWindow(con, kBugsX1, kBugsY1, kBugsX2, kBugsY2);
    showHint(con, hint::chooseAnOption);
}

void showAbout(Console& con) {
    drawWindow(con, kAboutX1, kAboutY1, kAboutX2, kAboutY2, kAboutTitle, kDoubleFrame, red, lightGrey,
               kWithShadow);
    setForeground(con, black);
    for (const AboutLine& line : kAboutLines) writeAt(con, kCentre, line.y, line.text, kCentred, line.bg);
    showHint(con, hint::pressAnyKeyHelp);
    readKey(con);
    closeWindow(con, kAboutX1, kAboutY1, kAboutX2, kAboutY2);
    showHint(con, hint::chooseAnOption);
}

}  // namespace zapamix
