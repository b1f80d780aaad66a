#include "chooser/chooser.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "shell/globals.h"
#include "shell/menus.h"
#include "support/key_script.h"
#include "support/scripted_backend.h"
#include "support/temp_directory.h"
#include "support/utf8_text.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

using testing::boxColours;
using testing::boxText;
using testing::directoryEntries;
using testing::exitCodeOf;
using testing::fileBytes;
using testing::glyphCount;
using testing::HookedBackend;
using testing::kReturned;
using testing::kScriptExhausted;
using testing::padded;
using testing::play;
using testing::repeated;
using testing::TempDirectory;
using testing::textAt;
using testing::writeFileBytes;

// Three digits with leading zeros make byte order the same as number order, so the name numbered i
// is also at position i of a full list: 7 gives N007, 250 gives N250. The min keeps the unsigned
// subtraction from wrapping round for longer numbers.
std::string nameOf(int i) {
    const std::string digits = std::to_string(i);
    return "N" + std::string(3 - std::min<std::size_t>(3, digits.size()), '0') + digits;
}

std::string descriptionOf(int i) { return "Opis " + nameOf(i); }

// The foreground of each cell that shows a glyph, a blank for the others:
// the colours a reader sees, whichever drawing left the blanks.
std::string glyphColours(const Console& con, int x1, int y1, int x2, int y2) {
    std::string colours = boxColours(con, x1, y1, x2, y2);
    std::size_t i = 0;
    // boxColours ends each row with a newline, so i steps once more after a row to stay on the
    // cell at x, y.
    for (int y = y1; y <= y2; ++y, ++i)
        for (int x = x1; x <= x2; ++x, ++i)
            if (cellAt(con, x, y).glyph == ' ') colours[i] = ' ';
    return colours;
}

// A text's glyphs in one colour, its blanks blank.
std::string inkOf(std::string_view utf8, char colour) {
    std::string ink;
    // Only bytes that begin a character count, so a frame glyph of three UTF-8 bytes gives one
    // colour and the result lines up with the screen's columns.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ink += c == ' ' ? ' ' : colour;
    return ink;
}

// The description box with its shadow, rows 21 to 24 from column 18.
void expectDescription(const Console& con, std::string_view description) {
    // The box is 46 columns wide and three rows high, and its shadow lies two columns to the right
    // and one row down. So the last two columns of the top row and the first two of the bottom row
    // show no shadow glyph.
    const std::string top = "╔═══════════════════ Opis ═══════════════════╗";
    EXPECT_EQ(boxText(con, 18, 21, 65, 24),
              top + "  \n" +
              "║ " + padded(description, 41) + "  ║▒▒\n"
              "╚════════════════════════════════════════════╝▒▒\n"
              "  " + repeated("▒", 46) + "\n");
    EXPECT_EQ(glyphColours(con, 18, 21, 65, 24),
              inkOf(top, '8') + "  \n" +
              "8 " + padded(inkOf(description, '1'), 41) + "  888\n" +
              repeated("8", 48) + "\n" +
              "  " + repeated("8", 46) + "\n");
    // Backgrounds are compared under blanks too, where a wrong one would be seen, while
    // glyphColours leaves the foreground of blanks out.
    EXPECT_EQ(boxColours(con, 18, 21, 65, 24, true),
              repeated(repeated("7", 46) + "00\n", 3) + repeated("0", 48) + "\n");
}

