#include "editor/editor.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/dictionary_file.h"
#include "editor/entries.h"
#include "program/file_handles.h"
#include "screen/draw.h"
#include "screen/status_line.h"
#include "shell/globals.h"
#include "shell/main_loop.h"
#include "support/dik_bytes.h"
#include "support/failing_saves.h"
#include "support/key_script.h"
#include "support/scripted_backend.h"
#include "support/temp_directory.h"
#include "support/utf8_text.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

namespace fs = std::filesystem;
using testing::bgAt;
using testing::boxColours;
using testing::boxText;
using testing::DikEntry;
using testing::dikBytes;
using testing::dictionaryFileOf;
using testing::directoryEntries;
using testing::exitCodeOf;
using testing::failReplacementSteps;
using testing::StepFault;
using testing::fgAt;
using testing::fileBytes;
using testing::kReturned;
using testing::kScriptExhausted;
using testing::padded;
using testing::redQuestionBackgrounds;
using testing::play;
using testing::rowText;
using testing::screenDump;
using testing::textAt;
using testing::writeFileBytes;

// Word and meaning 1 are both filled, so PgDn can pass these entries and a save keeps them. The
// number stands in the texts, so the field on the screen tells which entry is shown: numbered(12)
// ends with w12 and m12.
std::vector<DikEntry> numbered(int n) {
    std::vector<DikEntry> entries;
    for (int i = 1; i <= n; ++i) entries.push_back({"w" + std::to_string(i), "m" + std::to_string(i), "", ""});
    return entries;
}

// A box as the screen shows it: boxText and boxColours of its rectangle,
// the foreground and then the background.
struct ShownBox {
    // Screen columns and rows counted from 1, both corners included. A rectangle can take in the
    // shadow, two columns to the right and one row below: a box in columns 19 to 60 and rows 11 to
    // 18 is then given as 19,11 to 62,19.
    int x1, y1, x2, y2;
    // One character per cell and a newline after each row, the last one included. An expected text
    // without that final newline does not match.
    std::string text;
    // One hexadecimal digit per cell in the sixteen text mode colours, such as 1 blue, 4 red, 7
    // light grey, 8 dark grey, E yellow and F white. The rows end in newlines as in text.
    std::string colours;
    std::string backgrounds;
};

struct EditorTest : ::testing::Test {
    // The tests use bare names such as slowa.dik, so they count on this directory being the
    // current one as long as the fixture lives. As the first member it is set up first and goes
    // away last.
    testing::TempDirectory dir;
    testing::HookedBackend keys;
    // Built from keys, so it must stay declared after it: members are initialised in the order of
    // their declaration.
    Console con{keys};

    EditorTest() {
        fillDesktop(con);
        showHint(con, Hint::chooseAnOption);
    }
    int run(std::string_view script) {
        play(keys, script);
        return runScript();
    }
    // Runs fn once every key played so far has been handled.
    void then(std::function<void()> fn) { pending.emplace_back(keys.keysLeft(), std::move(fn)); }
    // Plays script, then checks that box stands on the screen before the
    // next key is read.
    void expectBoxAfter(std::string_view script, ShownBox box) {
        play(keys, script);
        then([this, box] {
            EXPECT_EQ(boxText(con, box.x1, box.y1, box.x2, box.y2), box.text) << screenDump(con);
            EXPECT_EQ(boxColours(con, box.x1, box.y1, box.x2, box.y2), box.colours);
            EXPECT_EQ(boxColours(con, box.x1, box.y1, box.x2, box.y2, true), box.backgrounds);
        });
    }
    // Runs body with the checks of then() on the way; each must have run.
    int runScript(const std::function<void()>& body) {
        for (auto& [played, fn] : pending) {
            std::function<void()>& hook = keys.hooks[keys.keysLeft() - played];
            hook = hook ? [first = std::move(hook), next = std::move(fn)] {
                first();
                next();
            } : std::move(fn);
        }
        pending.clear();
        const int code = exitCodeOf(body);
        EXPECT_TRUE(keys.hooks.empty()) << "the program ended before a check's keys were played";
        keys.hooks.clear();
        return code;
    }
    int runScript() {
        return runScript([&] { editDictionary(con, dictionaryFileOf("slowa")); });
    }
    std::vector<std::pair<std::size_t, std::function<void()>>> pending;
    // A second copy of the editor on the same dictionary, from opening to
    // leaving, with its own screen and keys.
    void anotherCopy(std::string_view script) {
        testing::ScriptedBackend otherKeys;
        Console other{otherKeys};
        play(otherKeys, script);
        EXPECT_EQ(exitCodeOf([&] { editDictionary(other, dictionaryFileOf("slowa")); }), kReturned);
    }
    std::string border() const { return textAt(con, 10, 21, 61); }
    std::string field(int y) const { return textAt(con, 30, y, 31); }
    std::string hint() const { return textAt(con, 2, 25, 28); }
    std::string title() const { return textAt(con, 10, 8, 61); }
    std::string cursor() const {
        return std::to_string(keys.lastCursorX()) + "," + std::to_string(keys.lastCursorY());
    }
};

// A text padded to the 31 cells of a field.
std::string inField(std::string_view text) { return padded(text, 31); }

// Row 21 from corner to corner: the marker from column 13, the indicator
// ending at column 67.
std::string bottomBorder(std::string_view indicator, bool modified = false) {
    // The parts add up to the 61 cells of columns 10 to 70: 3 for the corner, 11 for the marker or
    // plain line, 44 for filling and indicator together, 3 for the end. For [1/2] the filling is
    // 44 - 5 = 39 cells, so the indicator stands in columns 63 to 67.
    std::string line = "╚══";
    line += modified ? "[zmieniony]" : "═══════════";
    // The indicator must be plain ASCII of at most 44 characters: size() counts bytes, not cells,
    // and a longer one would make the unsigned difference wrap around to a huge count.
    for (std::size_t i = 0; i < 44 - indicator.size(); ++i) line += "═";
    return line + std::string(indicator) + "══╝";
}

// The hint shown while a field is being edited, cut to the 28 cells that hint() reads. Tests use
// it to see that a box, a menu or a successful save has given the line back to the field.
constexpr std::string_view kHint21 = "Pg_Up,Pg_Down: Między słówka";
// The dictionary most tests start from. It has a letter outside ASCII in the description, texts of
// different lengths so that cursor columns tell them apart, a filled and an empty meaning 2, and
// two entries, so that damage to the neighbour of an edited entry shows.
const std::string kEntries2 = dikBytes("Zwierzęta"_cp, {{"kot", "Katze", "cat", ""}, {"pies", "Hund", "", ""}});

// Pins down the layout that the other tests take for granted: the window in columns 10 to 70 and
// rows 8 to 21, with the fields at column 30.
TEST_F(EditorTest, OpensWithTheFirstEntryInItsWindow) {
    writeFileBytes("slowa.dik", kEntries2);
    EXPECT_EQ(run(""), kScriptExhausted);
    EXPECT_EQ(boxText(con, 10, 8, 70, 21),
              "╔══════════════════════ Edycja: slowa ══════════════════════╗\n"
              "║                                                           ║\n"
              "║                                                           ║\n"
              "║         Słówko:   kot                                     ║\n"
              "║                   ˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙          ║\n"
              "║                                                           ║\n"
              "║     Znaczenie1:   Katze                                   ║\n"
              "║                   ˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙          ║\n"
              "║     Znaczenie2:   cat                                     ║\n"
              "║                   ˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙          ║\n"
              "║     Znaczenie3:                                           ║\n"
              "║                   ˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙          ║\n"
              "║                                                           ║\n"
              "╚════════════════════════════════════════════════════[1/2]══╝\n")
        << screenDump(con);
    // Frame red, labels and texts black, dots dark grey, the shadow beside.
    EXPECT_EQ(boxColours(con, 10, 11, 72, 12),
              "4888888888000000088800000000000000000000000000000008888888884" "88\n"
              "488888888888888888888888888888888888888888888888888888888888488\n");
    EXPECT_EQ(fgAt(con, 13, 21), 4);
    EXPECT_EQ(fgAt(con, 63, 21), 4);
    // Reads one column more on either side than window and shadow take. In row 22 the zeros begin
    // only at the fourth cell, column 12, and end at column 72, so the shadow is shown to be
    // shifted by two columns and one row.
    EXPECT_EQ(boxColours(con, 9, 21, 73, 22, true),
              "77777777777777777777777777777777777777777777777777777777777777007\n"
              "77700000000000000000000000000000000000000000000000000000000000007\n");
    EXPECT_EQ(rowText(con, 1), " F1: Słownik      F2: Słówko                                       Esc: Wyjście ");
    EXPECT_EQ(boxColours(con, 1, 1, 80, 1, true), std::string(80, '6') + "\n");
    EXPECT_EQ(hint(), kHint21);
    EXPECT_EQ(cursor(), "33,11");  // after the word
}

