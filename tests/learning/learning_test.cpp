#include "learning/learning.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "shell/globals.h"
#include "shell/main_loop.h"
#include "support/dik_bytes.h"
#include "support/key_script.h"
#include "support/scripted_backend.h"
#include "support/temp_directory.h"
#include "support/utf8_text.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

using testing::bgAt;
using testing::boxColours;
using testing::boxText;
using testing::DikEntry;
using testing::dikBytes;
using testing::dictionaryFileOf;
using testing::exitCodeOf;
using testing::fgAt;
using testing::fileBytes;
using testing::kReturned;
using testing::kScriptExhausted;
using testing::play;
using testing::repeated;
using testing::screenDump;
using testing::textAt;
using testing::writeFileBytes;

// A description line, then the word and its three meanings, one to a line. The second meaning is
// empty, so the boxes that list the meanings have a gap to close.
constexpr std::string_view kOneWord = "opis\r\ndom\r\nhouse\r\n\r\nhome\r\n";

// Entries count from 1; slot 0 stays null, so code that touches it would fail here.
Dictionary<LearnEntry> entriesOf(int count) {
    Dictionary<LearnEntry> dict;
    dict.entryCount = static_cast<std::uint8_t>(count);
    for (int i = 1; i <= count; ++i) dict.entries[static_cast<std::size_t>(i)] = std::make_unique<LearnEntry>();
    return dict;
}

// Remembers the word of every question when it is first shown, that is
// when the answer field is still empty.
class QuestionLog : public testing::ScriptedBackend {
public:
    // A question is recognised by the hint in row 25 and a blank in column 29 of row 15, where the
    // answer starts. The word is what stands between the fixed opening and the first question
    // mark, so a test word must not contain one.
    void present(const CellGrid& cells, int cursorX, int cursorY) override {
        ScriptedBackend::present(cells, cursorX, cursorY);
        if (con == nullptr || textAt(*con, 2, 25, 5) != "Wpisz" || textAt(*con, 29, 15, 1) != " ") return;
        std::string row = textAt(*con, 11, 11, 59);
        const std::string start = "Co znaczy słówko ";
        row = row.substr(row.find(start) + start.size());
        asked.push_back(row.substr(0, row.find('?')));
    }
    // Set after construction, because the console is built with this backend and can't exist
    // before it. Until then present logs nothing.
    const Console* con = nullptr;
    std::vector<std::string> asked;
};

struct LearningTest : ::testing::Test {
    testing::TempDirectory dir;
    // keys has to be declared before con, which is built with it.
    QuestionLog keys;
    Console con{keys};
    // A fixed seed, so a failing run can be repeated exactly.
    std::mt19937 random{20240611};

    LearningTest() { keys.con = &con; }
    int run() {
        return exitCodeOf([&] { learnDictionary(con, dictionaryFileOf("ABC"), random); });
    }
    std::string hint() const { return textAt(con, 2, 25, 24); }
};

// The desktop over the question window and its shadow, the plain menu bar
// and hint 1, as the main screen shows them.
void expectMainScreen(const Console& con) {
    EXPECT_EQ(textAt(con, 2, 1, 12), "F1: Słowniki") << screenDump(con);
    EXPECT_EQ(bgAt(con, 2, 1), 6);
    // 63 columns by 16 rows are the question window with its shadow, so a remnant of either would
    // show here.
    EXPECT_EQ(boxText(con, 10, 7, 72, 22), repeated(repeated("▒", 63) + "\n", 16));
    EXPECT_EQ(boxColours(con, 10, 7, 72, 22), repeated(std::string(63, '1') + "\n", 16));
    EXPECT_EQ(textAt(con, 2, 25, 23), "Wybierz którąś z opcji.");
}

