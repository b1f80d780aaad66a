#include "help/help_screens.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screen/draw.h"
#include "screen/status_line.h"
#include "support/key_script.h"
#include "support/scripted_backend.h"
#include "support/temp_directory.h"
#include "support/utf8_text.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

using testing::boxColours;
using testing::boxText;
using testing::exitCodeOf;
using testing::kReturned;
using testing::kScriptExhausted;
using testing::play;
using testing::repeated;
using testing::screenDump;
using testing::textAt;

const std::string kHelpScreen =
    "╔══════════════════════════════ Pomoc ═══════════════════════════════╗  \n"
    "║                                                                    ║▒▒\n"
    "║   Program  Zapamix  wspomaga naukę obcojęzycznych słówek. Został   ║▒▒\n"
    "║   stwożony  z  myślą  o  obsłudze  znaków występujących w języku   ║▒▒\n"
    "║   polskim, niemieckim oraz oczywiście angielskim.                  ║▒▒\n"
    "║                                                                    ║▒▒\n"
    "║   Aby  wywołać  polskie  liter, należy posłóżyć się metodą znaną   ║▒▒\n"
    "║   z  Windows,  czyli  przytrzymaj  PrawyAlt  oraz wyberz literę,   ║▒▒\n"
    "║   której   chcesz  dodać  ogonek  (przyczym  x  dla  ź).  Litery   ║▒▒\n"
    "║   niemieckie uzyskasz, używając przycisków:                        ║▒▒\n"
    "║                                                                    ║▒▒\n"
    "║          [ ä           ] ö           = ü            \\ ß            ║▒▒\n"
    "║                                                                    ║▒▒\n"
    "║   Aby  stwożyć  nowy  słownik, wybierz opcję |F1:Słowniki|Nowy|.   ║▒▒\n"
    "║   Utwożone słowniki możesz dostosować przy pomocy Edytora, gdzie   ║▒▒\n"
    "║   podajesz  słówko  oraz  do  trzech jego znaczeń. Aby uruchomić   ║▒▒\n"
    "║   Edytor, wybierz opcję |F1:Słowniki|Otwórz|. Ostatecznie możesz   ║▒▒\n"
    "║   przystąpić do nauki wybierając opcję |F2:Nauka|Ucz się!|.        ║▒▒\n"
    "║                                                                    ║▒▒\n"
    "╚════════════════════════════════════════════════════════════════════╝▒▒\n"
    "  ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n";

// The viewer's pages share one size, 72 by 19 cells with the shadow, so the same corners, 6,4 to
// 77,22, fit all three. The mark in the bottom frame is part of the picture, so a right text under
// a wrong page number fails too.
const std::string kPage1 =
    "╔══════════════════════════════ Bugs'y ══════════════════════════════╗  \n"
    "║                                                                    ║▒▒\n"
    "║                                                                    ║▒▒\n"
    "║    Pewne ograniczenia, które jestem pewny, że program posiada:     ║▒▒\n"
    "║   -------------------------------------------------------------    ║▒▒\n"
    "║                                                                    ║▒▒\n"
    "║   ■ Maksymalna  liczba  słowników w katalogu \\Slowniki to 250.     ║▒▒\n"
    "║     Jeśli  zatem  utwożysz wiecej słowników, te których akurat     ║▒▒\n"
    "║     nie używasz, musisz przenieść do innego katalogu.              ║▒▒\n"
    "║                                                                    ║▒▒\n"
    "║   ■ Każdy słownik może maksymalnie zawierać 100 słówek.            ║▒▒\n"
    "║                                                                    ║▒▒\n"
    "║   ■ Ponieważ  w  języku  niemieckim, dość istotną kwestią jest     ║▒▒\n"
    "║     czy  wyraz  pisze  się  małą  czy  wielką  literą, program     ║▒▒\n"
    "║     jest czuły na wielkość liter. Pamiętaj o tym przy używaniu     ║▒▒\n"
    "║     programu do nauki np. angielskiego.                            ║▒▒\n"
    "║                                                                    ║▒▒\n"
    "╚═════════════════════════════════════════════════════════════[1/3]══╝▒▒\n"
    "  ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n";