// PgDn and Enter only move about, so Esc must not ask; the result kReturned proves that, since a
// question would have waited for a key that the script does not have.
TEST_F(EditorTest, EscWithoutChangesLeavesAtOnceAndRepaintsTheDesktop) {
    writeFileBytes("slowa.dik", kEntries2);
    EXPECT_EQ(run("{pgdn}{enter}{esc}"), kReturned);
    // The desktop pattern over the window and its shadow.
    std::string desktop;
    // Sixteen rows of 63 cells: columns 10 to 72 take in the shadow at the right, row 22 the
    // shadow below, and row 7 is the row above the window. A repaint of the window alone would
    // leave the shadow standing.
    for (int y = 7; y <= 22; ++y) {
        for (int x = 10; x <= 72; ++x) desktop += "▒";
        desktop += "\n";
    }
    EXPECT_EQ(boxText(con, 10, 7, 72, 22), desktop) << screenDump(con);
    EXPECT_EQ(boxColours(con, 10, 7, 72, 22, true), [] {
        std::string rows;
        for (int y = 7; y <= 22; ++y) rows += std::string(63, '7') + "\n";
        return rows;
    }());
    EXPECT_EQ(rowText(con, 1), " F1: Słowniki     F2: Nauka     F3: Pomoc                          Esc: Wyjście ");
    EXPECT_EQ(hint(), "Wybierz którąś z opcji.     ");
    EXPECT_EQ(con.window.x1, 80);
    EXPECT_EQ(con.window.y1, 25);
    EXPECT_EQ(con.cursorX, 1);
    EXPECT_EQ(fileBytes("slowa.dik"), kEntries2);
}

// Runs both a file of no bytes at all and one with just a description line. The added entry must
// neither set the marker nor cause a question, and leaving must not write it to the file.
TEST_F(EditorTest, AFileWithoutEntriesOpensWithOneEmptyEntryThatIsNoChange) {
    for (std::string bytes : {"", "Opis\r\n"}) {
        writeFileBytes("slowa.dik", bytes);
        EXPECT_EQ(run(""), kScriptExhausted);
        EXPECT_EQ(border(), bottomBorder("[1/1]"));
        for (int y : {11, 14, 16, 18}) EXPECT_EQ(field(y), inField(""));
        EXPECT_EQ(run("{esc}"), kReturned);
        // The plain hint of the main screen. Leaving through the question would have shown that
        // changes were saved or dropped.
        EXPECT_EQ(hint(), "Wybierz którąś z opcji.     ");
        EXPECT_EQ(fileBytes("slowa.dik"), bytes);
    }
}

// Home puts the cursor before the k, so x is inserted in front. After that the cursor stands
// behind the text, at 30 + 4 = 34, and the y that follows lands at the end instead of behind the
// x.
TEST_F(EditorTest, TheFirstTypedCharacterShowsTheMarkerAndPutsTheCursorAtTheEnd) {
    writeFileBytes("slowa.dik", kEntries2);
    play(keys, "{home}x");
    then([&] {
        EXPECT_EQ(border(), bottomBorder("[1/2]", true));
        EXPECT_EQ(fgAt(con, 13, 21), 4);
        EXPECT_EQ(bgAt(con, 23, 21), 7);
        EXPECT_EQ(field(11), inField("xkot"));
        EXPECT_EQ(cursor(), "34,11");
    });
    EXPECT_EQ(run("y"), kScriptExhausted);
    EXPECT_EQ(field(11), inField("xkoty"));  // typing goes on in the same field
}

TEST_F(EditorTest, EnterAndTabCycleTheFourFieldsAndCtrlSSavesWhatWasTyped) {
    writeFileBytes("slowa.dik", kEntries2);
    // Follows one full cycle: a goes to the word, b, c and d to meanings 1 to 3, and the fourth
    // step comes back to the word, where e is put behind kota. Hence kotae, and the cursor at 30 +
    // 5 = 35.
    EXPECT_EQ(run("a{enter}b{tab}c{enter}d{enter}e{^S}"), kScriptExhausted);
    EXPECT_EQ(fileBytes("slowa.dik"),
              dikBytes("Zwierzęta"_cp, {{"kotae", "Katzeb", "catc", "d"}, {"pies", "Hund", "", ""}}));
    EXPECT_EQ(border(), bottomBorder("[1/2]"));  // the save took the marker away
    EXPECT_EQ(hint(), kHint21);
    EXPECT_EQ(cursor(), "35,11");
}

TEST_F(EditorTest, TextTypedBeforeAnyKeyThatEndsTheFieldStaysInTheEntry) {
    // Here then is a string of keys and hides the method of that name. Each one ends the field in
    // another way and comes back to the same entry, so a text that was kept only in the field and
    // not put into the entry would be missing from the saved file.
    for (std::string_view then : {"{pgdn}{pgup}", "{pgup}", "{f1}{esc}", "{f2}{esc}", "{^F}{esc}", "{^D}{esc}",
                                  "{^A}{esc}", "{enter}"}) {
        writeFileBytes("slowa.dik", kEntries2);
        run("x" + std::string(then) + "{^S}");
        EXPECT_EQ(fileBytes("slowa.dik"), dikBytes("Zwierzęta"_cp, {{"kotx", "Katze", "cat", ""}, {"pies", "Hund", "", ""}}))
            << then;
    }
    writeFileBytes("slowa.dik", kEntries2);
    // The leave box opens with " Anuluj " chosen, the last of its three buttons, so one step to
    // the left reaches " Zapisz " and two reach " Odrzuć ".
    EXPECT_EQ(run("x{esc}{left}{enter}"), kReturned);  // " Zapisz " in the leave box
    EXPECT_EQ(fileBytes("slowa.dik"), dikBytes("Zwierzęta"_cp, {{"kotx", "Katze", "cat", ""}, {"pies", "Hund", "", ""}}));
}

// One way of moving between entries: the keys start in the word field of entry 1, and the other
// members tell which entry and which field they must end in.
struct MoveCase {
    const char* what;
    std::string file;
    std::string keys;
    std::string indicator;
    std::string word;
    std::string cursor;
};

// A move lands in the word field (row 11) whatever field it began in, while a refused move leaves
// the cursor in its field. PgDn is refused when the word or meaning 1 is missing and on entry 100:
// without a meaning 1 the cursor stays at 30,14. In the last case the second PgDn is refused, too,
// on the new empty entry 100.
TEST_F(EditorTest, PgUpAndPgDnMoveBetweenEntriesAndPgDnAddsOneAtTheEnd) {
    const std::string noMeaning = dikBytes("", {{"kot", "", "cat", ""}, {"pies", "Hund", "", ""}});
    const std::vector<MoveCase> cases = {
        {"PgDn to the next entry", kEntries2, "{pgdn}", "[2/2]", "pies", "34,11"},
        {"from meaning 2 to the word field", kEntries2, "{enter}{enter}{pgdn}", "[2/2]", "pies", "34,11"},
        {"PgDn without meaning 1", noMeaning, "{enter}{pgdn}", "[1/2]", "kot", "30,14"},
        {"PgDn without a word", dikBytes("", {{"", "Katze", "", ""}}), "{pgdn}", "[1/1]", "", "30,11"},
        {"a new entry after the last", kEntries2, "{pgdn}{pgdn}", "[3/3]", "", "30,11"},
        {"back from the new one keeps it", kEntries2, "{pgdn}{pgdn}{pgup}", "[2/3]", "pies", "34,11"},
        {"PgUp on entry 1", kEntries2, "{enter}{pgup}", "[1/2]", "kot", "35,14"},
        {"PgDn on entry 100", dikBytes("", numbered(100)), "{^F}100{enter}{pgdn}", "[100/100]", "w100", "34,11"},
        {"PgDn on entry 99 of 99 makes 100", dikBytes("", numbered(99)), "{^F}99{enter}{pgdn}{pgdn}", "[100/100]", "",
         "30,11"},
    };
    for (const MoveCase& c : cases) {
        writeFileBytes("slowa.dik", c.file);
        EXPECT_EQ(run(c.keys), kScriptExhausted) << c.what;
        EXPECT_EQ(border(), bottomBorder(c.indicator)) << c.what;  // appending is no change
        EXPECT_EQ(field(11), inField(c.word)) << c.what;
        EXPECT_EQ(cursor(), c.cursor) << c.what;
    }
}

// [10/10] takes columns 61 to 67 and [9/10] only 62 to 67, so column 61 has to become part of the
// frame again when PgUp goes from entry 10 to entry 9.
TEST_F(EditorTest, AShorterIndicatorLeavesNoRestOnTheBorder) {
    writeFileBytes("slowa.dik", dikBytes("", numbered(10)));
    EXPECT_EQ(run("{^F}10{enter}"), kScriptExhausted);
    EXPECT_EQ(border(), bottomBorder("[10/10]"));
    EXPECT_EQ(run("{^F}10{enter}{pgup}"), kScriptExhausted);
    EXPECT_EQ(border(), bottomBorder("[9/10]"));
}