TEST(JudgeAnswer, ByteForByteAgainstTheThreeMeanings) {
    LearnEntry entry;
    entry.word = "dom";
    // The third meaning is held in code page 852, as in the files, so the comparison covers bytes
    // above 127 too.
    entry.meanings = {{"house", "a home", std::string("żółw"_cp)}};
    struct Case {
        std::string answer;
        LearnStep step;
    };
    const std::vector<Case> cases = {
        {"house", LearnStep::rightAnswer},
        {"a home", LearnStep::rightAnswer},
        {std::string("żółw"_cp), LearnStep::rightAnswer},
        {"House", LearnStep::wrongAnswer},
        {" house", LearnStep::wrongAnswer},
        {"house ", LearnStep::wrongAnswer},
        {"a  home", LearnStep::wrongAnswer},
        {"ahome", LearnStep::wrongAnswer},
        {"hous", LearnStep::wrongAnswer},
        {std::string("ŻÓŁW"_cp), LearnStep::wrongAnswer},
        {"dom", LearnStep::wrongAnswer},
        {"", LearnStep::wrongAnswer},
    };
    for (const Case& c : cases) EXPECT_EQ(judgeAnswer(c.answer, entry), c.step) << c.answer;

    // An empty meaning is never a right answer, not even to an empty one.
    entry.meanings = {{"house", "", ""}};
    EXPECT_EQ(judgeAnswer("", entry), LearnStep::wrongAnswer);
}

TEST(DrawWord, ZeroLandsOnEntryOneAndLearnedEntriesAreDrawnAgain) {
    Dictionary<LearnEntry> dict = entriesOf(4);
    auto drawFrom = [&](std::vector<int> values) {
        std::size_t next = 0;
        const std::uint8_t entry = drawUnlearned(dict, [&] { return values.at(next++); });
        EXPECT_EQ(next, values.size()) << "every value used, none more";
        return entry;
    };
    EXPECT_EQ(drawFrom({0}), 1);
    EXPECT_EQ(drawFrom({1}), 1);
    EXPECT_EQ(drawFrom({4}), 4);
    dict.entries[1]->learned = true;
    dict.entries[3]->learned = true;
    EXPECT_EQ(drawFrom({0, 1, 3, 3, 2}), 2);
    EXPECT_EQ(drawFrom({3, 0, 4}), 4);
}

// Chi-squared with as many degrees of freedom as cells less one; for a
// correct draw the bound is passed with a chance below one in 10^5, and the
// seed is fixed, so the test gives the same answer on every run.
double chiSquared(const std::map<int, int>& counts, const std::map<int, double>& shares, int draws) {
    // Sums (seen - expected)² / expected over the entries in shares. An entry that was never drawn
    // counts as 0 seen, but one that shares leaves out isn't looked at, so draws of a learned
    // entry need a check of their own.
    double sum = 0;
    for (const auto& [entry, share] : shares) {
        const double expected = share * draws;
        const auto found = counts.find(entry);
        const double seen = found == counts.end() ? 0 : found->second;
        sum += (seen - expected) * (seen - expected) / expected;
    }
    return sum;
}

TEST(DrawWord, EntryOneComesTwiceAsOftenAndLearnedEntriesNever) {
    std::mt19937 random(7);
    Dictionary<LearnEntry> dict = entriesOf(5);
    constexpr int kDraws = 60000;

    std::map<int, int> counts;
    for (int i = 0; i < kDraws; ++i) ++counts[drawWord(dict, random)];
    EXPECT_EQ(counts.size(), 5u);
    // 4 degrees of freedom: P(chi2 > 28) is about 1.2e-5.
    EXPECT_LT(chiSquared(counts, {{1, 2 / 6.0}, {2, 1 / 6.0}, {3, 1 / 6.0}, {4, 1 / 6.0}, {5, 1 / 6.0}}, kDraws), 28);

    dict.entries[3]->learned = true;
    counts.clear();
    for (int i = 0; i < kDraws; ++i) ++counts[drawWord(dict, random)];
    EXPECT_EQ(counts.count(3), 0u);
    // 3 degrees of freedom: P(chi2 > 25) is about 1.6e-5.
    EXPECT_LT(chiSquared(counts, {{1, 2 / 5.0}, {2, 1 / 5.0}, {4, 1 / 5.0}, {5, 1 / 5.0}}, kDraws), 25);

    // Entry 1 learned: the value 0 stands for it too, so the rest stay even.
    dict.entries[1]->learned = true;
    counts.clear();
    for (int i = 0; i < kDraws; ++i) ++counts[drawWord(dict, random)];
    EXPECT_LT(chiSquared(counts, {{2, 1 / 3.0}, {4, 1 / 3.0}, {5, 1 / 3.0}}, kDraws), 23);
}

