// The learning run: words of one dictionary asked in random order until each
// has been answered right once. Progress lives in memory only.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <string_view>

#include "console/colours.h"
#include "console/console.h"
#include "dictionary/host_files.h"
#include "dictionary/records.h"
#include "screen/buttons.h"
#include "screen/line_input.h"
#include "text/codepage852.h"

namespace zapamix {

// The break-off question's buttons; " Przerwij " is button 2.
inline constexpr ButtonRow kStopLearningButtons{.right = 52, .y = 14, .label1 = kCancelButton, .gap1 = 8,
                                               .label2 = " Przerwij "_cp, .colours = kColourRoles.buttonsOnDialog};

enum class LearnStep : std::uint8_t {
    askWord = 0,
    confirmBreakOff = 1,
    rightAnswer = 30,
    wrongAnswer = 31,
    allLearned = 32,
    finished = 33,
    noWords = 100,
};

struct LearningState {
    std::string dictionaryName;
    // The file the chooser found, read once at the start.
    DictionaryFile dictionaryFile;
    // The description, entryCount and the entries 1 to entryCount.
    Dictionary<LearnEntry> dictionary;
    std::uint8_t learnedCount = 0;
    std::uint8_t currentEntry = 1;
    LearnStep step = LearnStep::askWord;
    std::string answer;
};

// The learning run's random source, seeded from the clock.
std::mt19937 clockSeededRandom();
// Seam for the benchmark: from now on clockSeededRandom starts from seed
// instead, so that a replayed session draws the same words. The program
// itself never sets it.
void fixLearningSeed(std::uint32_t seed);

// Runs a whole learning run over the dictionary of the file a directory
// search found; the file is only read.
void learnDictionary(Console& con, const DictionaryFile& file, std::mt19937& random);

// Loads the dictionary's entries, every one not learned.
void loadLearnEntries(LearningState& state);

// The entry one draw value r (0 to entryCount) lands on: 0 counts as 1, so
// entry 1 comes twice as often as any other.
inline std::uint8_t drawnEntry(int r) { return static_cast<std::uint8_t>(r == 0 ? 1 : r); }

// Draws until an unlearned entry comes up; nextValue gives r from 0 to
// entryCount. At least one entry must be unlearned.
template <typename NextValue>
std::uint8_t drawUnlearned(const Dictionary<LearnEntry>& dict, NextValue&& nextValue) {
    for (;;) {
        const std::uint8_t entry = drawnEntry(nextValue());
        if (!dict.entries[entry]->learned) return entry;
    }
}

// A fresh draw with each of the entryCount + 1 values equally likely.
std::uint8_t drawWord(const Dictionary<LearnEntry>& dict, std::mt19937& random);

// rightAnswer when the answer equals one of the meanings byte for byte, else
// wrongAnswer; an empty answer is wrong, so an empty meaning never matches.
LearnStep judgeAnswer(std::string_view answer, const LearnEntry& entry);

// Paints the counters and the question window for currentEntry and reads the
// answer; answers how the answer field was left.
LineResult showQuestion(Console& con, LearningState& state);

}  // namespace zapamix