TEST_F(EditorTest, SavingLeavesOutIncompleteEntriesButTheEditorKeepsShowingThem) {
    writeFileBytes("slowa.dik", kEntries2);
    // Entry 3 gets a word but no meaning, and entry 1 loses its meaning 1, as Del at the start of
    // editing a field empties it. Either lack keeps an entry out of the file, so only pies is
    // written, while the indicator still counts three.
    EXPECT_EQ(run("{pgdn}{pgdn}sam{pgup}{pgup}{enter}{del}{^S}"), kScriptExhausted);
    EXPECT_EQ(fileBytes("slowa.dik"), dikBytes("Zwierzęta"_cp, {{"pies", "Hund", "", ""}}));
    EXPECT_EQ(border(), bottomBorder("[1/3]"));
    EXPECT_EQ(field(11), inField("kot"));
    // Opens the saved file anew, which now holds one entry. The first PgDn adds an empty entry,
    // which is no change, and the second is refused on it, so Esc leaves at once.
    EXPECT_EQ(run("{pgdn}{pgdn}{esc}"), kReturned);  // saved: nothing to ask
}

// An entry is four lines: the word and three meanings, each ended by CR and LF. The saved file
// therefore gains the line end after Katze and two empty lines for meanings 2 and 3, although
// nothing was typed.
TEST_F(EditorTest, CtrlSWithoutChangesRewritesTheFileInItsOwnForm) {
    writeFileBytes("slowa.dik", "opis\r\nkot\r\nKatze");  // ends inside the entry, no line end
    EXPECT_EQ(run("{^S}"), kScriptExhausted);
    EXPECT_EQ(fileBytes("slowa.dik"), "opis\r\nkot\r\nKatze\r\n\r\n\r\n");
    EXPECT_EQ(hint(), kHint21);
}

TEST_F(EditorTest, TheLeaveBoxAsksOnlyAfterAChange) {
    writeFileBytes("slowa.dik", kEntries2);
    // The rectangle takes in the shadow, and the three drawings show in turn characters,
    // foregrounds and backgrounds. In the backgrounds the red digits 4 mark the button that Enter
    // would take, here " Anuluj ".
    expectBoxAfter("{enter}x{esc}", {19, 11, 62, 19,
                                     "╔════════════════ Uwaga! ════════════════╗  \n"
                                     "║                                        ║▒▒\n"
                                     "║           Nie zapisano zmian.          ║▒▒\n"
                                     "║    Czy chcesz teraz zapisać zmiany?    ║▒▒\n"
                                     "║                                        ║▒▒\n"
                                     "║   Odrzuć        Zapisz        Anuluj   ║▒▒\n"
                                     "║                                        ║▒▒\n"
                                     "╚════════════════════════════════════════╝▒▒\n"
                                     "  ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n",
                                     "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF88\n"
                                     "F8888888888888888888888888888888888888888F88\n"
                                     "F8888888888877777777777777777778888888888F88\n"
                                     "F8888777777777777777777777777777777778888F88\n"
                                     "F8888888888888888888888888888888888888888F88\n"
                                     "F88FFFFFFFF888888FFFFFFFF888888FFFFFFFF88F88\n"
                                     "F8888888888888888888888888888888888888888F88\n"
                                     "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF88\n"
                                     "88888888888888888888888888888888888888888888\n",
                                     "11111111111111111111111111111111111111111177\n"
                                     "11111111111111111111111111111111111111111100\n"
                                     "11111111111111111111111111111111111111111100\n"
                                     "11111111111111111111111111111111111111111100\n"
                                     "11111111111111111111111111111111111111111100\n"
                                     "11111111111111111111111111111114444444411100\n"
                                     "11111111111111111111111111111111111111111100\n"
                                     "11111111111111111111111111111111111111111100\n"
                                     "77000000000000000000000000000000000000000000\n"});
    // Falls on the same key as the box check above and runs after it.
    then([&] {
        // "Esc: Wyjście" stands highlighted.
        EXPECT_EQ(boxColours(con, 67, 1, 80, 1, true), "67777777777776\n");
        EXPECT_EQ(fgAt(con, 68, 1), 1);
    });
    // Enter on " Anuluj " goes back to the editor, so the script runs out there instead of
    // returning.
    EXPECT_EQ(run("{enter}"), kScriptExhausted);
}

// One answer to the question on leaving. The keys start with the box open and " Anuluj " chosen;
// saved tells whether the file must hold the typed x afterwards.
struct LeaveCase {
    const char* what;
    std::string keys;
    int exitCode;
    std::string hint;
    bool saved;
};

// In the Esc case " Zapisz " is chosen when Esc is pressed, which shows that Esc cancels whatever
// button is highlighted. Discarding and saving both leave the editor but are told apart by the
// hint and by the bytes of the file.
TEST_F(EditorTest, TheLeaveBoxCancelsSavesOrDiscards) {
    const std::string changed = dikBytes("Zwierzęta"_cp, {{"kot", "Katzex", "cat", ""}, {"pies", "Hund", "", ""}});
    const std::vector<LeaveCase> cases = {
        {"Anuluj", "{enter}", kScriptExhausted, "Pg_Up,Pg_Down: Między słówka", false},
        {"Esc", "{left}{esc}", kScriptExhausted, "Pg_Up,Pg_Down: Między słówka", false},
        {"Zapisz", "{left}{enter}", kReturned, "OK. Zmiany zapisane.        ", true},
        {"Odrzuć", "{left}{left}{enter}", kReturned, "Nie dokonano zmian.         ", false},
    };
    for (const LeaveCase& c : cases) {
        writeFileBytes("slowa.dik", kEntries2);
        EXPECT_EQ(run("{enter}x{esc}" + c.keys), c.exitCode) << c.what;
        EXPECT_EQ(hint(), c.hint) << c.what;
        EXPECT_EQ(fileBytes("slowa.dik"), c.saved ? changed : kEntries2) << c.what;
        if (c.exitCode == kScriptExhausted) {
            // Back in meaning 1, the box gone and the bar item plain again.
            EXPECT_EQ(cursor(), "36,14") << c.what;
            EXPECT_EQ(field(14), inField("Katzex")) << c.what;
            // Rows 13 and 16 lay under the box, which covered rows 11 to 18. One is an empty row
            // of the window and one has a label and a text, so both kinds must have been restored.
            EXPECT_EQ(textAt(con, 10, 13, 61), "║" + std::string(59, ' ') + "║") << c.what;
            EXPECT_EQ(textAt(con, 10, 16, 61), "║     Znaczenie2:   " + inField("cat") + std::string(9, ' ') + "║")
                << c.what;
            EXPECT_EQ(border(), bottomBorder("[1/2]", true)) << c.what;
            EXPECT_EQ(boxColours(con, 67, 1, 80, 1, true), "66666666666666\n") << c.what;
        } else {
            EXPECT_EQ(textAt(con, 1, 1, 13), " F1: Słowniki") << c.what;
        }
    }
}

// The other copy changes entry 2 and saves; this one has changed entry 1.
const std::string kOtherCopysSave = dikBytes("Zwierzęta"_cp, {{"kot", "Katze", "cat", ""}, {"pies", "Hundy", "", ""}});
// Neither of the two expected files has the change of the other copy: a save writes the whole
// dictionary and merges nothing. The bytes therefore tell which copy wrote last.
const std::string kThisCopysSave = dikBytes("Zwierzęta"_cp, {{"kot", "Katzex", "cat", ""}, {"pies", "Hund", "", ""}});
// Changes Hund to Hundy in entry 2, saves, and leaves at once because nothing is unsaved any more.
constexpr std::string_view kOtherCopy = "{pgdn}{enter}y{^S}{esc}";

TEST_F(EditorTest, ASaveOverAnotherCopysSaveAsksFirst) {
    writeFileBytes("slowa.dik", kEntries2);
    play(keys, "{enter}x");
    // Runs after this copy has read the file and changed its own entry, and before it sees Ctrl+S.
    // With the other save before the opening, there would be no difference to notice.
    then([&] { anotherCopy(kOtherCopy); });
    play(keys, "{^S}");
    then([&] {
        EXPECT_EQ(boxText(con, 19, 11, 62, 19),
                  "╔════════════════ Uwaga! ════════════════╗  \n"
                  "║                                        ║▒▒\n"
                  "║      Słownik zmienił się na dysku      ║▒▒\n"
                  "║           od chwili otwarcia.          ║▒▒\n"
                  "║                                        ║▒▒\n"
                  "║         Zapisz          Anuluj         ║▒▒\n"
                  "║                                        ║▒▒\n"
                  "╚════════════════════════════════════════╝▒▒\n"
                  "  ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n")
            << screenDump(con);
        // White frame and title, light grey lines, on blue; " Anuluj " chosen.
        EXPECT_EQ(boxColours(con, 19, 11, 60, 14),
                  "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\n"
                  "F8888888888888888888888888888888888888888F\n"
                  "F8888887777777777777777777777777777888888F\n"
                  "F8888888888877777777777777777778888888888F\n");
        EXPECT_EQ(boxColours(con, 19, 11, 60, 11, true), std::string(42, '1') + "\n");
        EXPECT_EQ(boxColours(con, 19, 16, 60, 16), "F88888888FFFFFFFF88888888FFFFFFFF88888888F\n");
        // Twenty-five cells of blue, eight of red and nine of blue make the 42 cells of the box,
        // so the chosen button stands in columns 44 to 51.
        EXPECT_EQ(boxColours(con, 19, 16, 60, 16, true), std::string(25, '1') + std::string(8, '4') + std::string(9, '1') + "\n");
        EXPECT_EQ(hint(), "<-, ->: Wybór opcji     Ente");
        // The question must come before anything is written, so the file still has the bytes of
        // the other copy.
        EXPECT_EQ(fileBytes("slowa.dik"), kOtherCopysSave);
    });
    // Takes the button chosen from the start, " Anuluj ". A quick Enter thus never overwrites the
    // other copy's work.
    play(keys, "{enter}");
    EXPECT_EQ(runScript(), kScriptExhausted);
    EXPECT_TRUE(keys.hooks.empty());
}