TEST_F(LearningTest, LoadingHoldsAHundredEntriesTheLastBeingTheFilesLast) {
    std::vector<DikEntry> entries;
    for (int i = 1; i <= 101; ++i) entries.push_back({"w" + std::to_string(i), "m", "", ""});
    writeFileBytes("big.dik", dikBytes("opis", entries));
    LearningState state;
    state.dictionaryName = "BIG";
    state.dictionaryFile = dictionaryFileOf("BIG");
    loadLearnEntries(state);
    EXPECT_EQ(state.dictionary.entryCount, 100);
    EXPECT_EQ(state.dictionary.entries[99]->word, "w99");
    EXPECT_EQ(state.dictionary.entries[100]->word, "w101");
    for (int i = 1; i <= 100; ++i) EXPECT_FALSE(state.dictionary.entries[static_cast<std::size_t>(i)]->learned);
}

TEST_F(LearningTest, TheQuestion) {
    writeFileBytes("abc.dik", std::string(kOneWord));
    // No Enter, so the run stops with the question open and two letters typed.
    play(keys, "ho");
    EXPECT_EQ(run(), kScriptExhausted);

    EXPECT_EQ(textAt(con, 1, 1, 80),
              " Liczba słówek: 1       Nauczonych: 0       Pozostało: 1           Esc: Wyjście ");
    // Black on brown from each counter's column to its two trailing blanks.
    EXPECT_EQ(boxColours(con, 1, 1, 80, 1),
              "10000000000000000001111100000000000000011111000000000000001111111111111111111111\n");
    EXPECT_EQ(boxColours(con, 1, 1, 80, 1, true), std::string(80, '6') + "\n");
    EXPECT_EQ(boxText(con, 10, 7, 72, 22),
              "╔═══════════════════════ Słownik: ABC ══════════════════════╗  \n"
              "║                                                           ║▒▒\n"
              "║                                                           ║▒▒\n"
              "║                                                           ║▒▒\n"
              "║                   Co znaczy słówko dom?                   ║▒▒\n"
              "║                                                           ║▒▒\n"
              "║                                                           ║▒▒\n"
              "║                                                           ║▒▒\n"
              "║       Odpowiedz: ho                                       ║▒▒\n"
              "║                  ˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙           ║▒▒\n"
              "║                                                           ║▒▒\n"
              "║                                                           ║▒▒\n"
              "║                                                           ║▒▒\n"
              "║                                                           ║▒▒\n"
              "╚═══════════════════════════════════════════════════════════╝▒▒\n"
              "  ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n")
        << screenDump(con);
    EXPECT_EQ(fgAt(con, 10, 7), 6);
    EXPECT_EQ(bgAt(con, 34, 7), 7);
    // Centred by column 40 less half the length: 21 characters from column 30.
    EXPECT_EQ(boxColours(con, 29, 11, 51, 11), "80000000000000000000008\n");
    EXPECT_EQ(fgAt(con, 18, 15), 0);
    EXPECT_EQ(fgAt(con, 29, 16), 8);
    EXPECT_EQ(boxColours(con, 29, 15, 59, 15, true), std::string(31, '7') + "\n");
    EXPECT_EQ(textAt(con, 2, 25, 79),
              "Wpisz odpowiedź, poczym zatwierdź klawiszem Enter.                    │ Nauka  ");
    // The answer starts in column 29, so after two letters the cursor is in column 31.
    EXPECT_EQ(keys.lastCursorX(), 31);
    EXPECT_EQ(keys.lastCursorY(), 15);
}