// The list box with its shadow shows names, the bar on barRow and the
// indicator [position/count], and the description box the description.
void expectList(const Console& con, const std::vector<std::string>& names, int barRow, int position, int count,
                std::string_view description) {
    // The area is 26 columns by 17 rows: a box of 24 columns with a top line, 14 name rows and a
    // bottom line, then the shadow. Three strings grow side by side, row by row: the glyphs, their
    // colours and the backgrounds.
    const std::string top = "╔═══════ Lista ════════╗";
    std::string text = top + "  \n";
    std::string ink = inkOf(top, '4') + "  \n";
    std::string paper = repeated("7", 24) + "00\n";
    for (int r = 1; r <= 14; ++r) {
        // Rows past the last name must be blank, so a name left over from an earlier drawing fails
        // the comparison.
        const std::string name = r <= static_cast<int>(names.size()) ? names[static_cast<std::size_t>(r - 1)] : "";
        const bool bar = r == barRow;
        text += "║ " + padded(name, 21) + "║▒▒\n";
        ink += "4 " + padded(inkOf(name, bar ? 'F' : '0'), 21) + "488\n";
        // The bar covers the 22 columns between the sides of the frame, with the blank before the
        // name among them.
        paper += bar ? "7" + repeated("1", 22) + "700\n" : repeated("7", 24) + "00\n";
    }
    const std::string indicator = "[" + std::to_string(position) + "/" + std::to_string(count) + "]";
    // The indicator ends right at the corner and the line fills the rest of the 22 columns: [3/20]
    // has 6 glyphs, which leaves 16 for the line.
    text += "╚" + repeated("═", 22 - glyphCount(indicator)) + indicator + "╝▒▒\n";
    ink += repeated("4", 24) + "88\n";
    paper += repeated("7", 24) + "00\n";
    text += "  " + repeated("▒", 24) + "\n";
    ink += "  " + repeated("8", 24) + "\n";
    paper += repeated("0", 26) + "\n";
    EXPECT_EQ(boxText(con, 29, 3, 54, 19), text);
    EXPECT_EQ(glyphColours(con, 29, 3, 54, 19), ink);
    EXPECT_EQ(boxColours(con, 29, 3, 54, 19, true), paper);
    expectDescription(con, description);
}

// The dictionaries numbered shown, the bar on the one of barRow.
void expectList(const Console& con, const std::vector<int>& shown, int barRow, int position, int count) {
    std::vector<std::string> names;
    for (int n : shown) names.push_back(nameOf(n));
    // barRow counts from 1, hence the step down to an index. The description follows from the
    // number under the bar, while position is passed on its own, because after a deletion numbers
    // and positions no longer agree.
    expectList(con, names, barRow, position, count, descriptionOf(shown[static_cast<std::size_t>(barRow - 1)]));
}

// The desktop again where a box and its shadow were.
void expectDesktop(const Console& con, int x1, int y1, int x2, int y2) {
    // Both corners belong to the area, so columns 29 to 54 are 26.
    const int rows = y2 - y1 + 1;
    const int columns = x2 - x1 + 1;
    EXPECT_EQ(boxText(con, x1, y1, x2, y2), repeated(repeated("▒", columns) + "\n", rows));
    EXPECT_EQ(boxColours(con, x1, y1, x2, y2), repeated(repeated("1", columns) + "\n", rows));
    EXPECT_EQ(boxColours(con, x1, y1, x2, y2, true), repeated(repeated("7", columns) + "\n", rows));
}

// The desktop again where the list box, the description box and their
// shadows were.
void expectBothBoxesClosed(const Console& con) {
    // These are the corners that expectList and expectDescription compare, so a shadow left behind
    // fails as well.
    expectDesktop(con, 29, 3, 54, 19);
    expectDesktop(con, 18, 21, 65, 24);
}

struct ChooserTest : ::testing::Test {
    TempDirectory dir;
    HookedBackend keys;
    Console con{keys};
    std::optional<DictionaryFile> chosen;  // what the chooser answered, once it returned

    void makeDictionaries(int n) {
        for (int i = 1; i <= n; ++i) writeFileBytes(nameOf(i) + ".dik", descriptionOf(i) + "\r\n");
    }
    void playKeys(std::string_view keyScript) { play(keys, keyScript); }
    int run() {
        return exitCodeOf([&] { chosen = chooseDictionary(con); });
    }
};

std::vector<int> range(int first, int last) {
    std::vector<int> numbers;
    for (int i = first; i <= last; ++i) numbers.push_back(i);
    return numbers;
}

TEST_F(ChooserTest, OpensWithBothBoxesTheFirstPageAndTheBarOnNameOne) {
    makeDictionaries(20);
    EXPECT_EQ(run(), kScriptExhausted);
    expectList(con, range(1, 14), 1, 1, 20);
    EXPECT_EQ(textAt(con, 2, 25, 23), "Pg_Up, Pg_Down: Przewiń");
}