// One way to reach a save from within a field. A save under a name that exists asks twice when the
// disk has changed: first whether to replace the file, then whether to overwrite the change.
struct SaveWayCase {
    const char* what;
    std::string keys;     // up to the question
    std::string replace;  // " Zastąp " in the replace question, asked while the file is there
    bool leaves;          // " Zapisz " ends the editor
};

// Something that happens to the file behind the editor's back. It gets the fixture as an argument
// because one of them runs another copy of the editor.
struct OtherChange {
    const char* what;
    std::function<void(EditorTest&)> make;
    std::string left;  // what the file holds while nothing overwrote it
};

// In every way of saving, a file that another program changed or removed
// since it was read is replaced only on " Zapisz "; " Anuluj " and Esc keep
// the editor as it was, and the next save asks again.
TEST_F(EditorTest, AChangeOnDiskIsOverwrittenOnlyWhenTheUserSaysSo) {
    const std::vector<SaveWayCase> ways = {
        {"Ctrl+S", "{^S}", "", false},
        {"Zapisz in the leave box", "{esc}{left}{enter}", "", true},
        {"save as the same name", "{^A}{enter}", "{left}{enter}", false},
        {"save as the same name in another case", "{^A}{del}SLOWA{enter}", "{left}{enter}", false},
    };
    // The text <missing> is what fileBytes() is expected to give for a file that is not there; the
    // loop below uses it to tell the removal from the other change.
    const std::vector<OtherChange> changes = {
        {"another copy saved", [](EditorTest& t) { t.anotherCopy(kOtherCopy); }, kOtherCopysSave},
        {"removed", [](EditorTest&) { fs::remove("slowa.dik"); }, "<missing>"},
    };
    // Four ways, two changes and two answers make 16 runs, each on a fresh file.
    for (const SaveWayCase& way : ways) {
        for (const OtherChange& change : changes) {
            for (const std::string_view answer : {"{enter}", "{esc}"}) {
                const std::string what = std::string(way.what) + ", " + change.what + ", " + std::string(answer);
                // The replace question comes only when a file of that name exists. After the
                // removal its keys must be left out, or they would answer the question about the
                // change on disk instead.
                const std::string save = way.keys + (change.left == "<missing>" ? "" : way.replace);
                for (const auto& f : directoryEntries()) fs::remove(f);
                writeFileBytes("slowa.dik", kEntries2);
                play(keys, "{enter}x");
                then([&] { change.make(*this); });
                play(keys, save + std::string(answer));
                then([&] {
                    EXPECT_EQ(fileBytes("slowa.dik"), change.left) << what;
                    // A cancelled save must leave nothing behind, neither the removed file nor a
                    // temporary one.
                    EXPECT_EQ(directoryEntries().size(), change.left == "<missing>" ? 0u : 1u) << what;
                    EXPECT_EQ(hint(), "Nie dokonano zmian.         ") << what;
                    EXPECT_EQ(border(), bottomBorder("[1/2]", true)) << what;
                    EXPECT_NE(title().find(" Edycja: slowa "), std::string::npos) << what << ": " << title();
                    EXPECT_EQ(textAt(con, 10, 13, 61), "║" + std::string(59, ' ') + "║") << what << screenDump(con);
                    EXPECT_EQ(boxColours(con, 67, 1, 80, 1, true), "66666666666666\n") << what;
                    EXPECT_EQ(cursor(), "36,14") << what;  // in meaning 1, where it was
                });
                // Asked again, and now saved.
                play(keys, save + "{left}{enter}");
                const int code = runScript();
                EXPECT_EQ(code, way.leaves ? kReturned : kScriptExhausted) << what;
                EXPECT_TRUE(keys.hooks.empty()) << what;
                // A removed file comes back under the name as typed.
                const std::vector<std::string> files = directoryEntries();
                // An assertion that ends the test, because the next line reads files[0], which
                // does not exist in an empty list.
                ASSERT_EQ(files.size(), 1u) << what;
                EXPECT_EQ(fileBytes(files[0]), kThisCopysSave) << what;
                if (way.leaves) {
                    EXPECT_EQ(hint(), "OK. Zmiany zapisane.        ") << what;
                } else {
                    EXPECT_EQ(hint(), kHint21) << what;
                    EXPECT_EQ(border(), bottomBorder("[1/2]")) << what;
                }
            }
        }
    }
}

// " Zapisz " overwrites only the file the question was about: when another
// program saved again while the question stood, the same question comes
// again and the user decides on what is there now.
TEST_F(EditorTest, ZapiszOverwritesOnlyWhatTheQuestionWasAbout) {
    const std::vector<SaveWayCase> ways = {
        {"Ctrl+S", "{^S}", "", false},
        {"Zapisz in the leave box", "{esc}{left}{enter}", "", true},
    };
    const std::string newer = dikBytes("Nowszy"_cp, {{"lis", "Fuchs", "", ""}});
    for (const SaveWayCase& way : ways) {
        for (const bool saveAtLast : {true, false}) {
            const std::string what = std::string(way.what) + (saveAtLast ? ", then Zapisz" : ", then Anuluj");
            for (const auto& f : directoryEntries()) fs::remove(f);
            writeFileBytes("slowa.dik", kEntries2);
            auto question = std::make_shared<std::string>();
            play(keys, "{enter}x");
            then([&] { anotherCopy(kOtherCopy); });
            play(keys, way.keys);
            then([&, question] {
                *question = boxText(con, 19, 11, 62, 19);
                EXPECT_NE(question->find("Słownik zmienił się na dysku"), std::string::npos) << what << screenDump(con);
                // Another program saves while the question stands.
                writeFileBytes("import", newer);
                fs::rename("import", "slowa.dik");
            });
            play(keys, "{left}{enter}");
            then([&, question] {
                EXPECT_EQ(boxText(con, 19, 11, 62, 19), *question) << what << screenDump(con);
                EXPECT_EQ(fileBytes("slowa.dik"), newer) << what;
            });
            play(keys, saveAtLast ? "{left}{enter}" : "{enter}");
            const int code = runScript();
            EXPECT_EQ(code, saveAtLast && way.leaves ? kReturned : kScriptExhausted) << what;
            EXPECT_EQ(fileBytes("slowa.dik"), saveAtLast ? kThisCopysSave : newer) << what;
            EXPECT_EQ(directoryEntries(), std::vector<std::string>{"slowa.dik"}) << what;
            if (!saveAtLast) {
                EXPECT_EQ(hint(), "Nie dokonano zmian.         ") << what;
                EXPECT_EQ(border(), bottomBorder("[1/2]", true)) << what;
            }
        }
    }
}

// The editor's own saves are no change on disk: saving again asks nothing,
// and neither does saving after another copy was only opened and left.
TEST_F(EditorTest, OnlyAnotherProgramsSaveIsAChangeOnDisk) {
    writeFileBytes("slowa.dik", kEntries2);
    // No answers are queued for a question between these saves. If one came up, the following
    // letters would go into the box and the final text could not be Katzexyz.
    play(keys, "{enter}x{^S}y{^S}");
    then([&] { anotherCopy("{pgdn}{esc}"); });
    // Save as under the same name asks whether to replace the file, and the last two keys answer
    // that. A second question about a change on disk would stay open and show in the hint.
    play(keys, "z{^S}{^A}{enter}{left}{enter}");
    EXPECT_EQ(runScript(), kScriptExhausted);
    EXPECT_EQ(fileBytes("slowa.dik"), dikBytes("Zwierzęta"_cp, {{"kot", "Katzexyz", "cat", ""}, {"pies", "Hund", "", ""}}));
    EXPECT_EQ(hint(), kHint21);
    EXPECT_EQ(border(), bottomBorder("[1/2]"));
}