TEST_F(LearningTest, AOneWordDictionaryIsAskedUntilRightThenAllLearned) {
    writeFileBytes("abc.dik", std::string(kOneWord));
    // Kept to show at the end that a complete run leaves the dictionary file as it was; what has
    // been learned isn't written to it.
    const std::string before = fileBytes("abc.dik");
    // Wrong, then an extended key dismisses the box: its scan code must not
    // land in the next answer, which is right.
    play(keys, "House{enter}{f1}home{enter}");
    EXPECT_EQ(run(), kScriptExhausted);
    // With a single word the draw can only come back to it after the wrong answer, so dom is asked
    // twice.
    EXPECT_EQ(keys.asked, (std::vector<std::string>{"dom", "dom"}));
    EXPECT_EQ(boxText(con, 17, 9, 65, 18),
              "╔═══════════════════ Dobrze ══════════════════╗  \n"
              "║                                             ║▒▒\n"
              "║              Tak, dom oznacza:              ║▒▒\n"
              "║                                             ║▒▒\n"
              "║                    house                    ║▒▒\n"
              "║                                             ║▒▒\n"
              "║                    home                     ║▒▒\n"
              "║                                             ║▒▒\n"
              "╚═════════════════════════════════════════════╝▒▒\n"
              "  ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n")
        << screenDump(con);
    // The meanings are the yellow lines in rows 13 and 15. The empty second meaning takes no row,
    // so home follows house directly.
    EXPECT_EQ(boxColours(con, 17, 9, 63, 15),
              "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\n"
              "F888888888888888888888888888888888888888888888F\n"
              "F888888888888887777777777777777788888888888888F\n"
              "F888888888888888888888888888888888888888888888F\n"
              "F88888888888888888888EEEEE88888888888888888888F\n"
              "F888888888888888888888888888888888888888888888F\n"
              "F88888888888888888888EEEE888888888888888888888F\n");
    EXPECT_EQ(boxColours(con, 17, 9, 63, 17, true), repeated(std::string(47, '1') + "\n", 9));
    EXPECT_EQ(hint(), "Naciśnij dowolny kawisz.");
    // Counted after the box: row 1 still shows the counts of the question.
    EXPECT_EQ(textAt(con, 25, 1, 35), "Nauczonych: 0       Pozostało: 1   ");

    // A new run from the start, with nothing learned yet. The extra key closes the box for the
    // right answer, and the next box appears with the counters brought up to date.
    play(keys, "House{enter}{f1}home{enter}x");
    EXPECT_EQ(run(), kScriptExhausted);
    EXPECT_EQ(textAt(con, 1, 1, 80),
              " Liczba słówek: 1       Nauczonych: 1       Pozostało: 0           Esc: Wyjście ");
    EXPECT_EQ(boxColours(con, 1, 1, 80, 1),
              "10000000000000000001111100000000000000011111000000000000001111111111111111111111\n");
    EXPECT_EQ(boxText(con, 17, 9, 65, 18),
              "╔═════════════ Wszystkie nauczone ════════════╗  \n"
              "║                                             ║▒▒\n"
              "║                                             ║▒▒\n"
              "║      Gratuluje! Udało Ci się opanować       ║▒▒\n"
              "║                                             ║▒▒\n"
              "║      wszystkie słówka ze słownika ABC.      ║▒▒\n"
              "║                                             ║▒▒\n"
              "║                                             ║▒▒\n"
              "╚═════════════════════════════════════════════╝▒▒\n"
              "  ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n")
        << screenDump(con);
    EXPECT_EQ(boxColours(con, 17, 11, 63, 14),
              "F888888888888888888888888888888888888888888888F\n"
              "F888888FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF8888888F\n"
              "F888888888888888888888888888888888888888888888F\n"
              "F888888FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF888888F\n");
    EXPECT_EQ(bgAt(con, 40, 12), 1);
    EXPECT_EQ(hint(), "Naciśnij dowolny kawisz.");

    // One key for each of the two boxes. The run then has to return without asking for another.
    play(keys, "House{enter}{f1}home{enter}xx");
    EXPECT_EQ(run(), kReturned);
    EXPECT_EQ(keys.keysLeft(), 0u);
    expectMainScreen(con);
    EXPECT_EQ(fileBytes("abc.dik"), before);
}