TEST_F(ChooserTest, EnterGivesTheHighlightedNameAndClosesBothBoxes) {
    makeDictionaries(20);
    playKeys("{down}{down}{enter}");
    EXPECT_EQ(run(), kReturned);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->name, "N003");
    EXPECT_EQ(chosen->hostName, "N003.dik");
    expectBothBoxesClosed(con);
    EXPECT_EQ(textAt(con, 2, 25, 23), "Wybierz którąś z opcji.");
}

TEST_F(ChooserTest, EscAfterMovingCancelsAndLeavesTheCurrentDictionaryAlone) {
    makeDictionaries(30);
    resetShellGlobals();
    currentDictionary = "PRZED";
    playKeys("{down}{pgdn}{pgdn}{up}{pgup}q{esc}");
    EXPECT_EQ(exitCodeOf([&] { openForEditing(con); }), kReturned);
    EXPECT_EQ(currentDictionary, "PRZED");
    resetShellGlobals();
    expectBothBoxesClosed(con);
    EXPECT_EQ(textAt(con, 2, 25, 23), "Wybierz którąś z opcji.");
}

// What the list shows after the keys: the number of the name on the first row, the number of the
// highlighted one, and the bar's row, which is selected - top + 1. With 30 names, 14, 16 and 3
// mean that N014 is on top and N016 is highlighted on row 3.
struct Move {
    int count;
    const char* keys;
    int top, selected, barRow;
};

TEST_F(ChooserTest, LineAndPageMovesWrapAndScrollByTheirRules) {
    const Move moves[] = {
        {1, "{down}{up}{pgdn}{pgup}", 1, 1, 1},
        {5, "{up}", 1, 5, 5},
        {5, "{pgdn}", 1, 5, 5},
        {5, "{pgdn}{pgup}", 1, 1, 1},
        {14, "{down*13}", 1, 14, 14},
        {14, "{down*14}", 1, 1, 1},
        {14, "{up}", 1, 14, 14},
        {14, "{pgdn}", 1, 14, 14},
        {14, "{down}{pgdn}", 1, 14, 14},
        {15, "{down*14}", 2, 15, 14},
        {15, "{down*14}{pgup}", 1, 1, 1},
        {15, "{pgdn}", 2, 15, 14},
        {15, "{pgdn}{down}", 1, 1, 1},
        {15, "{up}", 2, 15, 14},
        {15, "{up*14}", 2, 2, 1},
        {15, "{up*15}", 1, 1, 1},
        {26, "{pgdn}", 13, 26, 14},
        {26, "{pgdn}{pgup}", 1, 1, 1},
        {27, "{pgdn}", 14, 14, 1},
        {27, "{down}{pgdn}{pgup}", 1, 2, 2},
        {30, "{down}{down}{pgdn}", 14, 16, 3},
        {30, "{down}{down}{pgdn}{pgdn}", 17, 30, 14},
        {30, "{down}{down}{pgdn*3}", 17, 30, 14},
        {30, "{down}{down}{pgdn}{pgdn}{pgup}", 4, 17, 14},
        {30, "{down}{down}{pgdn}{pgdn}{pgup}{pgup}", 1, 1, 1},
        {30, "{down}{down}{pgdn}{pgup}", 1, 3, 3},
        {30, "{up}", 17, 30, 14},
        {30, "{up}{down}", 1, 1, 1},
        {30, "{up*15}", 16, 16, 1},
        {30, "{pgdn*7}{pgup*8}", 1, 1, 1},
        {250, "{up}", 237, 250, 14},
        {250, "{down*4}{pgdn}", 14, 18, 5},
        {250, "{down*4}{pgdn}{pgup}", 1, 5, 5},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(std::to_string(m.count) + " names, keys " + m.keys);
        TempDirectory fresh;
        HookedBackend moveKeys;
        Console moveCon{moveKeys};
        makeDictionaries(m.count);
        play(moveKeys, m.keys);
        EXPECT_EQ(exitCodeOf([&] { chooseDictionary(moveCon); }), kScriptExhausted);
        expectList(moveCon, range(m.top, std::min(m.top + 13, m.count)), m.barRow, m.selected, m.count);
    }
}