// A dictionary kept elsewhere through a symbolic link is saved there and
// stays a link; once its file has gone away, saving fails and puts no file
// in the link's place.
TEST_F(EditorTest, ALinkedDictionaryIsSavedWhereItsFileLies) {
    fs::create_directory("sync");
    writeFileBytes("sync/slowa.dik", kEntries2);
    fs::create_symlink("sync/slowa.dik", "slowa.dik");
    play(keys, "{enter}x{^S}y{^S}");
    // Runs between two saves: it first checks that both went through the link, then takes the file
    // away so that the link points to nothing.
    then([&] {
        EXPECT_EQ(fileBytes("sync/slowa.dik"),
                  dikBytes("Zwierzęta"_cp, {{"kot", "Katzexy", "cat", ""}, {"pies", "Hund", "", ""}}));
        EXPECT_TRUE(fs::is_symlink("slowa.dik"));
        EXPECT_EQ(hint(), kHint21);
        fs::remove("sync/slowa.dik");
    });
    // The missing file counts as a change on disk, so Ctrl+S asks first, and " Zapisz " is chosen.
    // The save is then tried and fails, which leaves the z in the field and the marker on the
    // border.
    play(keys, "z{^S}{left}{enter}");
    EXPECT_EQ(runScript(), kScriptExhausted);
    EXPECT_TRUE(keys.hooks.empty());
    EXPECT_EQ(hint(), "Błąd. Zapis nie powiódł się.");
    EXPECT_EQ(border(), bottomBorder("[1/2]", true));
    EXPECT_EQ(field(14), inField("Katzexyz"));
    // is_symlink looks at the link itself, so it holds for a link without a target, too. Had the
    // save put a regular file in its place, this would be false.
    EXPECT_TRUE(fs::is_symlink("slowa.dik"));
    EXPECT_EQ(directoryEntries(), (std::vector<std::string>{"slowa.dik", "sync"}));
    EXPECT_TRUE(fs::is_empty("sync"));
}

TEST_F(EditorTest, SaveAsBoxAndItsReplaceQuestion) {
    writeFileBytes("slowa.dik", kEntries2);
    expectBoxAfter("{^A}", {26, 12, 55, 17,
                            "╔══════ Zapisz jako ═══════╗˙˙\n"
                            "║                          ║▒▒\n"
                            "║     Nazwa: slowa         ║▒▒\n"
                            "║                          ║▒▒\n"
                            "╚══════════════════════════╝▒▒\n"
                            "  ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n",
                            "FFFFFFFFFFFFFFFFFFFFFFFFFFFF88\n"
                            "F88888888888888888888888888F88\n"
                            "F88888777777800000000088888F88\n"
                            "F88888888888888888888888888F88\n"
                            "FFFFFFFFFFFFFFFFFFFFFFFFFFFF88\n"
                            "888888888888888888888888888888\n",
                            "111111111111111111111111111177\n"
                            "111111111111111111111111111100\n"
                            "111111111111177777777711111100\n"
                            "111111111111111111111111111100\n"
                            "111111111111111111111111111100\n"
                            "770000000000000000000000000000\n"});
    then([&] {
        EXPECT_EQ(cursor(), "44,14");
        EXPECT_EQ(hint(), "Podaj nazwę słownika, który ");
    });
    expectBoxAfter("{enter}", {20, 8, 62, 16,
                               "╔════════════════ Uwaga! ═══════════════╗══\n"
                               "║                                       ║▒▒\n"
                               "║  Plik o podanej nazwie już istnieje.  ║▒▒\n"
                               "║        Czy chcesz go zastapić?        ║▒▒\n"
                               "║                                       ║▒▒\n"
                               "║        Zastąp          Anuluj         ║▒▒\n"
                               "║                                       ║▒▒\n"
                               "╚═══════════════════════════════════════╝▒▒\n"
                               "ze▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n",
                               "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF44\n"
                               "F888888888888888888888888888888888888888F88\n"
                               "F887777777777777777777777777777777777788F88\n"
                               "F888888887777777777777777777777788888888F88\n"
                               "F888888888888888888888888888888888888888F88\n"
                               "F8888888FFFFFFFF88888888FFFFFFFF88888888F88\n"
                               "F888888888888888888888888888888888888888F88\n"
                               "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF88\n"
                               "0088888888888888888888888888888888888888888\n",
                               redQuestionBackgrounds(44)});
    EXPECT_EQ(run("{enter}"), kScriptExhausted);
}

// The keys of one save as, with what must be true afterwards: the files of the directory in order,
// the name in the title, and whether the change marker still stands.
struct SaveAsCase {
    const char* what;
    std::string keys;
    std::vector<std::string> files;
    std::string slowa;  // what slowa.dik holds afterwards
    std::string title;
    bool marker;
};

// The name, the title and the marker change together, and only after the file was written. Leaving
// the name field by Esc, an empty name and a refused replacement all keep the old name and the
// marker. Del empties the field for the new name.
TEST_F(EditorTest, SaveAsWritesUnderTheNewNameOnlyWhenTheNameIsSettled) {
    const std::string changed = dikBytes("Zwierzęta"_cp, {{"kotx", "Katze", "cat", ""}, {"pies", "Hund", "", ""}});
    const std::vector<SaveAsCase> cases = {
        {"Esc in the name field", "x{^A}{bs}{bs}nowe{esc}", {"slowa.dik"}, kEntries2, "Edycja: slowa", true},
        {"an empty name", "x{^A}{del}{enter}", {"slowa.dik"}, kEntries2, "Edycja: slowa", true},
        {"the same name, Anuluj", "x{^A}{enter}{enter}", {"slowa.dik"}, kEntries2, "Edycja: slowa", true},
        {"the same name, Esc", "x{^A}{enter}{left}{esc}", {"slowa.dik"}, kEntries2, "Edycja: slowa", true},
        {"the same name, Zastąp", "x{^A}{enter}{left}{enter}", {"slowa.dik"}, changed, "Edycja: slowa", false},
        {"a new name", "x{^A}{del}nowe{enter}", {"nowe.dik", "slowa.dik"}, kEntries2, "Edycja: nowe", false},
    };
    for (const SaveAsCase& c : cases) {
        // The last case leaves nowe.dik behind and others may leave files when they fail; a file
        // of that name would bring up a replace question that the keys do not answer.
        for (const auto& f : directoryEntries()) fs::remove(f);
        writeFileBytes("slowa.dik", kEntries2);
        EXPECT_EQ(run(c.keys), kScriptExhausted) << c.what;
        EXPECT_EQ(directoryEntries(), c.files) << c.what;
        EXPECT_EQ(fileBytes("slowa.dik"), c.slowa) << c.what;
        EXPECT_NE(title().find(" " + c.title + " "), std::string::npos) << c.what << ": " << title();
        EXPECT_EQ(border(), bottomBorder("[1/2]", c.marker)) << c.what;
        EXPECT_EQ(hint(), kHint21) << c.what;
        EXPECT_EQ(cursor(), "34,11") << c.what;  // back in the word field
    }
}

TEST_F(EditorTest, AfterSaveAsTheEditorGoesOnUnderTheNewName) {
    writeFileBytes("slowa.dik", kEntries2);
    // The y is typed after the save as and saved by Ctrl+S, so it must reach nowe.dik alone. Esc
    // then leaves without a question, as the save under the new name also cleared the change.
    EXPECT_EQ(run("{^A}{del}nowe{enter}y{^S}{esc}"), kReturned);
    EXPECT_EQ(fileBytes("slowa.dik"), kEntries2);
    EXPECT_EQ(fileBytes("nowe.dik"), dikBytes("Zwierzęta"_cp, {{"koty", "Katze", "cat", ""}, {"pies", "Hund", "", ""}}));
}

TEST_F(EditorTest, SaveAsReplacesAFileWhoseNameDiffersOnlyInCase) {
    writeFileBytes("slowa.dik", kEntries2);
    writeFileBytes("abc.dik", "stary\r\n");
    EXPECT_EQ(run("{^A}{del}ABC{enter}{left}{enter}"), kScriptExhausted);
    EXPECT_EQ(directoryEntries(), (std::vector<std::string>{"abc.dik", "slowa.dik"}));
    EXPECT_EQ(fileBytes("abc.dik"), kEntries2);
}

TEST_F(EditorTest, SaveAsRefusesCharactersNoFileNameHolds) {
    writeFileBytes("slowa.dik", kEntries2);
    // The dot is refused with a message and typing goes on, so the field has ab. The nine cells
    // read are the full width of the name field.
    EXPECT_EQ(run("{^A}{del}a.b"), kScriptExhausted);
    EXPECT_EQ(hint(), "W nazwie pliku nie moga poja");
    EXPECT_EQ(textAt(con, 39, 14, 9), "ab       ");
}

// Numbers must fit into 16 bits with a sign: 32767 and -32768 are taken, and the next ones give 0,
// as does $8000, which is not read as a negative number. A blank, a plus or any other stray
// character also makes the whole text 0, which is no entry, since entries count from 1.
TEST(EntryNumberTest, DecimalOrDollarHexWithAnOptionalMinusElseZero) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"3", 3},       {"100", 100},   {"007", 7},       {"-1", -1},     {"-20", -20},   {"$FF", 255},
        {"$ff", 255},   {"$1a", 26},    {"-$10", -16},    {"", 0},        {"0", 0},       {"-", 0},
        {"$", 0},       {"1a", 0},      {"abc", 0},       {"+1", 0},      {" 1", 0},      {"1 ", 0},
        {"$G", 0},      {"--1", 0},     {"32767", 32767}, {"32768", 0},   {"-32768", -32768}, {"-32769", 0},
        {"$7FFF", 32767}, {"$8000", 0}, {std::string("ę"_cp), 0},
    };
    for (const auto& [text, number] : cases) EXPECT_EQ(entryNumberFromText(text), number) << text;
}

