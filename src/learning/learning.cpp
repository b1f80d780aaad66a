#include "learning/learning.h"

#include <array>
#include <chrono>
#include <optional>

#include "console/colours.h"
#include "dictionary/dictionary_file.h"
#include "screen/box.h"
#include "screen/clicks.h"
#include "screen/draw.h"
#include "screen/hints.h"
#include "screen/line_input.h"
#include "screen/menu.h"
#include "screen/status_line.h"
#include "text/codepage852.h"

namespace zapamix {

namespace {

using namespace colour;

// The counters on the menu bar's row; the two blanks behind each number wipe
// the digits of a longer number before it.
constexpr int kCountersRow = 1;
// With three digits and the two blanks, the first counter ends at column 21 and the second at 41,
// so neither touches the next.
constexpr int kEntryCountX = 2, kLearnedX = 25, kLeftX = 45;
constexpr std::string_view kEntryCountLabel = "Liczba słówek: "_cp;
constexpr std::string_view kLearnedLabel = "Nauczonych: "_cp;
constexpr std::string_view kLeftLabel = "Pozostało: "_cp;
constexpr std::string_view kCounterEnd = "  ";

// The question window, titled with the dictionary's name; the question
// holds a word and is written into it as data.
constexpr int kAnswerX = 29, kAnswerY = 15, kAnswerLength = 30;
constexpr std::array<BoxText, 2> kQuestionTexts{{
    {18, kAnswerY, "Odpowiedz:"_cp, black},
    {kAnswerX, kAnswerY + 1, placeholderRow(kAnswerLength), darkGrey},
}};
constexpr Box kQuestionBox{.x1 = 10, .y1 = 7, .x2 = 70, .y2 = 21, .colours = kColourRoles.entryWindow,
                           .texts = kQuestionTexts};
constexpr std::string_view kTitleStart = " Słownik: "_cp;
constexpr int kQuestionRow = 11;
constexpr std::string_view kQuestionStart = "Co znaczy słówko "_cp;

// The boxes over the question window. Their texts that hold a word are
// written beside them, as data.
constexpr Box kRightBox{.x1 = 17, .y1 = 9, .x2 = 63, .y2 = 17, .title = " Dobrze "_cp, .colours = kColourRoles.dialog,
                        .keyHint = Hint::pressAnyKey};
constexpr Box kWrongBox{.x1 = 15, .y1 = 9, .x2 = 65, .y2 = 17, .title = " Źle "_cp, .colours = kColourRoles.dialog,
                        .keyHint = Hint::pressAnyKey};
constexpr std::string_view kRightStart = "Tak, "_cp;
constexpr std::string_view kWrongStart = "Niestety, "_cp;
constexpr std::string_view kMeaningsFollow = " oznacza:"_cp;
constexpr int kFirstLineRow = 11, kFirstMeaningRow = 13;

constexpr std::array<BoxText, 1> kAllLearnedTexts{{{kCentre, 12, "Gratuluje! Udało Ci się opanować"_cp, white}}};
constexpr Box kAllLearnedBox{.x1 = 17, .y1 = 9, .x2 = 63, .y2 = 17, .title = " Wszystkie nauczone "_cp,
                             .colours = kColourRoles.dialog, .texts = kAllLearnedTexts, .keyHint = Hint::pressAnyKey};
constexpr int kAllLearnedNameRow = 14;
constexpr std::string_view kAllLearnedNameStart = "wszystkie słówka ze słownika "_cp;

constexpr std::array<BoxText, 1> kBreakOffTexts{{{kCentre, 12, "Czy napewno chcesz przerwać naukę?"_cp, lightGrey}}};
constexpr Box kBreakOffBox{.x1 = 19, .y1 = 9, .x2 = 60, .y2 = 16, .title = " Uwaga! "_cp,
                           .colours = kColourRoles.dialog, .texts = kBreakOffTexts, .buttons = &kStopLearningButtons};
constexpr ButtonChoice kBreakOff = ButtonChoice::second;

constexpr std::array<BoxText, 1> kNoWordsTexts{{{kCentre, 12, "Ten słownik nie posiada żadnych słówek."_cp, red}}};
constexpr Box kNoWordsBox{.x1 = 17, .y1 = 9, .x2 = 63, .y2 = 15, .title = " Brak słówek "_cp,
                          .colours = kColourRoles.window, .texts = kNoWordsTexts, .keyHint = Hint::pressAnyKey};

// The slot is used unchecked, so the entries must be loaded and currentEntry must be 1 to
// entryCount.
LearnEntry& current(LearningState& s) { return *s.dictionary.entries[s.currentEntry]; }

void writeCounter(Console& con, int x, std::string_view label, std::uint8_t value) {
    const std::string text = std::string(label) + byteToText(value) + std::string(kCounterEnd);
    writeAt(con, x, kCountersRow, text, WriteMode::absolute, kColourRoles.menuBar.bg);
}

void showAnswerBox(Console& con, LearningState& s, const Box& box, std::string_view start) {
    drawBox(con, box);
    const LearnEntry& entry = current(s);
    setForeground(con, lightGrey);
    writeDataAt(con, 0, kFirstLineRow, std::string(start) + entry.word + std::string(kMeaningsFollow),
                WriteMode::centred, box.colours.bg);
    setForeground(con, yellow);
    for (std::size_t i = 0; i < entry.meanings.size(); ++i)
        writeDataAt(con, 0, kFirstMeaningRow + static_cast<int>(i), entry.meanings[i], WriteMode::centred,
                    box.colours.bg);
}

void askWord(Console& con, LearningState& s, std::mt19937& random) {
    s.currentEntry = drawWord(s.dictionary, random);
    if (showQuestion(con, s) == LineResult::cancelled) {
        s.step = LearnStep::confirmBreakOff;
    } else {
        s.step = judgeAnswer(s.answer, current(s));
    }
}

void rightAnswer(Console& con, LearningState& s) {
    showAnswerBox(con, s, kRightBox, kRightStart);
    current(s).learned = true;
    ++s.learnedCount;
    runDrawnBox(con, kRightBox);
    s.step = s.learnedCount == s.dictionary.entryCount ? LearnStep::allLearned : LearnStep::askWord;
}

void wrongAnswer(Console& con, LearningState& s) {
    showAnswerBox(con, s, kWrongBox, kWrongStart);
    runDrawnBox(con, kWrongBox);
    s.step = LearnStep::askWord;
}

void allLearned(Console& con, LearningState& s) {
    setForeground(con, black);
    writeCounter(con, kLearnedX, kLearnedLabel, s.dictionary.entryCount);
    writeCounter(con, kLeftX, kLeftLabel, 0);
    drawBox(con, kAllLearnedBox);
    setForeground(con, white);
    writeDataAt(con, 0, kAllLearnedNameRow, std::string(kAllLearnedNameStart) + s.dictionaryName + ".",
                WriteMode::centred, kAllLearnedBox.colours.bg);
    runDrawnBox(con, kAllLearnedBox);
    s.step = LearnStep::finished;
}

void confirmBreakOff(Console& con, LearningState& s) {
    colourExitItem(con, kColourRoles.menuBarHighlight);
    s.step = runBox(con, kBreakOffBox) == kBreakOff ? LearnStep::finished : LearnStep::askWord;
    colourExitItem(con, kColourRoles.menuBar);
}

void noWords(Console& con, LearningState& s) {
    showMenuBar(con, MenuBar::plain);
    runBox(con, kNoWordsBox);
    s.step = LearnStep::finished;
}

std::optional<std::uint32_t> fixedSeed;

}  // namespace

std::mt19937 clockSeededRandom() {
    if (fixedSeed) return std::mt19937(*fixedSeed);
    const auto now = static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
    std::seed_seq seed{static_cast<std::uint32_t>(now), static_cast<std::uint32_t>(now >> 32)};
    return std::mt19937(seed);
}

void fixLearningSeed(std::uint32_t seed) { fixedSeed = seed; }

void loadLearnEntries(LearningState& state) {
    orRuntimeError(loadDictionary(state.dictionaryFile, state.dictionary));
}

// Both ends are included: 3 entries give 0 to 3, so entry 1 has two chances in four and the others
// one each. Learned entries are drawn and passed over, so the last of 100 words takes about 101
// draws on average if it isn't entry 1. With no unlearned entry left this would not return.
std::uint8_t drawWord(const Dictionary<LearnEntry>& dict, std::mt19937& random) {
    std::uniform_int_distribution<int> values(0, dict.entryCount);
    return drawUnlearned(dict, [&] { return values(random); });
}

// Nothing is trimmed and case counts, so "haus" is wrong for "Haus". One matching meaning is
// enough, whichever it is.
LearnStep judgeAnswer(std::string_view answer, const LearnEntry& entry) {
    if (answer.empty()) return LearnStep::wrongAnswer;
    for (const std::string& meaning : entry.meanings)
        if (answer == meaning) return LearnStep::rightAnswer;
    return LearnStep::wrongAnswer;
}

LineResult showQuestion(Console& con, LearningState& state) {
    const std::uint8_t count = state.dictionary.entryCount;
    showHint(con, Hint::answer);
    setForeground(con, black);
    writeCounter(con, kEntryCountX, kEntryCountLabel, count);
    writeCounter(con, kLearnedX, kLearnedLabel, state.learnedCount);
    writeCounter(con, kLeftX, kLeftLabel, static_cast<std::uint8_t>(count - state.learnedCount));

    drawBox(con, kQuestionBox, std::string(kTitleStart) + state.dictionaryName + " ");
    setForeground(con, black);
    writeDataAt(con, 0, kQuestionRow, std::string(kQuestionStart) + current(state).word + "?", WriteMode::centred,
                lightGrey);

    state.answer.clear();
    // The bar holds only "Esc: Wyjście".
    return editLine(con, kAnswerX, kAnswerY, kAnswerLength, state.answer, LineMode::plainText,
                    [](const InputEvent& event) {
                        const std::optional<Key> k = barKeyAt(MenuBar::learningRun, event);
                        return k ? KeyList{*k} : KeyList{};
                    });
}

void learnDictionary(Console& con, const DictionaryFile& file, std::mt19937& random) {
    LearningState s;
    assignText(s.dictionaryName, file.name);
    s.dictionaryFile = file;
    s.currentEntry = 1;
    s.learnedCount = 0;
    s.step = LearnStep::askWord;
    loadLearnEntries(s);
    if (s.dictionary.entryCount == 0) {
        s.step = LearnStep::noWords;
    } else {
        showMenuBar(con, MenuBar::learningRun);
    }

    while (s.step != LearnStep::finished) {
        switch (s.step) {
            case LearnStep::askWord:
                askWord(con, s, random);
                break;
            case LearnStep::confirmBreakOff:
                confirmBreakOff(con, s);
                break;
            case LearnStep::rightAnswer:
                rightAnswer(con, s);
                break;
            case LearnStep::wrongAnswer:
                wrongAnswer(con, s);
                break;
            case LearnStep::allLearned:
                allLearned(con, s);
                break;
            case LearnStep::noWords:
                noWords(con, s);
                break;
            case LearnStep::finished:
                break;
        }
    }

    closeBox(con, kQuestionBox);
    showMenuBar(con, MenuBar::plain);
    showHint(con, Hint::chooseAnOption);
}

}  // namespace zapamix