TEST_F(LearningTest, AWrongAnswerShowsTheMeaningsAndCountsNothing) {
    // The longest first line the box holds: a word of 30 characters. An
    // empty answer is wrong although meaning 2 is empty.
    const std::string word(30, 'w');
    // "Niestety, " has 10 characters, the word 30 and " oznacza:" 9, together 49, which is exactly
    // the space between the borders.
    writeFileBytes("abc.dik", dikBytes("opis", {{word, "m1", "", "m3"}}));
    play(keys, "{enter}");
    EXPECT_EQ(run(), kScriptExhausted);
    EXPECT_EQ(boxText(con, 15, 9, 67, 18),
              "╔══════════════════════ Źle ══════════════════════╗  \n"
              "║                                                 ║▒▒\n"
              "║Niestety, wwwwwwwwwwwwwwwwwwwwwwwwwwwwww oznacza:║▒▒\n"
              "║                                                 ║▒▒\n"
              "║                       m1                        ║▒▒\n"
              "║                                                 ║▒▒\n"
              "║                       m3                        ║▒▒\n"
              "║                                                 ║▒▒\n"
              "╚═════════════════════════════════════════════════╝▒▒\n"
              "  ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n")
        << screenDump(con);
    EXPECT_EQ(boxColours(con, 15, 9, 65, 15),
              "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF\n"
              "F8888888888888888888888888888888888888888888888888F\n"
              "F7777777777777777777777777777777777777777777777777F\n"
              "F8888888888888888888888888888888888888888888888888F\n"
              "F88888888888888888888888EE888888888888888888888888F\n"
              "F8888888888888888888888888888888888888888888888888F\n"
              "F88888888888888888888888EE888888888888888888888888F\n");
    EXPECT_EQ(boxColours(con, 15, 9, 65, 17, true), repeated(std::string(51, '1') + "\n", 9));
    EXPECT_EQ(hint(), "Naciśnij dowolny kawisz.");

    // The same word again at once, nothing counted, the field empty.
    play(keys, "{enter} ");
    EXPECT_EQ(run(), kScriptExhausted);
    // The log runs on over both runs: one question in the first, then two in the second, where the
    // blank closes the box.
    EXPECT_EQ(keys.asked, (std::vector<std::string>{word, word, word}));
    EXPECT_EQ(textAt(con, 2, 1, 55), "Liczba słówek: 1       Nauczonych: 0       Pozostało: 1");
    EXPECT_EQ(textAt(con, 29, 15, 31), std::string(31, ' '));
}

TEST_F(LearningTest, ControlBytesInAWordShowAsGlyphs) {
    // Bell, backspace, line feed and escape in the word, tab and form feed in the meaning. Treated
    // as control characters they would move the cursor or vanish; here each has to fill one cell.
    writeFileBytes("abc.dik", dikBytes("opis", {{"a\x07\x08\x0A\x1B", "\x09\x0C", "x", ""}}));
    // Compares the raw glyph values with the bytes, so the check doesn't depend on how textAt
    // would show such characters.
    auto expectGlyphs = [&](int x, int y, std::string_view bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i)
            EXPECT_EQ(cellAt(con, x + static_cast<int>(i), y).glyph, static_cast<std::uint8_t>(bytes[i]))
                << "column " << x + static_cast<int>(i) << ", row " << y << "\n"
                << screenDump(con);
    };
    play(keys, "x");
    EXPECT_EQ(run(), kScriptExhausted);
    // The line has 23 characters, so centring puts it in columns 29 to 51. The blanks checked on
    // either side show that no byte took more or less than one column.
    expectGlyphs(29, 11, "Co znaczy s\x88\xA2wko a\x07\x08\x0A\x1B?");
    EXPECT_EQ(textAt(con, 28, 11, 1), " ");
    EXPECT_EQ(textAt(con, 52, 11, 1), " ");

    play(keys, "x{enter}");
    EXPECT_EQ(run(), kScriptExhausted);
    expectGlyphs(31, 11, "Tak, a\x07\x08\x0A\x1B oznacza:");
    // Two characters centre on column 39, which leaves column 41 blank.
    expectGlyphs(39, 13, "\x09\x0C");
    EXPECT_EQ(textAt(con, 41, 13, 1), " ");
}

