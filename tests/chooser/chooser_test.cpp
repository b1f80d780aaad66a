#include "chooser/chooser.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "console/keys.h"
#include "support/scripted_backend.h"
#include "support/temp_directory.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

using testing::bgAt;
using testing::exitCodeOf;
using testing::fgAt;
using testing::fileBytes;
using testing::HookedBackend;
using testing::kScriptExhausted;
using testing::ScriptedBackend;
using testing::TempDirectory;
using testing::textAt;
using testing::writeFileBytes;

constexpr int kReturned = -1;  // exitCodeOf when the chooser came back by itself

std::string nameOf(int i) {
    const std::string digits = std::to_string(i);
    return "N" + std::string(3 - std::min<std::size_t>(3, digits.size()), '0') + digits;
}

// Keys by letter: d Down, u Up, n PgDn, p PgUp, x Del, l Left, r Right,
// f F1, e Enter, s Esc; any other letter is typed as it is.
void scriptKeys(ScriptedBackend& keys, std::string_view letters) {
    for (char c : letters) {
        switch (c) {
            case 'd': keys.extended(scan::down); break;
            case 'u': keys.extended(scan::up); break;
            case 'n': keys.extended(scan::pageDown); break;
            case 'p': keys.extended(scan::pageUp); break;
            case 'x': keys.extended(scan::del); break;
            case 'l': keys.extended(scan::left); break;
            case 'r': keys.extended(scan::right); break;
            case 'f': keys.extended(scan::f1); break;
            case 'e': keys.press(key::enter); break;
            case 's': keys.press(key::esc); break;
            default: keys.press(static_cast<std::uint8_t>(c)); break;
        }
    }
}

std::string descriptionOf(int i) { return "Opis " + nameOf(i); }