// The comparison is exact, down to the double blanks that stretch the lines to an even right edge,
// so a text reflowed in the program has to be reflowed here as well.
const std::string kPage2 =
    "╔══════════════════════════════ Bugs'y ══════════════════════════════╗  \n"
    "║                                                                    ║▒▒\n"
    "║   ■ Aby program poprawnie wyświetlał polskie i niemieckie znaki    ║▒▒\n"
    "║     ustawienia  DOS'a  musza  być  takie  jak w polskojęzycznej    ║▒▒\n"
    "║     wersji  Windows'a 9x. Znaczy to tyle, że w plikach konfigu-    ║▒▒\n"
    "║     racyjnych powinny znajdować się odpowiednie wpisy. I tak...    ║▒▒\n"
    "║                                                                    ║▒▒\n"
    "║     Config.sys:                                                    ║▒▒\n"
    "║     -----------                                                    ║▒▒\n"
    "║     Country=048,852,C:\\WINDOWS\\COMMAND\\country.sys                 ║▒▒\n"
    "║                                                                    ║▒▒\n"
    "║     Autoexec.bat:                                                  ║▒▒\n"
    "║     -------------                                                  ║▒▒\n"
    "║     mode con codepage prepare=((852) C:\\WINDOWS\\COMMAND\\ega.cpi)   ║▒▒\n"
    "║     mode con codepage select=852                                   ║▒▒\n"
    "║     keyb pl,,C:\\WINDOWS\\COMMAND\\keybrd4.sys                        ║▒▒\n"
    "║                                                                    ║▒▒\n"
    "╚═════════════════════════════════════════════════════════════[2/3]══╝▒▒\n"
    "  ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n";

// The word ENTER in this picture sits in columns 46 to 50 of row 11, and the colour and blink
// checks for page 3 rely on that place. Moving the word means moving those numbers.
const std::string kPage3 =
    "╔══════════════════════════════ Bugs'y ══════════════════════════════╗  \n"
    "║                                                                    ║▒▒\n"
    "║     Na 99% wpisy te posiadasz, jeśli jednak nie, to:               ║▒▒\n"
    "║                                                                    ║▒▒\n"
    "║     Program  nie  posiada żadnego 'inteligentnego' systemu ins-    ║▒▒\n"
    "║     talacji.   Na  razie  jedynym  udogodnieniem  w  porównaniu    ║▒▒\n"
    "║     z  ręcznym  przepisywaniem  powyższych  ścieżek jest to, że    ║▒▒\n"
    "║     jeśli  teraz  naciśniesz przycisk ENTER, ścieżki te zostaną    ║▒▒\n"
    "║     dopisane na końcu plików konfiguracyjnych tego komutera.       ║▒▒\n"
    "║                                                                    ║▒▒\n"
    "║     Dokładną edycję tych plików pozostawiam jednak Tobie ;)        ║▒▒\n"
    "║                                                                    ║▒▒\n"
    "║     Zwróć   uwagę,  że  jeśli  Windows'a  masz  zainstalowanego    ║▒▒\n"
    "║     w  innym  katalogu  niż  C:\\Windows\\  to  musisz we wpisach    ║▒▒\n"
    "║     zmienić ścieżkę dostępu.                                       ║▒▒\n"
    "║                                                                    ║▒▒\n"
    "║                                                                    ║▒▒\n"
    "╚═════════════════════════════════════════════════════════════[3/3]══╝▒▒\n"
    "  ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n";

// 33 by 12 cells with the shadow. The version is written out here and its length also fixes the
// green field's width, so a longer version number changes both this picture and the colour check.
const std::string kAboutBox =
    "╔══════ Informacje o... ══════╗  \n"
    "║                             ║▒▒\n"
    "║           Zapamix           ║▒▒\n"
    "║                             ║▒▒\n"
    "║        Wersja: 1.1.0        ║▒▒\n"
    "║                             ║▒▒\n"
    "║ (c) Twórcy programu Zapamix ║▒▒\n"
    "║                             ║▒▒\n"
    "║ Wolny program, licencja MIT ║▒▒\n"
    "║                             ║▒▒\n"
    "╚═════════════════════════════╝▒▒\n"
    "  ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n";

struct HelpScreensTest : ::testing::Test {
    // No configuration files anywhere: Enter on page 3 would show the error box.
    testing::TempDirectory dir;
    // Must stay above con: members are initialised in the order of declaration, and the console is
    // built from this backend.
    testing::ScriptedBackend keys;
    Console con{keys};

    // Runs a screen until the script runs out, so the test sees it open.
    void showOpen(void (*screen)(Console&)) {
        // ASSERT_EQ leaves only this helper, not the test that called it, so after a failure here
        // the caller's own checks still run.
        ASSERT_EQ(exitCodeOf([&] { screen(con); }), kScriptExhausted) << screenDump(con);
    }
    // 78 cells from column 2, so columns 2 to 79 of the bottom row. Expected hints are padded to
    // that length: 25 letters, 43 blanks and the 10 cells from the bar on.
    std::string hint() const { return textAt(con, 2, 25, 78); }
};