TEST_F(ChooserTest, ControlBytesInADescriptionShowAsGlyphs) {
    // A lone LF is text in a dictionary file, not a line end.
    writeFileBytes("A.dik", std::string("AB\x08\x08XY\nZ\x07!\r\n"));
    bool shown = false;
    // The index of a hook is the number of keys still to be read: 1 runs it when only Esc is left,
    // with the list on the screen.
    keys.hooks[1] = [&] {
        expectDescription(con, "AB◘◘XY◙Z•!");
        shown = true;
    };
    playKeys("{esc}");
    run();
    // Without the flag the test would also pass if the hook had not run.
    EXPECT_TRUE(shown);
}

TEST_F(ChooserTest, NamesAreInByteOrderWhateverTheDirectoryOrder) {
    // AB comes before ABC, being its beginning, and Ą, a byte above 0x7F, comes after Z instead of
    // beside A.
    for (const char* file : {"B.dik", "ĄB.dik", "ABC.dik", "Z.dik", "AB.dik"}) writeFileBytes(file, "x\r\n");
    EXPECT_EQ(run(), kScriptExhausted);
    expectList(con, {"AB", "ABC", "B", "Z", "ĄB"}, 1, 1, 5, "x");
}

// Files copied in whose names differ only in case show as one row, with the
// description of the file that choosing and deleting use.
TEST_F(ChooserTest, NamesThatDifferOnlyInCaseAreOneRow) {
    for (const char* file : {"abc.DIK", "ABC.dik", "Abc.Dik", "B.dik"}) writeFileBytes(file, std::string(file) + "\r\n");
    EXPECT_EQ(run(), kScriptExhausted);
    expectList(con, {"ABC", "B"}, 1, 1, 2, "ABC.dik");
    playKeys("{enter}");
    EXPECT_EQ(run(), kReturned);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->name, "ABC");
    EXPECT_EQ(chosen->hostName, "ABC.dik");
    playKeys("{del}{left}{enter}");
    EXPECT_EQ(run(), kScriptExhausted);
    EXPECT_EQ(fileBytes("ABC.dik"), "<missing>");
    EXPECT_EQ(fileBytes("abc.DIK"), "abc.DIK\r\n");
    EXPECT_EQ(fileBytes("Abc.Dik"), "Abc.Dik\r\n");
}

TEST_F(ChooserTest, WithoutDictionariesTheBoxWaitsForOneKeyAndCancels) {
    EXPECT_EQ(run(), kScriptExhausted);
    EXPECT_EQ(boxText(con, 20, 9, 62, 16),
              "╔════════════ Brak słowników ═══════════╗  \n"
              "║                                       ║▒▒\n"
              "║                                       ║▒▒\n"
              "║  Nie zdefiniowano żadnych słowników.  ║▒▒\n"
              "║                                       ║▒▒\n"
              "║                                       ║▒▒\n"
              "╚═══════════════════════════════════════╝▒▒\n"
              "  ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n");
    EXPECT_EQ(boxColours(con, 20, 9, 62, 16),
              "4444444444444444444444444444444444444444477\n"
              "4888888888888888888888888888888888888888488\n"
              "4888888888888888888888888888888888888888488\n"
              "4884444444444444444444444444444444444488488\n"
              "4888888888888888888888888888888888888888488\n"
              "4888888888888888888888888888888888888888488\n"
              "4444444444444444444444444444444444444444488\n"
              "7788888888888888888888888888888888888888888\n");
    EXPECT_EQ(boxColours(con, 20, 9, 62, 16, true),
              "7777777777777777777777777777777777777777700\n"
              "7777777777777777777777777777777777777777700\n"
              "7777777777777777777777777777777777777777700\n"
              "7777777777777777777777777777777777777777700\n"
              "7777777777777777777777777777777777777777700\n"
              "7777777777777777777777777777777777777777700\n"
              "7777777777777777777777777777777777777777700\n"
              "0000000000000000000000000000000000000000000\n");
    EXPECT_EQ(textAt(con, 2, 25, 24), "Naciśnij dowolny kawisz.");
    EXPECT_EQ(boxColours(con, 1, 1, 80, 1, true), repeated("6", 80) + "\n");  // the plain menu bar

    // An arrow is as good as any key.
    playKeys("{down}");
    EXPECT_EQ(run(), kReturned);
    EXPECT_FALSE(chosen.has_value());
    expectDesktop(con, 20, 9, 62, 16);
    EXPECT_EQ(textAt(con, 2, 25, 23), "Wybierz którąś z opcji.");
}