std::string repeated(std::string_view text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

// The name at column 31 of a row, without the blanks behind it.
std::string nameAt(const Console& con, int y) {
    std::string text = textAt(con, 31, y, 19);
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// The list shows the names numbered `shown` with the bar on barRow, and the
// indicator and description of name `selected`.
void expectList(const Console& con, const std::vector<int>& shown, int barRow, int selected, int count) {
    for (int r = 1; r <= 14; ++r) {
        const int y = r + 3;
        const int n = r <= static_cast<int>(shown.size()) ? shown[static_cast<std::size_t>(r - 1)] : 0;
        EXPECT_EQ(nameAt(con, y), n ? nameOf(n) : "") << "row " << y;
        EXPECT_EQ(textAt(con, 30, y, 1), " ") << "row " << y;
        const bool bar = r == barRow;
        EXPECT_EQ(bgAt(con, 30, y), bar ? 1 : 7) << "row " << y;
        EXPECT_EQ(bgAt(con, 51, y), bar ? 1 : 7) << "row " << y;
        if (n) {
            EXPECT_EQ(fgAt(con, 31, y), bar ? 15 : 0) << "row " << y;
        }
    }
    const std::string indicator = "[" + std::to_string(selected) + "/" + std::to_string(count) + "]";
    const auto len = static_cast<int>(indicator.size());
    EXPECT_EQ(textAt(con, 29, 18, 24), "╚" + repeated("═", 22 - len) + indicator + "╝");
    EXPECT_EQ(fgAt(con, 51, 18), 4);
    EXPECT_EQ(bgAt(con, 51, 18), 7);
    EXPECT_EQ(textAt(con, 20, 22, 41), descriptionOf(selected) + std::string(41 - 9, ' '));
    EXPECT_EQ(fgAt(con, 20, 22), 1);
    EXPECT_EQ(bgAt(con, 60, 22), 7);
}

struct ChooserTest : ::testing::Test {
    TempDirectory dir;
    HookedBackend keys;
    Console con{keys};
    std::string name = "PRZED";
    std::uint8_t cancelled = 9;

    void makeDictionaries(int n) {
        for (int i = 1; i <= n; ++i) writeFileBytes(nameOf(i) + ".dik", descriptionOf(i) + "\r\n");
    }
    void script(std::string_view letters) { scriptKeys(keys, letters); }
    int run() {
        return exitCodeOf([&] { chooseDictionary(con, name, cancelled); });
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
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(textAt(con, 29, 3, 24), "╔═══════ Lista ════════╗");
    EXPECT_EQ(fgAt(con, 29, 3), 4);
    EXPECT_EQ(textAt(con, 29, 18, 13), "╚════════════");
    EXPECT_EQ(textAt(con, 53, 10, 2), "▒▒");  // the list box's shadow
    EXPECT_EQ(textAt(con, 18, 21, 46), "╔═══════════════════ Opis ═══════════════════╗");
    EXPECT_EQ(fgAt(con, 18, 21), 8);
    EXPECT_EQ(bgAt(con, 18, 21), 7);
    expectList(con, range(1, 14), 1, 1, 20);
    EXPECT_EQ(textAt(con, 2, 25, 23), "Pg_Up, Pg_Down: Przewiń");
}

TEST_F(ChooserTest, EnterGivesTheHighlightedNameAndClosesBothBoxes) {
    makeDictionaries(20);
    script("dde");
    EXPECT_EQ(run(), kReturned);
    EXPECT_EQ(cancelled, 0);
    EXPECT_EQ(name, "N003");
    for (auto [x, y] : {std::pair{31, 4}, {53, 19}, {54, 19}, {20, 22}, {64, 24}, {65, 24}}) {
        EXPECT_EQ(textAt(con, x, y, 1), "▒") << x << "," << y;
        EXPECT_EQ(fgAt(con, x, y), 1) << x << "," << y;
        EXPECT_EQ(bgAt(con, x, y), 7) << x << "," << y;
    }
    EXPECT_EQ(textAt(con, 2, 25, 23), "Wybierz którąś z opcji.");
}

TEST_F(ChooserTest, EscAfterMovingCancelsAndLeavesTheNameAlone) {
    makeDictionaries(30);
    script("dnnupqs");
    EXPECT_EQ(run(), kReturned);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(name, "PRZED");
    EXPECT_EQ(textAt(con, 31, 4, 1), "▒");
    EXPECT_EQ(textAt(con, 2, 25, 23), "Wybierz którąś z opcji.");
}

struct Move {
    int count;
    const char* keys;
    int top, selected, barRow;
};

TEST_F(ChooserTest, LineAndPageMovesWrapAndScrollByTheirRules) {
    const Move moves[] = {
        {1, "dunp", 1, 1, 1},
        {5, "u", 1, 5, 5},
        {5, "n", 1, 5, 5},
        {5, "np", 1, 1, 1},
        {14, "ddddddddddddd", 1, 14, 14},
        {14, "dddddddddddddd", 1, 1, 1},
        {14, "u", 1, 14, 14},
        {14, "n", 1, 14, 14},
        {14, "dn", 1, 14, 14},
        {15, "dddddddddddddd", 2, 15, 14},
        {15, "ddddddddddddddp", 1, 1, 1},
        {15, "n", 2, 15, 14},
        {15, "nd", 1, 1, 1},
        {15, "u", 2, 15, 14},
        {15, "uuuuuuuuuuuuuu", 2, 2, 1},
        {15, "uuuuuuuuuuuuuuu", 1, 1, 1},
        {26, "n", 13, 26, 14},
        {26, "np", 1, 1, 1},
        {27, "n", 14, 14, 1},
        {27, "dnp", 1, 2, 2},
        {30, "ddn", 14, 16, 3},
        {30, "ddnn", 17, 30, 14},
        {30, "ddnnn", 17, 30, 14},
        {30, "ddnnp", 4, 17, 14},
        {30, "ddnnpp", 1, 1, 1},
        {30, "ddnp", 1, 3, 3},
        {30, "u", 17, 30, 14},
        {30, "ud", 1, 1, 1},
        {30, "uuuuuuuuuuuuuuu", 16, 16, 1},
        {30, "nnnnnnnpppppppp", 1, 1, 1},
        {250, "u", 237, 250, 14},
        {250, "ddddn", 14, 18, 5},
        {250, "ddddnp", 1, 5, 5},
    };
    for (const Move& m : moves) {
        SCOPED_TRACE(std::to_string(m.count) + " names, keys " + m.keys);
        TempDirectory fresh;
        HookedBackend moveKeys;
        Console moveCon{moveKeys};
        makeDictionaries(m.count);
        scriptKeys(moveKeys, m.keys);
        EXPECT_EQ(exitCodeOf([&] { chooseDictionary(moveCon, name, cancelled); }), kScriptExhausted);
        expectList(moveCon, range(m.top, std::min(m.top + 13, m.count)), m.barRow, m.selected, m.count);
    }
}

TEST_F(ChooserTest, ControlBytesInADescriptionShowAsGlyphs) {
    // A lone LF is text in a dictionary file, not a line end.
    writeFileBytes("A.dik", std::string("AB\x08\x08XY\nZ\x07!\r\n"));
    std::string shown;
    keys.hooks[1] = [&] { shown = textAt(con, 20, 22, 12); };
    script("s");
    run();
    EXPECT_EQ(shown, "AB◘◘XY◙Z•!  ");
}

TEST_F(ChooserTest, NamesAreInByteOrderWhateverTheDirectoryOrder) {
    for (const char* file : {"B.dik", "ĄB.dik", "ABC.dik", "Z.dik", "AB.dik"}) writeFileBytes(file, "x\r\n");
    EXPECT_EQ(run(), kScriptExhausted);
    const char* expected[] = {"AB", "ABC", "B", "Z", "ĄB"};
    for (int r = 0; r < 5; ++r) EXPECT_EQ(nameAt(con, 4 + r), expected[r]);
}

// Files copied in whose names differ only in case show as one row, with the
// description of the file that choosing and deleting use.
TEST_F(ChooserTest, NamesThatDifferOnlyInCaseAreOneRow) {
    for (const char* file : {"abc.DIK", "ABC.dik", "Abc.Dik", "B.dik"}) writeFileBytes(file, std::string(file) + "\r\n");
    DictionaryFile chosen;
    script("e");
    EXPECT_EQ(exitCodeOf([&] { chooseDictionary(con, name, cancelled, chosen); }), kReturned);
    EXPECT_EQ(name, "ABC");
    EXPECT_EQ(chosen.hostName, "ABC.dik");
    EXPECT_EQ(run(), kScriptExhausted);
    EXPECT_EQ(nameAt(con, 4), "ABC");
    EXPECT_EQ(nameAt(con, 5), "B");
    EXPECT_EQ(nameAt(con, 6), "");
    EXPECT_EQ(textAt(con, 47, 18, 5), "[1/2]");
    EXPECT_EQ(textAt(con, 20, 22, 8), "ABC.dik ");
    script("xle");
    EXPECT_EQ(run(), kScriptExhausted);
    EXPECT_EQ(fileBytes("ABC.dik"), "<missing>");
    EXPECT_EQ(fileBytes("abc.DIK"), "abc.DIK\r\n");
    EXPECT_EQ(fileBytes("Abc.Dik"), "Abc.Dik\r\n");
}

TEST_F(ChooserTest, WithoutDictionariesTheBoxWaitsForOneKeyAndCancels) {
    EXPECT_EQ(run(), kScriptExhausted);
    EXPECT_EQ(textAt(con, 33, 9, 16), " Brak słowników ");
    EXPECT_EQ(textAt(con, 23, 12, 35), "Nie zdefiniowano żadnych słowników.");
    EXPECT_EQ(fgAt(con, 23, 12), 4);
    EXPECT_EQ(bgAt(con, 23, 12), 7);
    EXPECT_EQ(textAt(con, 2, 25, 24), "Naciśnij dowolny kawisz.");
    EXPECT_EQ(bgAt(con, 2, 1), 6);  // the plain menu bar
    EXPECT_EQ(bgAt(con, 19, 1), 6);

    // An arrow is one key: its scan code is not left for whoever reads next.
    script("d");
    EXPECT_EQ(run(), kReturned);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(name, "PRZED");
    EXPECT_FALSE(con.pendingScanCode.has_value());
    EXPECT_EQ(textAt(con, 23, 12, 1), "▒");
    EXPECT_EQ(textAt(con, 61, 16, 2), "▒▒");
    EXPECT_EQ(textAt(con, 2, 25, 23), "Wybierz którąś z opcji.");
}

TEST_F(ChooserTest, MoreThan250DictionariesShowTheTooManyBox) {
    makeDictionaries(251);
    EXPECT_EQ(run(), kScriptExhausted);
    EXPECT_EQ(textAt(con, 21, 11, 38), "Maksymalna liczba słowników wynosi 250");
    EXPECT_EQ(textAt(con, 22, 13, 36), "Wiecej informacji menu: Pomoc>Bugs'y");
    EXPECT_EQ(fgAt(con, 22, 13), 4);
    EXPECT_EQ(textAt(con, 2, 25, 24), "Naciśnij dowolny kawisz.");
    script("e");
    EXPECT_EQ(run(), kReturned);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(textAt(con, 21, 11, 1), "▒");
    EXPECT_EQ(textAt(con, 2, 25, 23), "Wybierz którąś z opcji.");
}

TEST_F(ChooserTest, DelAsksWithTheNameAndRepairsTheShadowedFrame) {
    makeDictionaries(20);
    script("ddx");
    EXPECT_EQ(run(), kScriptExhausted);  // waiting in the buttons
    EXPECT_EQ(textAt(con, 37, 10, 8), " Uwaga! ");
    EXPECT_EQ(fgAt(con, 37, 10), 15);
    EXPECT_EQ(bgAt(con, 37, 10), 4);
    EXPECT_EQ(textAt(con, 23, 12, 34), "Czy napewno chcesz usunąć slownik:");
    EXPECT_EQ(fgAt(con, 23, 12), 7);
    EXPECT_EQ(bgAt(con, 23, 12), 4);
    EXPECT_EQ(textAt(con, 38, 13, 4), "N003");
    EXPECT_EQ(fgAt(con, 38, 13), 14);
    EXPECT_EQ(bgAt(con, 38, 13), 4);
    EXPECT_EQ(textAt(con, 44, 15, 8), " Anuluj ");
    EXPECT_EQ(bgAt(con, 44, 15), 1);
    EXPECT_EQ(textAt(con, 30, 15, 6), " Usuń ");
    EXPECT_EQ(bgAt(con, 30, 15), 4);
    EXPECT_EQ(fgAt(con, 30, 15), 15);
    // The bottom line drawn again in the shadow's colours, the indicator over
    // it; the drawn line is one column longer than the frame.
    EXPECT_EQ(textAt(con, 29, 18, 25), "╚════════════════[3/20]═╝");
    for (int x : {29, 40, 51, 53}) {
        EXPECT_EQ(fgAt(con, x, 18), 8) << x;
        EXPECT_EQ(bgAt(con, x, 18), 0) << x;
    }
    EXPECT_EQ(textAt(con, 2, 25, 19), "<-, ->: Wybór opcji");
}

TEST_F(ChooserTest, AnulujOrEscInTheQuestionKeepEverything) {
    for (const char* answer : {"ddxe", "ddxs", "ddxlrs"}) {
        SCOPED_TRACE(answer);
        TempDirectory fresh;
        HookedBackend runKeys;
        Console runCon{runKeys};
        makeDictionaries(20);
        scriptKeys(runKeys, answer);
        EXPECT_EQ(exitCodeOf([&] { chooseDictionary(runCon, name, cancelled); }), kScriptExhausted);
        EXPECT_EQ(fileBytes("N003.dik"), "Opis N003\r\n");
        expectList(runCon, range(1, 14), 3, 3, 20);
        // The warning box is gone and the list box stands again with its shadow.
        EXPECT_EQ(textAt(runCon, 20, 12, 9), "▒▒▒▒▒▒▒▒▒");
        EXPECT_EQ(bgAt(runCon, 20, 12), 7);
        EXPECT_EQ(textAt(runCon, 29, 12, 1), "║");
        EXPECT_EQ(textAt(runCon, 52, 12, 1), "║");
        EXPECT_EQ(textAt(runCon, 53, 18, 2), "▒▒");
        EXPECT_EQ(bgAt(runCon, 53, 18), 0);
        EXPECT_EQ(textAt(runCon, 55, 14, 8), "▒▒▒▒▒▒▒▒");
        EXPECT_EQ(bgAt(runCon, 55, 14), 7);
        EXPECT_EQ(textAt(runCon, 2, 25, 23), "Pg_Up, Pg_Down: Przewiń");
    }
}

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
        {"last of 20", 20, "u", 20, range(6, 19), 14, 19},
        {"middle of the first page", 20, "dd", 3, withoutThree, 3, 4},
        {"first of the first page", 20, "", 1, range(2, 15), 1, 2},
        {"page ends with the last name", 20, "uuuu", 17, withoutSeventeen, 11, 16},
        {"last of 5", 5, "u", 5, range(1, 4), 4, 4},
        {"middle of 5", 5, "d", 2, {1, 3, 4, 5}, 2, 3},
        {"last of 15", 15, "u", 15, range(1, 14), 14, 14},
        {"scrolled page not at the end", 30, "ddn", 16, {14, 15, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28}, 3,
         17},
    };
    for (const Deletion& d : deletions) {
        SCOPED_TRACE(d.what);
        TempDirectory fresh;
        HookedBackend runKeys;
        Console runCon{runKeys};
        makeDictionaries(d.count);
        scriptKeys(runKeys, std::string(d.keys) + "xle");
        EXPECT_EQ(exitCodeOf([&] { chooseDictionary(runCon, name, cancelled); }), kScriptExhausted);
        EXPECT_EQ(fileBytes(nameOf(d.deleted) + ".dik"), "<missing>");
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator("."), std::filesystem::directory_iterator{}), d.count - 1);
        // The indicator counts positions, not the numbers in the names.
        const int position = d.selected - (d.selected > d.deleted ? 1 : 0);
        const std::string indicator = "[" + std::to_string(position) + "/" + std::to_string(d.count - 1) + "]";
        const auto len = static_cast<int>(indicator.size());
        EXPECT_EQ(textAt(runCon, 52 - len, 18, len), indicator);
        for (int r = 1; r <= 14; ++r) {
            const int n = r <= static_cast<int>(d.shown.size()) ? d.shown[static_cast<std::size_t>(r - 1)] : 0;
            EXPECT_EQ(nameAt(runCon, r + 3), n ? nameOf(n) : "") << "row " << r + 3;
            EXPECT_EQ(bgAt(runCon, 30, r + 3), r == d.barRow ? 1 : 7) << "row " << r + 3;
        }
        EXPECT_EQ(textAt(runCon, 20, 22, 9), descriptionOf(d.selected));
        EXPECT_EQ(fgAt(runCon, 51, 18), 4);
    }
}