TEST_F(LearningTest, NoWords) {
    // A description line and nothing after it, which makes a dictionary with no entries.
    writeFileBytes("abc.dik", "tylko opis\r\n");
    const std::string before = fileBytes("abc.dik");
    EXPECT_EQ(run(), kScriptExhausted);
    EXPECT_EQ(boxText(con, 17, 9, 65, 16),
              "╔════════════════ Brak słówek ════════════════╗  \n"
              "║                                             ║▒▒\n"
              "║                                             ║▒▒\n"
              "║   Ten słownik nie posiada żadnych słówek.   ║▒▒\n"
              "║                                             ║▒▒\n"
              "║                                             ║▒▒\n"
              "╚═════════════════════════════════════════════╝▒▒\n"
              "  ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n")
        << screenDump(con);
    EXPECT_EQ(boxColours(con, 17, 9, 63, 12),
              "44444444444444444444444444444444444444444444444\n"
              "48888888888888888888888888888888888888888888884\n"
              "48888888888888888888888888888888888888888888884\n"
              "48884444444444444444444444444444444444444448884\n");
    EXPECT_EQ(boxColours(con, 17, 9, 63, 15, true), repeated(std::string(47, '7') + "\n", 7));
    // The menu bar is still the main screen's: the counters of a run don't appear when there is
    // nothing to learn.
    EXPECT_EQ(textAt(con, 2, 1, 27), "F1: Słowniki     F2: Nauka ");
    EXPECT_EQ(hint(), "Naciśnij dowolny kawisz.");
    EXPECT_TRUE(keys.asked.empty());

    // F1 would open a menu on the main screen. Here it only closes the box, and no part of it may
    // be left to be read as a further key.
    play(keys, "{f1}");
    EXPECT_EQ(run(), kReturned);
    EXPECT_EQ(keys.keysLeft(), 0u);
    expectMainScreen(con);
    EXPECT_EQ(fileBytes("abc.dik"), before);
}

TEST_F(LearningTest, TheBreakOffQuestion) {
    writeFileBytes("abc.dik", std::string(kOneWord));
    play(keys, "ho{esc}");
    EXPECT_EQ(run(), kScriptExhausted);
    // Starts two columns left of the box, where the O of "Odpowiedz:" is still visible: the
    // question window stays behind the box.
    EXPECT_EQ(boxText(con, 17, 9, 62, 17),
              "  ╔════════════════ Uwaga! ════════════════╗  \n"
              "  ║                                        ║▒▒\n"
              "  ║                                        ║▒▒\n"
              "  ║   Czy napewno chcesz przerwać naukę?   ║▒▒\n"
              "  ║                                        ║▒▒\n"
              "  ║       Przerwij          Anuluj         ║▒▒\n"
              " O║                                        ║▒▒\n"
              "  ╚════════════════════════════════════════╝▒▒\n"
              "    ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n")
        << screenDump(con);
    EXPECT_EQ(boxColours(con, 19, 12, 60, 14),
              "F8887777777777777777777777777777777777888F\n"
              "F8888888888888888888888888888888888888888F\n"
              "F888888FFFFFFFFFF88888888FFFFFFFF88888888F\n");
    // " Anuluj " selected on red, " Przerwij " idle on the box's blue.
    EXPECT_EQ(boxColours(con, 19, 14, 60, 14, true), "111111111111111111111111144444444111111111\n");
    // The menu bar's Esc item, blue on light grey while the question is open.
    EXPECT_EQ(textAt(con, 67, 1, 14), " Esc: Wyjście ");
    EXPECT_EQ(boxColours(con, 67, 1, 80, 1), "11111111111111\n");
    // Only the 12 middle columns turn light grey; columns 67 and 80 keep the bar's brown.
    EXPECT_EQ(boxColours(con, 67, 1, 80, 1, true), "67777777777776\n");
    EXPECT_EQ(textAt(con, 2, 25, 19), "<-, ->: Wybór opcji");
}