TEST_F(ChooserTest, MoreThan250DictionariesShowTheTooManyBox) {
    makeDictionaries(251);
    EXPECT_EQ(run(), kScriptExhausted);
    EXPECT_EQ(boxText(con, 18, 9, 64, 16),
              "╔════════════ Za dużo słowników ════════════╗  \n"
              "║                                           ║▒▒\n"
              "║  Maksymalna liczba słowników wynosi 250   ║▒▒\n"
              "║                                           ║▒▒\n"
              "║   Wiecej informacji menu: Pomoc>Bugs'y    ║▒▒\n"
              "║                                           ║▒▒\n"
              "╚═══════════════════════════════════════════╝▒▒\n"
              "  ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n");
    EXPECT_EQ(boxColours(con, 18, 9, 64, 16),
              "44444444444444444444444444444444444444444444477\n"
              "48888888888888888888888888888888888888888888488\n"
              "48844444444444444444444444444444444444444888488\n"
              "48888888888888888888888888888888888888888888488\n"
              "48884444444444444444444444444444444444448888488\n"
              "48888888888888888888888888888888888888888888488\n"
              "44444444444444444444444444444444444444444444488\n"
              "77888888888888888888888888888888888888888888888\n");
    EXPECT_EQ(boxColours(con, 18, 9, 64, 16, true),
              "77777777777777777777777777777777777777777777700\n"
              "77777777777777777777777777777777777777777777700\n"
              "77777777777777777777777777777777777777777777700\n"
              "77777777777777777777777777777777777777777777700\n"
              "77777777777777777777777777777777777777777777700\n"
              "77777777777777777777777777777777777777777777700\n"
              "77777777777777777777777777777777777777777777700\n"
              "00000000000000000000000000000000000000000000000\n");
    EXPECT_EQ(textAt(con, 2, 25, 24), "Naciśnij dowolny kawisz.");
    playKeys("{enter}");
    EXPECT_EQ(run(), kReturned);
    EXPECT_FALSE(chosen.has_value());
    expectDesktop(con, 18, 9, 64, 16);
    EXPECT_EQ(textAt(con, 2, 25, 23), "Wybierz którąś z opcji.");
}

TEST_F(ChooserTest, DelAsksWithTheNameAndRepairsTheShadowedFrame) {
    makeDictionaries(20);
    playKeys("{down}{down}{del}");
    EXPECT_EQ(run(), kScriptExhausted);  // waiting in the buttons
    // The bottom line drawn again in the shadow's colours, the indicator over
    // it; the drawn line is one column longer than the frame.
    EXPECT_EQ(boxText(con, 20, 10, 62, 18),
              "╔════════════════ Uwaga! ═══════════════╗  \n"
              "║                                       ║▒▒\n"
              "║  Czy napewno chcesz usunąć slownik:   ║▒▒\n"
              "║                 N003                  ║▒▒\n"
              "║                                       ║▒▒\n"
              "║          Usuń          Anuluj         ║▒▒\n"
              "║                                       ║▒▒\n"
              "╚═══════════════════════════════════════╝▒▒\n"
              "  ▒▒▒▒▒▒▒╚════════════════[3/20]═╝▒▒▒▒▒▒▒▒▒\n");
    EXPECT_EQ(boxColours(con, 20, 10, 62, 18),
              "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF77\n"
              "F888888888888888888888888888888888888888F88\n"
              "F887777777777777777777777777777777777888F88\n"
              "F88888888888888888EEEE888888888888888888F88\n"
              "F888888888888888888888888888888888888888F88\n"
              "F888888888FFFFFF88888888FFFFFFFF88888888F88\n"
              "F888888888888888888888888888888888888888F88\n"
              "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF88\n"
              "7788888888888888888888888888888888888888888\n");
    // The shadow falls on the list box's shadow.
    EXPECT_EQ(boxColours(con, 20, 10, 62, 18, true), testing::redQuestionBackgrounds(44, '0'));
    EXPECT_EQ(textAt(con, 2, 25, 19), "<-, ->: Wybór opcji");
}