// Esc moves as Enter does here, unlike in the name box, where it drops the text. With 12 entries,
// $C is 12 and moves, while 0, 13, -1 and $FF (255) are out of range. A move to w7 ends at 30 + 2
// = 32 in row 11; a refused one stays in row 14 behind m1.
TEST_F(EditorTest, GoToTakesANumberInRangeWhicheverKeyLeftTheBox) {
    struct GoToCase {
        std::string typed;
        std::string indicator;
        std::string cursor;  // a move lands in the word field, else meaning 1 is entered again
    };
    const std::vector<GoToCase> cases = {
        {"7{enter}", "[7/12]", "32,11"},  {"7{esc}", "[7/12]", "32,11"},    {"$C{enter}", "[12/12]", "33,11"},
        {"12{enter}", "[12/12]", "33,11"}, {"{enter}", "[1/12]", "32,14"},   {"0{enter}", "[1/12]", "32,14"},
        {"13{enter}", "[1/12]", "32,14"},  {"-1{enter}", "[1/12]", "32,14"}, {"1a{enter}", "[1/12]", "32,14"},
        {"abc{enter}", "[1/12]", "32,14"}, {"$FF{enter}", "[1/12]", "32,14"},
    };
    for (const GoToCase& c : cases) {
        writeFileBytes("slowa.dik", dikBytes("", numbered(12)));
        EXPECT_EQ(run("{enter}{^F}" + c.typed), kScriptExhausted) << c.typed;
        EXPECT_EQ(border(), bottomBorder(c.indicator)) << c.typed;
        EXPECT_EQ(cursor(), c.cursor) << c.typed;
        EXPECT_EQ(hint(), kHint21) << c.typed;
    }
}

TEST_F(EditorTest, GoToBox) {
    writeFileBytes("slowa.dik", dikBytes("", numbered(12)));
    // The check comes after the 4 was typed and before Enter, so the box shows the digit and the
    // window beside it still belongs to entry 1.
    expectBoxAfter("{^F}4", {28, 12, 54, 17,
                             "╔════════ Idź do ═══════╗˙˙\n"
                             "║                       ║▒▒\n"
                             "║   Słówko nr:  4       ║▒▒\n"
                             "║                       ║▒▒\n"
                             "╚═══════════════════════╝▒▒\n"
                             "  ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n",
                             "FFFFFFFFFFFFFFFFFFFFFFFFF88\n"
                             "F88888888888888888888888F88\n"
                             "F88877777777778800008888F88\n"
                             "F88888888888888888888888F88\n"
                             "FFFFFFFFFFFFFFFFFFFFFFFFF88\n"
                             "888888888888888888888888888\n",
                             "111111111111111111111111177\n"
                             "111111111111111111111111100\n"
                             "111111111111111177771111100\n"
                             "111111111111111111111111100\n"
                             "111111111111111111111111100\n"
                             "770000000000000000000000000\n"});
    EXPECT_EQ(run("{enter}"), kScriptExhausted);
    EXPECT_EQ(field(11), inField("w4"));
}

// PgDn does nothing on entry 1, which has no meaning 1. Going to a number has no such condition,
// so incomplete entries can be reached by it.
TEST_F(EditorTest, GoToReachesAnEntryPgDnCannotLeave) {
    writeFileBytes("slowa.dik", dikBytes("", {{"a", "", "", ""}, {"b", "", "", ""}}));
    EXPECT_EQ(run("{pgdn}{^F}2{enter}"), kScriptExhausted);
    EXPECT_EQ(border(), bottomBorder("[2/2]"));
}

TEST_F(EditorTest, DeleteBoxShowsTheWordAndEveryByteAsItsGlyph) {
    writeFileBytes("slowa.dik", dikBytes("", {{"ab\x07\x08\x0A\x1B\x7F", "m", "", ""}}));
    expectBoxAfter("{^D}", {20, 12, 62, 20,
                            "╔════════════════ Uwaga! ═══════════════╗  \n"
                            "║                                       ║▒▒\n"
                            "║  Czy na pewno chcesz usunąć słówko:   ║▒▒\n"
                            "║                ab•◘◙←⌂                ║▒▒\n"
                            "║                                       ║▒▒\n"
                            "║           Usuń        Anuluj          ║▒▒\n"
                            "║                                       ║▒▒\n"
                            "╚═══════════════════════════════════════╝▒▒\n"
                            "  ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n",
                            "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF88\n"
                            "F888888888888888888888888888888888888888F88\n"
                            "F887777777777777777777777777777777777888F88\n"
                            "F8888888888888888EEEEEEE8888888888888888F88\n"
                            "F888888888888888888888888888888888888888F88\n"
                            "F8888888888FFFFFF888888FFFFFFFF888888888F88\n"
                            "F888888888888888888888888888888888888888F88\n"
                            "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF88\n"
                            "8888888888888888888888888888888888888888888\n",
                            redQuestionBackgrounds(43)});
    EXPECT_EQ(run("{esc}"), kScriptExhausted);
    EXPECT_EQ(field(11), inField("ab•◘◙←⌂"));
    EXPECT_EQ(border(), bottomBorder("[1/1]"));  // cancelled: no change
    EXPECT_EQ(cursor(), "37,11");
}

// The number of entries to start with, the keys up to the confirmed deletion, and the entry number
// and word that must then be shown.
struct DeleteCase {
    const char* what;
    int entries;
    std::string keys;
    std::string indicator;
    std::string word;
};

// The current number stays and shows the entry that moved up to it, w3 after deleting 2 of 5; when
// the last one goes, the one before it is shown. Deleting the only entry leaves one empty entry,
// not a dictionary without any. The box opens on " Anuluj ", so Left is needed.
TEST_F(EditorTest, DeletingMovesTheLaterEntriesDownAndMarksTheChange) {
    const std::vector<DeleteCase> cases = {
        {"the only entry", 1, "{^D}{left}{enter}", "[1/1]", ""},
        {"the last of three", 3, "{pgdn}{pgdn}{^D}{left}{enter}", "[2/2]", "w2"},
        {"entry 2 of 5", 5, "{pgdn}{^D}{left}{enter}", "[2/4]", "w3"},
        {"from the menu", 5, "{pgdn}{f2}{down}{enter}{left}{enter}", "[2/4]", "w3"},
    };
    for (const DeleteCase& c : cases) {
        writeFileBytes("slowa.dik", dikBytes("", numbered(c.entries)));
        EXPECT_EQ(run(c.keys), kScriptExhausted) << c.what;
        EXPECT_EQ(border(), bottomBorder(c.indicator, true)) << c.what;
        EXPECT_EQ(field(11), inField(c.word)) << c.what;
        // Derives the meaning from the word, w3 giving m3, to see that an entry moves as a whole
        // and not just its word.
        EXPECT_EQ(field(14), inField(c.word.empty() ? "" : "m" + c.word.substr(1))) << c.what;
    }
}

TEST(DeleteCurrentEntryTest, MovesTextsAndReleasesOnlyTheLastSlot) {
    EditorState s;
    for (int i = 1; i <= 3; ++i) {
        s.dictionary.entries[static_cast<std::size_t>(i)] = std::make_unique<WordEntry>();
        s.dictionary.entries[static_cast<std::size_t>(i)]->word = "w" + std::to_string(i);
    }
    s.dictionary.entryCount = 3;
    WordEntry* first = s.dictionary.entries[1].get();
    deleteCurrentEntry(s);
    EXPECT_EQ(s.dictionary.entryCount, 2);
    EXPECT_EQ(s.dictionary.entries[1].get(), first);
    EXPECT_EQ(s.dictionary.entries[1]->word, "w2");
    EXPECT_EQ(s.dictionary.entries[2]->word, "w3");
    EXPECT_EQ(s.dictionary.entries[3], nullptr);
    EXPECT_EQ(s.currentEntry, 1);
    EXPECT_TRUE(s.modified);
}

