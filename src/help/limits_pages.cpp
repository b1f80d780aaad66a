#include "help/limits_pages.h"

#include <array>
#include <span>
#include <string_view>

#include "console/colours.h"
#include "screen/box.h"
#include "screen/colour_roles.h"
#include "screen/draw.h"
#include "screen/hints.h"
#include "screen/status_line.h"
#include "text/codepage852.h"

namespace zapamix {

namespace {

using namespace colour;

constexpr int kPageX1 = 7, kPageY1 = 5, kPageX2 = 74, kPageY2 = 20;
constexpr int kPageMarkX = 68, kPageMarkY = 21;
// The page area and its mark are the viewer window's.
constexpr Colours kPageColours = kColourRoles.window;
constexpr std::array<std::string_view, 3> kPageMarks{"[1/3]", "[2/3]", "[3/3]"};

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
    {kEnterWordX, kEnterWordY, "ENTER"_cp, blue + blink},
    {kEnterWordX + kEnterWordLength, 11, ", ścieżki te zostaną"_cp, black},
    {12, 12, "dopisane na końcu plików konfiguracyjnych tego komutera."_cp, black},
    {12, 14, "Dokładną edycję tych plików pozostawiam jednak Tobie ;)"_cp, black},
    {12, 16, "Zwróć   uwagę,  że  jeśli  Windows'a  masz  zainstalowanego"_cp, black},
    {12, 17, "w  innym  katalogu  niż  C:\\Windows\\  to  musisz we wpisach"_cp, black},
    {12, 18, "zmienić ścieżkę dostępu."_cp, black},
}};


// Spans, because the pages differ in length (10, 12 and 12 texts). They point into the tables
// above, which last as long as the program.
constexpr std::array<std::span<const BoxText>, 3> kPages{kPage1, kPage2, kPage3};

}  // namespace

void clearBugsPage(Console& con) {
    setWindow(con, kPageX1, kPageY1, kPageX2, kPageY2);
    setBackground(con, kPageColours.bg);
    setForeground(con, kPageColours.fg);
    clearWindow(con);
}

void drawBugsPage(Console& con, int page) {
    const auto index = static_cast<std::size_t>(page - 1);
    clearBugsPage(con);
    setForeground(con, kPageColours.fg);
    writeAt(con, kPageMarkX, kPageMarkY, kPageMarks[index], WriteMode::absolute, kPageColours.bg);
    writeBoxTexts(con, kPages[index], kPageColours.bg);
    showHint(con, Hint::pages);
}

}  // namespace zapamix