TEST_F(ChooserTest, AnulujOrEscInTheQuestionKeepEverything) {
    for (const char* answer :
         {"{down}{down}{del}{enter}", "{down}{down}{del}{esc}", "{down}{down}{del}{left}{right}{esc}"}) {
        SCOPED_TRACE(answer);
        TempDirectory fresh;
        HookedBackend runKeys;
        Console runCon{runKeys};
        makeDictionaries(20);
        play(runKeys, answer);
        EXPECT_EQ(exitCodeOf([&] { chooseDictionary(runCon); }), kScriptExhausted);
        EXPECT_EQ(fileBytes("N003.dik"), "Opis N003\r\n");
        // The warning box is gone and the list box stands again with its shadow.
        expectList(runCon, range(1, 14), 3, 3, 20);
        expectDesktop(runCon, 20, 10, 28, 18);
        expectDesktop(runCon, 55, 10, 62, 18);
        EXPECT_EQ(textAt(runCon, 2, 25, 23), "Pg_Up, Pg_Down: Przewiń");
    }
}

// keys lead to the name to delete; the test adds Del and the answer. shown holds the numbers left
// on the page afterwards, and selected is the number in the highlighted name, not its position.
struct Deletion {
    const char* what;
    int count;
    const char* keys;
    int deleted;
    std::vector<int> shown;
    int barRow, selected;
};

TEST_F(ChooserTest, DeletingTakesTheNameOutAndKeepsThePageFull) {
    std::vector<int> withoutThree = range(1, 15);
    withoutThree.erase(withoutThree.begin() + 2);
    std::vector<int> withoutSeventeen = range(6, 20);
    withoutSeventeen.erase(withoutSeventeen.begin() + 11);
    const Deletion deletions[] = {
        {"last of 20", 20, "{up}", 20, range(6, 19), 14, 19},
        {"middle of the first page", 20, "{down}{down}", 3, withoutThree, 3, 4},
        {"first of the first page", 20, "", 1, range(2, 15), 1, 2},
        {"page ends with the last name", 20, "{up*4}", 17, withoutSeventeen, 11, 16},
        {"last of 5", 5, "{up}", 5, range(1, 4), 4, 4},
        {"middle of 5", 5, "{down}", 2, {1, 3, 4, 5}, 2, 3},
        {"last of 14", 14, "{up}", 14, range(1, 13), 13, 13},
        {"last of 15", 15, "{up}", 15, range(1, 14), 14, 14},
        {"scrolled page not at the end", 30, "{down}{down}{pgdn}", 16,
         {14, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}, 3, 17},
    };
    for (const Deletion& d : deletions) {
        SCOPED_TRACE(d.what);
        TempDirectory fresh;
        HookedBackend runKeys;
        Console runCon{runKeys};
        makeDictionaries(d.count);
        play(runKeys, std::string(d.keys) + "{del}{left}{enter}");
        EXPECT_EQ(exitCodeOf([&] { chooseDictionary(runCon); }), kScriptExhausted);
        EXPECT_EQ(fileBytes(nameOf(d.deleted) + ".dik"), "<missing>");
        EXPECT_EQ(directoryEntries().size(), static_cast<std::size_t>(d.count - 1));
        // The indicator counts positions, not the numbers in the names.
        const int position = d.selected - (d.selected > d.deleted ? 1 : 0);
        EXPECT_EQ(d.shown[static_cast<std::size_t>(d.barRow - 1)], d.selected);
        expectList(runCon, d.shown, d.barRow, position, d.count - 1);
    }
}

TEST_F(ChooserTest, DeletingTheOnlyNameCancelsAndTheNextCallFindsNone) {
    makeDictionaries(1);
    playKeys("{down}{up}{pgdn}{pgup}{del}{left}{enter}");
    EXPECT_EQ(run(), kReturned);
    EXPECT_FALSE(chosen.has_value());
    EXPECT_EQ(fileBytes("N001.dik"), "<missing>");
    // Nothing of the warning box or the list stays behind.
    expectDesktop(con, 20, 10, 62, 18);
    expectBothBoxesClosed(con);
    EXPECT_EQ(textAt(con, 2, 25, 23), "Wybierz którąś z opcji.");

    EXPECT_EQ(run(), kScriptExhausted);
    EXPECT_EQ(textAt(con, 23, 12, 35), "Nie zdefiniowano żadnych słowników.");
}