TEST_F(EditorTest, DescriptionBoxConfirmsWithEnterAndRestoresWithEsc) {
    writeFileBytes("slowa.dik", kEntries2);
    // The menu opens on its first item, and Up from there goes round to the last one, Opis.
    expectBoxAfter("{f1}{up}{enter}", {17, 12, 65, 17,
                                       "╔════════════════════ Opis ═══════════════════╗  \n"
                                       "║                                             ║▒▒\n"
                                       "║  Zwierzęta                                  ║▒▒\n"
                                       "║                                             ║▒▒\n"
                                       "╚═════════════════════════════════════════════╝▒▒\n"
                                       "  ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n",
                                       "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF88\n"
                                       "F888888888888888888888888888888888888888888888F88\n"
                                       "F880000000000000000000000000000000000000000088F88\n"
                                       "F888888888888888888888888888888888888888888888F88\n"
                                       "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF88\n"
                                       "8888888888888888888888888888888888888888888888888\n",
                                       "1111111111111111111111111111111111111111111111177\n"
                                       "1111111111111111111111111111111111111111111111100\n"
                                       "1117777777777777777777777777777777777777777711100\n"
                                       "1111111111111111111111111111111111111111111111100\n"
                                       "1111111111111111111111111111111111111111111111100\n"
                                       "7700000000000000000000000000000000000000000000000\n"});
    EXPECT_EQ(run("{enter}"), kScriptExhausted);
    EXPECT_EQ(border(), bottomBorder("[1/2]", true));  // even without a change
    EXPECT_EQ(cursor(), "33,11");

    writeFileBytes("slowa.dik", kEntries2);
    // Nowy was typed but given up with Esc, so the save that follows must write the old
    // description.
    EXPECT_EQ(run("{f1}{up}{enter}{del}Nowy{esc}{^S}"), kScriptExhausted);
    EXPECT_EQ(fileBytes("slowa.dik"), kEntries2);
    EXPECT_EQ(run("{f1}{up}{enter}{esc}"), kScriptExhausted);
    EXPECT_EQ(border(), bottomBorder("[1/2]"));  // Esc leaves the marker as it was

    // Enter keeps the new description in the editor only; the file gets it through the question on
    // leaving, where Left and Enter choose " Zapisz ".
    EXPECT_EQ(run("{f1}{up}{enter}{del}Nowy{enter}{esc}{left}{enter}"), kReturned);
    EXPECT_EQ(fileBytes("slowa.dik"), dikBytes("Nowy", {{"kot", "Katze", "cat", ""}, {"pies", "Hund", "", ""}}));
}

TEST_F(EditorTest, TheTwoMenusHangFromTheBarAndLeftOrRightSwitchesBetweenThem) {
    writeFileBytes("slowa.dik", kEntries2);
    // The rectangle starts in row 1, so that the highlighted item of the bar is compared together
    // with the menu below it.
    expectBoxAfter("{f1}", {2, 1, 23, 7,
                            "F1: Słownik      F2: S\n"
                            "┌──────────────────┐▒▒\n"
                            "│ Zapisz    Ctrl+S │▒▒\n"
                            "│ Zap.jako  Ctrl+A │▒▒\n"
                            "│ Opis             │▒▒\n"
                            "└──────────────────┘▒▒\n"
                            "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n",
                            "1111111111111111111111\n"
                            "1111111111111111111111\n"
                            "1FFFFFFFFFFFFFFFFFF188\n"
                            "1000000000000000000188\n"
                            "1000000000000000000188\n"
                            "1111111111111111111188\n"
                            "1188888888888888888888\n",
                            "7777777777766666666666\n"
                            "7777777777777777777777\n"
                            "7111111111111111111700\n"
                            "7777777777777777777700\n"
                            "7777777777777777777700\n"
                            "7777777777777777777700\n"
                            "7700000000000000000000\n"});
    expectBoxAfter("{right}", {19, 1, 40, 5,
                               "F2: Słówko            \n"
                               "┌──────────────────┐▒▒\n"
                               "│ Idź do    Ctrl+F │▒▒\n"
                               "│ Usuń      Ctrl+D │▒▒\n"
                               "└──────────────────┘▒▒\n",
                               "1111111111111111111111\n"
                               "1111111111111111111111\n"
                               "1FFFFFFFFFFFFFFFFFF188\n"
                               "1000000000000000000188\n"
                               "1111111111111111111188\n",
                               "7777777777666666666666\n"
                               "7777777777777777777777\n"
                               "7111111111111111111700\n"
                               "7777777777777777777700\n"
                               "7777777777777777777700\n"});
    // Shares its key with the box check for the second menu and looks at what the first one had
    // covered: desktop in its rows and the plain 6 in the bar.
    then([&] {
        EXPECT_EQ(textAt(con, 3, 3, 8), "▒▒▒▒▒▒▒▒");  // the first menu is gone
        EXPECT_EQ(bgAt(con, 2, 1), 6);
    });
    play(keys, "{left}");
    then([&] { EXPECT_EQ(textAt(con, 4, 3, 6), "Zapisz"); });
    EXPECT_EQ(run("{esc}"), kScriptExhausted);
    EXPECT_EQ(boxColours(con, 1, 1, 80, 1, true), std::string(80, '6') + "\n");
    EXPECT_EQ(hint(), kHint21);
    EXPECT_EQ(cursor(), "33,11");
}

// Each script stops with a box open, and its title, looked for in the area of the window, tells
// which command ran. In the last pair, Right from the second menu goes round to the first.
TEST_F(EditorTest, MenuItemsRunTheirCommands) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"{f1}{down}{enter}", " Zapisz jako "}, {"{f1}{down}{down}{enter}", " Opis "},
        {"{f2}{enter}", " Idź do "},           {"{f2}{down}{enter}", " Uwaga! "},
        {"{f2}{right}{down}{enter}", " Zapisz jako "},
    };
    for (const auto& [script, box] : cases) {
        writeFileBytes("slowa.dik", kEntries2);
        EXPECT_EQ(run(script), kScriptExhausted) << script;
        EXPECT_NE(boxText(con, 10, 8, 70, 21).find(box), std::string::npos) << script << screenDump(con);
    }
    // Saving opens no box, so it is recognised by its effect: even without a change, the cut off
    // entry is completed in the file.
    writeFileBytes("slowa.dik", "opis\r\nkot\r\nKatze");
    EXPECT_EQ(run("{f1}{enter}"), kScriptExhausted);
    EXPECT_EQ(fileBytes("slowa.dik"), "opis\r\nkot\r\nKatze\r\n\r\n\r\n");
}

// Record 101 takes the place of record 100 instead of being dropped, so entry 100 shows w101 and
// w100 is gone.
TEST_F(EditorTest, AFileOfMoreThan100RecordsKeepsItsLastOneAsEntry100) {
    writeFileBytes("slowa.dik", dikBytes("", numbered(101)));
    EXPECT_EQ(run("{^F}100{enter}"), kScriptExhausted);
    EXPECT_EQ(border(), bottomBorder("[100/100]"));
    EXPECT_EQ(field(11), inField("w101"));
}

TEST_F(EditorTest, ControlBytesFromTheFileShowAsGlyphs) {
    writeFileBytes("slowa.dik", std::string("opis\r\n\x01\x07\x08\x0A\x0C\x1B\x1F\x7F\xFF\r\nm\r\n\r\n\r\n"));
    EXPECT_EQ(run(""), kScriptExhausted);
    // Nine bytes give nine cells. The last one, FF, is the no-break space of the code page, which
    // is why the expected text does not end in an ordinary blank.
    EXPECT_EQ(field(11), inField("☺•◘◙♀←▼⌂\u00a0"));
    EXPECT_EQ(textAt(con, 10, 11, 20), "║         Słówko:   ");  // nothing moved
}

// A save and something that makes it fail. The files listed must be there while it fails, and no
// others, in the order directoryEntries() gives them.
struct FailedSaveCase {
    const char* what;
    std::string keys;  // that save
    std::function<void()> breakSaving;
    std::function<void()> mendSaving;
    std::vector<std::string> files;  // while saving fails
};

// A save that fails keeps the editor open with every change, and the old
// file as it was; once the cause is gone, saving works.
TEST_F(EditorTest, AFailedSaveLosesNothing) {
    std::unique_ptr<testing::FileSizeLimit> fullDisk;
    std::unique_ptr<FileDescriptor> lockedDirectory;
    const std::vector<FailedSaveCase> cases = {
        {"Ctrl+S, another program keeps the directory locked", "{^S}",
         [&] {
             lockedDirectory = std::make_unique<FileDescriptor>(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
             flock(lockedDirectory->get(), LOCK_EX);
         },
         [&] { lockedDirectory.reset(); }, {"slowa.dik"}},
        {"Ctrl+S, read-only file", "{^S}", [] { chmod("slowa.dik", 0444); }, [] { chmod("slowa.dik", 0644); },
         {"slowa.dik"}},
        {"Ctrl+S, disk full", "{^S}", [&] { fullDisk = std::make_unique<testing::FileSizeLimit>(20); },
         [&] { fullDisk.reset(); }, {"slowa.dik"}},
        {"Zapisz in the leave box", "{esc}{left}{enter}", [] { chmod("slowa.dik", 0444); },
         [] { chmod("slowa.dik", 0644); }, {"slowa.dik"}},
        {"save as, the name is a directory", "{^A}{del}nowe{enter}", [] { fs::create_directory("nowe.dik"); },
         [] {}, {"nowe.dik", "slowa.dik"}},
        {"save as, replacing a read-only file", "{^A}{del}ro{enter}{left}{enter}",
         [] {
             writeFileBytes("ro.dik", "stary\r\n");
             chmod("ro.dik", 0444);
         },
         [] {}, {"ro.dik", "slowa.dik"}},
        {"save as, disk full", "{^A}{del}nowe{enter}", [&] { fullDisk = std::make_unique<testing::FileSizeLimit>(20); },
         [&] { fullDisk.reset(); }, {"slowa.dik"}},
    };
    const std::string changed = dikBytes("Zwierzęta"_cp, {{"kot", "Katzex", "cat", ""}, {"pies", "Hund", "", ""}});
    for (const FailedSaveCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& f : directoryEntries()) fs::remove_all(f);
        writeFileBytes("slowa.dik", kEntries2);
        c.breakSaving();
        play(keys, "{pgdn}{pgup}{enter}x" + c.keys);
        then([&] {
            EXPECT_EQ(fileBytes("slowa.dik"), kEntries2) << c.what;
            if (fs::exists("ro.dik")) {
                EXPECT_EQ(fileBytes("ro.dik"), "stary\r\n") << c.what;
            }
            EXPECT_EQ(directoryEntries(), c.files) << c.what;  // no temporary left behind
            EXPECT_EQ(hint(), "Błąd. Zapis nie powiódł się.") << c.what;
            EXPECT_EQ(border(), bottomBorder("[1/2]", true)) << c.what;
            EXPECT_NE(title().find(" Edycja: slowa "), std::string::npos) << c.what;
            EXPECT_EQ(field(14), inField("Katzex")) << c.what;
            EXPECT_EQ(cursor(), "36,14") << c.what;  // in meaning 1, where it was
            c.mendSaving();
        });
        play(keys, "{^S}");
        EXPECT_EQ(runScript(), kScriptExhausted) << c.what;
        EXPECT_EQ(fileBytes("slowa.dik"), changed) << c.what;
        EXPECT_EQ(hint(), kHint21) << c.what;
        EXPECT_EQ(border(), bottomBorder("[1/2]")) << c.what;
    }
}