TEST_F(ChooserTest, DeletingTheOnlyNameCancelsAndTheNextCallFindsNone) {
    makeDictionaries(1);
    script("dunpxle");
    EXPECT_EQ(run(), kReturned);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(name, "PRZED");
    EXPECT_EQ(fileBytes("N001.dik"), "<missing>");
    // Nothing of the warning box or the list stays behind.
    for (auto [x, y] : {std::pair{20, 12}, {62, 18}, {31, 4}, {53, 19}, {20, 22}})
        EXPECT_EQ(textAt(con, x, y, 1), "▒") << x << "," << y;
    EXPECT_EQ(textAt(con, 2, 25, 23), "Wybierz którąś z opcji.");

    EXPECT_EQ(run(), kScriptExhausted);
    EXPECT_EQ(textAt(con, 23, 12, 35), "Nie zdefiniowano żadnych słowników.");
}

TEST_F(ChooserTest, AFailedDeletionStillTakesTheNameOutSilently) {
    makeDictionaries(3);
    script("dxle");
    // The file goes away behind the chooser's back just before Del.
    keys.hooks[3] = [] { std::filesystem::remove("N002.dik"); };
    EXPECT_EQ(run(), kScriptExhausted);
    EXPECT_EQ(nameAt(con, 4), "N001");
    EXPECT_EQ(nameAt(con, 5), "N003");
    EXPECT_EQ(nameAt(con, 6), "");
    EXPECT_EQ(bgAt(con, 30, 5), 1);
    EXPECT_EQ(textAt(con, 46, 18, 6), "═[2/2]");
    EXPECT_EQ(textAt(con, 20, 22, 10), "Opis N003 ");
    script("de");
    EXPECT_EQ(run(), kReturned);
    EXPECT_EQ(name, "N003");
}