TEST_F(ChooserTest, AFailedDeletionStillTakesTheNameOutSilently) {
    makeDictionaries(3);
    playKeys("{down}{del}{left}{enter}");
    // The file goes away behind the chooser's back just before Del.
    keys.hooks[3] = [] { std::filesystem::remove("N002.dik"); };
    EXPECT_EQ(run(), kScriptExhausted);
    expectList(con, {1, 3}, 2, 2, 2);
    playKeys("{down}{enter}");
    EXPECT_EQ(run(), kReturned);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->name, "N003");
}

TEST_F(ChooserTest, EveryExtendedKeyRereadsTheDescriptionOtherKeysDoNot) {
    makeDictionaries(3);
    bool beforeF1 = false;
    playKeys("q{f1}");  // a plain letter, then F1
    // The file changes before q is read, and the hook with one key left still finds the old text,
    // so q did not read it again. F1 does, and the last frame has the new text.
    keys.hooks[2] = [] { writeFileBytes("N001.dik", "Nowy opis\r\n"); };
    keys.hooks[1] = [&] {
        expectDescription(con, "Opis N001");
        beforeF1 = true;
    };
    EXPECT_EQ(run(), kScriptExhausted);
    EXPECT_TRUE(beforeF1);
    expectList(con, {nameOf(1), nameOf(2), nameOf(3)}, 1, 1, 3, "Nowy opis");
}

TEST_F(ChooserTest, ALongDescriptionIsClippedToTheBar) {
    // These are 60 digits, of which the box has room for 41.
    const std::string longText = repeated("0123456789", 6);
    writeFileBytes("DLUGI.dik", longText + "\r\n");
    // 0xA2 is ó in code page 852: a dictionary file holds the program's own bytes, not UTF-8.
    writeFileBytes("KROTKI.dik", std::string("kr\xA2tki\r\n"));
    for (const char* moves : {"", "{down}{down}"}) {  // on opening, and drawn again over a short one
        SCOPED_TRACE(moves);
        playKeys(moves);
        EXPECT_EQ(run(), kScriptExhausted);
        expectDescription(con, longText.substr(0, 41));
    }
    // Six glyphs are drawn where 41 stood, so digits left over from the long text would fail here.
    playKeys("{down}");
    EXPECT_EQ(run(), kScriptExhausted);
    expectDescription(con, "krótki");
}

// A description is only shown: a file that cannot be read, or that went away
// or turned into something else while the list is open, shows an empty
// description, and the chooser goes on.
TEST_F(ChooserTest, AFileThatCannotBeReadShowsAnEmptyDescription) {
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"removed", [] { std::filesystem::remove("N002.dik"); }},
        {"now a directory", [] { std::filesystem::remove("N002.dik"); std::filesystem::create_directory("N002.dik"); }},
        {"now a FIFO", [] { std::filesystem::remove("N002.dik"); mkfifo("N002.dik", 0644); }},
        {"mode 000", [] { chmod("N002.dik", 0); }},
    };
    for (const auto& [what, change] : changes) {
        SCOPED_TRACE(what);
        TempDirectory fresh;
        con.cells = {};  // what the last case left around the boxes
        makeDictionaries(3);
        keys.hooks[1] = change;
        playKeys("{down}");
        EXPECT_EQ(run(), kScriptExhausted);
        // Root reads a file of mode 000 all the same.
        const bool unreadable = std::string_view(what) != "mode 000" || geteuid() != 0;
        expectList(con, {nameOf(1), nameOf(2), nameOf(3)}, 2, 2, 3, unreadable ? "" : descriptionOf(2));
        // The chooser goes on: Up wraps to the last name, Enter chooses it.
        playKeys("{up}{enter}");
        EXPECT_EQ(run(), kReturned);
        ASSERT_TRUE(chosen.has_value());
        EXPECT_EQ(chosen->name, "N003");
    }
}

}  // namespace
}  // namespace zapamix