// The steps to make fail in one save. With renamed set, the failure comes after the new file took
// the old one's place: the save is still reported as failed, though the new bytes are on disk.
struct FailingStepCase {
    const char* what;
    std::vector<StepFault> faults;
    bool renamed;  // the new file already stood in the old one's place
};

// One way to save, and the file it writes; only save as writes another file than the one that was
// opened.
struct SaveWay {
    const char* what;
    std::string keys;
    std::string target;  // the file that save writes
};

// Each call of a save that can fail, failing in each way of saving: the
// editor stays as it was with every change, and the next save works.
TEST_F(EditorTest, EveryStepOfASaveThatFailsLosesNothing) {
    using enum ReplacementStep;
    // Refusing the unnamed file with this error sends the save down its other way, over a
    // temporary file with a name. Cases that begin with it test the same later step there, where a
    // left over temporary would show in the directory.
    const StepFault noUnnamedFile{createUnnamed, 1, EOPNOTSUPP};
    // A failure that the save can get around needs a second fault to make it fail: when the
    // unnamed file cannot be created or cannot be given its name, a named temporary is tried, so
    // that way is blocked as well. Opening the directory comes before the rename, so its failure
    // still leaves the old file; syncing and closing it come after.
    const std::vector<FailingStepCase> steps = {
        {"no temporary can be created", {{createUnnamed, 1, EACCES}, {createNamed, 1, EACCES}}, false},
        {"writing", {{write, 1, ENOSPC}}, false},
        {"writing a named temporary", {noUnnamedFile, {write, 1, EIO}}, false},
        {"setting the permissions", {{chmod, 1, EPERM}}, false},
        {"setting a named temporary's permissions", {noUnnamedFile, {chmod, 1, EROFS}}, false},
        {"syncing", {{sync, 1, EIO}}, false},
        {"syncing a named temporary", {noUnnamedFile, {sync, 1, EDQUOT}}, false},
        {"naming the unnamed file, then creating a named one", {{link, 1, EPERM}, {createNamed, 1, ENOSPC}}, false},
        {"naming the unnamed file, then closing a named one", {{link, 1, EMLINK}, {close, 1, EIO}}, false},
        {"closing", {{close, 1, EIO}}, false},
        {"closing a named temporary", {noUnnamedFile, {close, 1, EDQUOT}}, false},
        {"opening the directory", {{openDirectory, 1, EMFILE}}, false},
        {"renaming", {{rename, 1, EBUSY}}, false},
        {"renaming a named temporary", {noUnnamedFile, {rename, 1, EXDEV}}, false},
        {"syncing the directory", {{syncDirectory, 1, EIO}}, true},
        {"closing the directory", {{closeDirectory, 1, EIO}}, true},
    };
    const std::vector<SaveWay> ways = {
        {"Ctrl+S", "{^S}", "slowa.dik"},
        {"Zapisz in the leave box", "{esc}{left}{enter}", "slowa.dik"},
        {"save as", "{^A}{del}nowe{enter}", "nowe.dik"},
    };
    const std::string changed = dikBytes("Zwierzęta"_cp, {{"kot", "Katze", "cat", ""}, {"pies", "Hundx", "", ""}});
    // Three ways with 16 cases each make 48 runs, each with its own directory contents and its own
    // faults.
    for (const SaveWay& way : ways) {
        for (const FailingStepCase& c : steps) {
            const std::string what = std::string(way.what) + ", " + c.what;
            SCOPED_TRACE(what);
            for (const auto& f : directoryEntries()) fs::remove_all(f);
            writeFileBytes("slowa.dik", kEntries2);
            std::vector<std::string> files = {"slowa.dik"};
            // After a late failure of save as, nowe.dik is there already. It goes to the front
            // because the list is compared in order and nowe.dik sorts before slowa.dik.
            if (c.renamed && way.target != "slowa.dik") files.insert(files.begin(), way.target);
            play(keys, "{pgdn}{enter}x");
            // Set only now, so that the faults meet this save and not the opening of the file or
            // the writing of the test data.
            then([&] {
                failReplacementSteps(c.faults);
            });
            play(keys, way.keys);
            then([&] {
                // Cleared first, so that the Ctrl+S after this hook runs without faults.
                clearReplacementFaults();
                EXPECT_EQ(directoryEntries(), files) << what;  // no temporary beside them
                // Only a late failure of a save to slowa.dik itself leaves the new bytes there;
                // otherwise the old file must be whole.
                EXPECT_EQ(fileBytes("slowa.dik"), c.renamed && way.target == "slowa.dik" ? changed : kEntries2)
                    << what;
                if (way.target != "slowa.dik" && c.renamed) {
                    EXPECT_EQ(fileBytes(way.target), changed) << what;
                }
                EXPECT_EQ(hint(), "Błąd. Zapis nie powiódł się.") << what;
                EXPECT_EQ(border(), bottomBorder("[2/2]", true)) << what;
                EXPECT_NE(title().find(" Edycja: slowa "), std::string::npos) << what << ": " << title();
                EXPECT_EQ(field(14), inField("Hundx")) << what;
                EXPECT_EQ(cursor(), "35,14") << what;  // in meaning 1, where it was
            });
            // No answer follows this key. After a late failure the file on disk already has the
            // editor's own new bytes, and the editor must not take them for a change by another
            // program and ask.
            play(keys, "{^S}");
            EXPECT_EQ(runScript(), kScriptExhausted) << what;
            // Clears once more in case the hook above was never reached; faults left standing
            // would make the next pass fail for the wrong reason.
            clearReplacementFaults();
            EXPECT_EQ(fileBytes("slowa.dik"), changed) << what;
            EXPECT_EQ(directoryEntries(), files) << what;
            EXPECT_EQ(hint(), kHint21) << what;
            EXPECT_EQ(border(), bottomBorder("[2/2]")) << what;
        }
    }
}

// Goes through the main loop instead of calling the editor, so it covers the way in from the main
// screen and back. The list gives the name in capitals, SLOWA, while the file is slowa.dik.
TEST_F(EditorTest, CtrlOOpensTheChosenDictionaryAndEscReturnsToTheMainScreen) {
    fs::create_directory("slowniki");
    writeFileBytes("slowniki/slowa.dik", kEntries2);
    // The main loop works on globals such as currentDictionary, which the fixture does not renew,
    // so values from an earlier test have to be cleared.
    resetShellGlobals();
    play(keys, "{^O}{enter}");
    then([&] {
        EXPECT_NE(title().find(" Edycja: SLOWA "), std::string::npos) << screenDump(con);
        EXPECT_EQ(field(11), inField("kot"));
    });
    // The change is dropped through the leave box: two steps to the left of " Anuluj " is " Odrzuć
    // ".
    play(keys, "x{esc}{left}{left}{enter}");
    then([&] {
        EXPECT_EQ(textAt(con, 1, 1, 13), " F1: Słowniki");
        EXPECT_EQ(hint(), "Nie dokonano zmian.         ");
        EXPECT_EQ(textAt(con, 10, 8, 10), "▒▒▒▒▒▒▒▒▒▒");
        EXPECT_EQ(currentDictionary, "SLOWA");
    });
    play(keys, "{esc}");
    // The Esc queued last reaches the main screen and does not end the loop by itself, so the
    // script runs out there.
    EXPECT_EQ(runScript([&] { mainLoop(con); }), kScriptExhausted);
    // The full path holds whatever directory is current by now.
    EXPECT_EQ(fileBytes(dir.path() / "slowniki" / "slowa.dik"), kEntries2);
}

}  // namespace
}  // namespace zapamix