TEST_F(ChooserTest, EveryExtendedKeyRereadsTheDescriptionOtherKeysDoNot) {
    makeDictionaries(3);
    std::string beforeF1;
    script("qf");  // a plain letter, then F1
    keys.hooks[2] = [] { writeFileBytes("N001.dik", "Nowy opis\r\n"); };
    keys.hooks[1] = [&] { beforeF1 = textAt(con, 20, 22, 10); };
    EXPECT_EQ(run(), kScriptExhausted);
    EXPECT_EQ(beforeF1, "Opis N001 ");
    EXPECT_EQ(textAt(con, 20, 22, 10), "Nowy opis ");
    EXPECT_EQ(textAt(con, 47, 18, 5), "[1/3]");
    EXPECT_EQ(bgAt(con, 30, 4), 1);
}

TEST_F(ChooserTest, ALongDescriptionIsClippedToTheBar) {
    const std::string longText = repeated("0123456789", 6);
    writeFileBytes("DLUGI.dik", longText + "\r\n");
    writeFileBytes("KROTKI.dik", std::string("kr\xA2tki\r\n"));
    for (const char* moves : {"", "dd"}) {  // on opening, and drawn again over a short one
        SCOPED_TRACE(moves);
        script(moves);
        EXPECT_EQ(run(), kScriptExhausted);
        EXPECT_EQ(textAt(con, 18, 22, 46), "║ " + longText.substr(0, 41) + "  ║");
        EXPECT_EQ(fgAt(con, 60, 22), 1);
        EXPECT_EQ(textAt(con, 18, 21, 1), "╔");
        EXPECT_EQ(textAt(con, 18, 23, 1), "╚");
    }
    script("d");
    EXPECT_EQ(run(), kScriptExhausted);
    EXPECT_EQ(textAt(con, 20, 22, 41), "krótki" + std::string(35, ' '));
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
        makeDictionaries(3);
        keys.hooks[1] = change;
        script("d");
        EXPECT_EQ(run(), kScriptExhausted);
        // Root reads a file of mode 000 all the same.
        const bool unreadable = std::string_view(what) != "mode 000" || geteuid() != 0;
        EXPECT_EQ(textAt(con, 20, 22, 41), unreadable ? std::string(41, ' ') : descriptionOf(2) + std::string(32, ' '));
        EXPECT_EQ(textAt(con, 47, 18, 5), "[2/3]");
        EXPECT_EQ(bgAt(con, 30, 5), 1);
        // The chooser goes on: Up wraps to the last name, Enter chooses it.
        script("ue");
        EXPECT_EQ(run(), kReturned);
        EXPECT_EQ(name, "N003");
    }
}

}  // namespace
}  // namespace zapamix