TEST_F(HelpScreensTest, HelpWindowShowsTheHelpText) {
    showOpen(showHelp);
    // boxText takes the left, top, right and bottom cells, all included: 6 to 77 gives 72 columns,
    // 3 to 23 gives 21 rows.
    EXPECT_EQ(boxText(con, 6, 3, 77, 23), kHelpScreen) << screenDump(con);
    // One digit stands for each cell's colour, and each row ends in a line break. Without the last
    // argument the digits are text colours; with true they are backgrounds.
    EXPECT_EQ(boxColours(con, 6, 3, 75, 3), repeated("4", 70) + "\n");
    // The 70 cells of the window are light grey and the two shadow cells behind them black.
    EXPECT_EQ(boxColours(con, 6, 5, 77, 5, true), repeated("7", 70) + "00\n");
    // Columns 10 to 71 are the text without its three-cell margins, whose text colour is not
    // checked.
    EXPECT_EQ(boxColours(con, 10, 5, 71, 5), repeated("0", 62) + "\n");
    EXPECT_EQ(boxColours(con, 76, 5, 77, 5), "88\n");
    EXPECT_EQ(hint(), "Naciśnij dowolny klawisz." + repeated(" ", 43) + "│ Pomoc...");
}

TEST_F(HelpScreensTest, AboutBoxShowsNameVersionAuthorsAndLicence) {
    showOpen(showAbout);
    EXPECT_EQ(boxText(con, 25, 8, 57, 19), kAboutBox) << screenDump(con);
    // Green just behind "Wersja: 1.1.0".
    EXPECT_EQ(boxColours(con, 33, 12, 47, 12, true), "7" + repeated("2", 13) + "7\n");
    // Black texts; the blanks beside them keep the shadow's dark grey.
    for (int y : {10, 12, 14, 16})
        EXPECT_EQ(boxColours(con, 26, y, 54, y).find_first_not_of("08\n"), std::string::npos) << y;
    // Stops at column 55, the frame's right corner; the top row has no shadow beside it.
    EXPECT_EQ(boxColours(con, 25, 8, 55, 8), repeated("4", 31) + "\n");
    EXPECT_EQ(hint(), "Naciśnij dowolny klawisz." + repeated(" ", 43) + "│ Pomoc...");
}

TEST_F(HelpScreensTest, ViewerOpensOnPage1) {
    showOpen(showBugs);
    EXPECT_EQ(boxText(con, 6, 4, 77, 22), kPage1) << screenDump(con);
    // The heading starts one column further in than the dashes below it, hence 59 cells from
    // column 11 here and 61 from column 10 there.
    EXPECT_EQ(boxColours(con, 11, 7, 69, 7), repeated("1", 59) + "\n");
    EXPECT_EQ(boxColours(con, 10, 8, 70, 8), repeated("1", 61) + "\n");
    EXPECT_EQ(boxColours(con, 10, 10, 69, 10), repeated("0", 60) + "\n");
    // The bullet is checked as the byte that code page 852 uses for it, not only as the picture
    // shows it.
    EXPECT_EQ(cellAt(con, 10, 10).glyph, 0xFE);
    // The page mark in the bottom frame, red on light grey.
    EXPECT_EQ(boxColours(con, 67, 21, 73, 21) + boxColours(con, 67, 21, 73, 21, true), "4444444\n7777777\n");
    EXPECT_EQ(hint(), "Pg_Up: Poprzed. strona    Pg_Down: Nast. strona" + repeated(" ", 21) + "│ Pomoc...");
}

TEST_F(HelpScreensTest, Page2ShowsTheSettingsInDarkGrey) {
    play(keys, "{pgdn}");
    showOpen(showBugs);
    EXPECT_EQ(boxText(con, 6, 4, 77, 22), kPage2) << screenDump(con);
    // Row 12 is the line of dashes under "Config.sys:". The range starts at column 10, two blanks
    // before the 11 dashes, so it is 13 cells long: the blanks carry the line's colour as well.
    // The ranges below are counted the same way, for instance 46 letters of the Country line plus
    // 2 make 48.
    EXPECT_EQ(boxColours(con, 10, 12, 22, 12), repeated("0", 13) + "\n");
    EXPECT_EQ(boxColours(con, 10, 13, 57, 13), repeated("8", 48) + "\n");
    EXPECT_EQ(boxColours(con, 10, 15, 24, 15), repeated("0", 15) + "\n");
    EXPECT_EQ(boxColours(con, 10, 17, 71, 17), repeated("8", 62) + "\n");
    EXPECT_EQ(boxColours(con, 10, 18, 39, 18), repeated("8", 30) + "\n");
    EXPECT_EQ(boxColours(con, 10, 19, 50, 19), repeated("8", 41) + "\n");
}