TEST_F(LearningTest, BreakingOffAndCancellingIt) {
    writeFileBytes("abc.dik", std::string(kOneWord));
    struct Case {
        const char* what;
        const char* keysOnButtons;
        bool finished;
    };
    const std::vector<Case> cases = {
        {"Enter on Anuluj", "{enter}", false},
        {"Esc", "{esc}", false},
        {"Esc on Przerwij", "{left}{esc}", false},
        {"Przerwij", "{left}{enter}", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QuestionLog script;
        Console screen{script};
        script.con = &screen;
        play(script, std::string("ho{esc}") + c.keysOnButtons);
        const int code = exitCodeOf([&] { learnDictionary(screen, dictionaryFileOf("ABC"), random); });
        if (c.finished) {
            EXPECT_EQ(code, kReturned);
            EXPECT_EQ(script.keysLeft(), 0u);
            expectMainScreen(screen);
        } else {
            // A fresh question: the typed answer dropped, the Esc item
            // back to blue on brown.
            EXPECT_EQ(code, kScriptExhausted);
            EXPECT_EQ(script.asked, (std::vector<std::string>{"dom", "dom"}));
            EXPECT_EQ(textAt(screen, 29, 15, 31), std::string(31, ' '));
            EXPECT_EQ(boxColours(screen, 67, 1, 80, 1, true), "66666666666666\n");
            EXPECT_EQ(fgAt(screen, 68, 1), 1);
            EXPECT_EQ(textAt(screen, 2, 25, 5), "Wpisz");
            EXPECT_EQ(textAt(screen, 29, 9, 20), "                    ") << screenDump(screen);
        }
    }
}

TEST_F(LearningTest, ALearnedWordIsNeverAskedAgain) {
    // Every word means "x", so one script learns them in any order.
    std::vector<DikEntry> entries;
    std::vector<std::string> words;
    for (int i = 1; i <= 6; ++i) {
        words.push_back("word" + std::to_string(i));
        entries.push_back({words.back(), "", "x", ""});
    }
    writeFileBytes("abc.dik", dikBytes("opis", entries));
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        QuestionLog script;
        Console screen{script};
        script.con = &screen;
        std::mt19937 seeded(seed);
        // One wrong answer first, then right ones.
        play(script, "y{enter}k");
        for (int i = 0; i < 6; ++i) play(script, "x{enter}k");
        play(script, "k");
        EXPECT_EQ(exitCodeOf([&] { learnDictionary(screen, dictionaryFileOf("ABC"), seeded); }), kReturned);
        EXPECT_EQ(script.keysLeft(), 0u);
        ASSERT_EQ(script.asked.size(), 7u);
        std::vector<std::string> learned(script.asked.begin() + 1, script.asked.end());
        std::sort(learned.begin(), learned.end());
        EXPECT_EQ(learned, words);
    }
}

// From the main screen: Ctrl+U or the F2 menu, the chooser, the run.
TEST(LearningFromTheShell, ChosenInTheChooserLearnedAndBackOnTheMainScreen) {
    // fromMenu chooses between the two ways in; cancelled leaves the chooser with Esc before a
    // dictionary is taken.
    struct Case {
        const char* what;
        bool fromMenu;
        bool cancelled;
    };
    for (const Case& c : {Case{"Ctrl+U", false, false}, Case{"F2 menu", true, false},
                          Case{"chooser left with Esc", false, true}}) {
        SCOPED_TRACE(c.what);
        testing::TempDirectory dir;
        std::filesystem::create_directory("slowniki");
        writeFileBytes("slowniki/abc.dik", std::string(kOneWord));
        // The shell's state is global and would carry over from one case to the next.
        resetShellGlobals();
        QuestionLog keys;
        Console con{keys};
        keys.con = &con;
        play(keys, c.fromMenu ? "{f2}{enter}" : "{^U}");
        // Enter takes the only dictionary in the chooser, "home" is a right answer, and the two
        // k's close the box for it and the one that ends the run. After Esc nothing more is
        // needed.
        play(keys, c.cancelled ? "{esc}" : "{enter}home{enter}kk");
        // The main loop has to be waiting for another key, so a run or a cancelled chooser comes
        // back to it and doesn't end the program.
        EXPECT_EQ(exitCodeOf([&] { mainLoop(con); }), kScriptExhausted);
        EXPECT_EQ(keys.keysLeft(), 0u);
        EXPECT_EQ(keys.asked, c.cancelled ? std::vector<std::string>{} : std::vector<std::string>{"dom"});
        expectMainScreen(con);
        // The path starts from the test directory, so the check holds whatever directory is
        // current by now.
        EXPECT_EQ(fileBytes(dir.path() / "slowniki" / "abc.dik"), kOneWord);
    }
}

}  // namespace
}  // namespace zapamix