TEST_F(HelpScreensTest, Page3ShowsEnterBlinkingBlue) {
    play(keys, "{pgdn}{pgdn}");
    showOpen(showBugs);
    EXPECT_EQ(boxText(con, 6, 4, 77, 22), kPage3) << screenDump(con);
    // Column 45 is a blank of the cleared page.
    EXPECT_EQ(boxColours(con, 12, 11, 70, 11), repeated("0", 33) + "4" + repeated("1", 5) + repeated("0", 20) + "\n");
    // Looks two columns past the word on either side, so blinking that starts early or runs on
    // into the comma at column 51 is caught.
    for (int x = 44; x <= 52; ++x) EXPECT_EQ(cellAt(con, x, 11).blinking(), x >= 46 && x <= 50) << x;
    // The blinking letters keep the light grey background of the rest of the line.
    EXPECT_EQ(boxColours(con, 12, 11, 70, 11, true), repeated("7", 59) + "\n");
}

// page points at one of the pictures above, which live as long as the program, so the cases copy
// no screens.
struct PagingCase {
    const char* name;
    std::string keys;
    const std::string* page;
};

TEST_F(HelpScreensTest, PagesMoveOneAtATimeWithoutWrapping) {
    // With three pages, "{pgdn*3}" goes 1, 2, 3 and stays on 3; wrapping would show page 1. Enter
    // acts on page 3 alone, so it is tried on the other two, where it must change nothing.
    const std::vector<PagingCase> cases{
        {"PgUp on page 1", "{pgup}", &kPage1},
        {"PgDn, PgUp", "{pgdn}{pgup}", &kPage1},
        {"PgDn on page 3", "{pgdn*3}", &kPage3},
        {"back from page 3", "{pgdn}{pgdn}{pgup}", &kPage2},
        {"Enter on page 1", "{enter}", &kPage1},
        {"Enter on page 2", "{pgdn}{enter}", &kPage2},
        {"other keys", "{home}{down}x{scan13}", &kPage1},  // an extended key with Enter's code
    };
    for (const PagingCase& c : cases) {
        // Each case gets its own backend and console, because a script that has run out and a page
        // already turned would carry over into the next case.
        testing::ScriptedBackend caseKeys;
        play(caseKeys, c.keys);
        Console screen{caseKeys};
        // Running out of keys also proves that none of the keys in the case closed the viewer.
        EXPECT_EQ(exitCodeOf([&] { showBugs(screen); }), kScriptExhausted) << c.name;
        EXPECT_EQ(boxText(screen, 6, 4, 77, 22), *c.page) << c.name << "\n" << screenDump(screen);
        EXPECT_EQ(textAt(screen, 2, 25, 5), "Pg_Up") << c.name;
    }
}

// The screens share one signature, so a plain function pointer chooses which one a case runs.
struct ClosingCase {
    const char* name;
    void (*screen)(Console&);
    std::string keys;
};

// Whichever key closes a screen, the desktop is back where the window and
// its shadow were, with hint 1, and no key is left behind.
TEST_F(HelpScreensTest, ClosingLeavesTheDesktopAndHint1) {
    const std::vector<ClosingCase> cases{
        {"help, an extended key", showHelp, "{f1}"},
        {"help, a character", showHelp, "q"},
        {"about, an extended key", showAbout, "{pgdn}"},
        {"about, Esc", showAbout, "{esc}"},
        {"viewer, Esc on page 1", showBugs, "{esc}"},
        {"viewer, Esc on page 2", showBugs, "{pgdn}{esc}"},
        {"viewer, Esc on page 3", showBugs, "{pgdn}{pgdn}{esc}"},
    };
    for (const ClosingCase& c : cases) {
        testing::ScriptedBackend caseKeys;
        Console screen{caseKeys};
        fillDesktop(screen);
        showHint(screen, Hint::chooseAnOption);
        const CellGrid before = screen.cells;
        showHint(screen, Hint::noChanges);
        play(caseKeys, c.keys);
        EXPECT_EQ(exitCodeOf([&] { c.screen(screen); }), kReturned) << c.name;
        EXPECT_EQ(caseKeys.keysLeft(), 0u) << c.name;
        EXPECT_TRUE(screen.cells == before) << c.name << "\n" << screenDump(screen);
    }
}

}  // namespace
}  // namespace zapamix
