#include "screen/box.h"

#include <gtest/gtest.h>

#include <array>

#include "console/keys.h"
#include "screen/hints.h"
#include "support/key_script.h"
#include "support/scripted_backend.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

using testing::boxColours;
using testing::boxText;
using testing::play;
using testing::ScriptedBackend;

constexpr ButtonRow kTwoButtons{.right = 32, .y = 5, .label1 = " Anuluj "_cp, .gap1 = 2, .label2 = " Tak "_cp,
                                .colours = {.fg = 15, .idleBg = 4, .selectedBg = 1}};
constexpr std::array<BoxText, 2> kQuestionTexts{{{12, 3, "Na pewno?"_cp, 7}, {kCentre, 4, "ab"_cp, 14}}};
constexpr Box kQuestion{.x1 = 10, .y1 = 2, .x2 = 33, .y2 = 6, .title = " Pytanie "_cp, .colours = {15, 4},
                        .texts = kQuestionTexts, .buttons = &kTwoButtons};
constexpr std::array<BoxText, 1> kMessageTexts{{{kCentre, 4, "Koniec."_cp, 0}}};
constexpr Box kMessage{.x1 = 10, .y1 = 2, .x2 = 33, .y2 = 6, .title = " Info "_cp, .colours = {4, 7},
                       .texts = kMessageTexts, .keyHint = Hint::pressAnyKey, .style = FrameStyle::singleLine,
                       .shadow = Shadow::none};

TEST(BoxTest, DrawsFrameTextsAndButtons) {
    ScriptedBackend keys;
    play(keys, "{enter}");
    Console con{keys};
    EXPECT_EQ(runBox(con, kQuestion), ButtonChoice::first);
    EXPECT_EQ(boxText(con, 10, 2, 35, 7),
              "╔══════ Pytanie ═══════╗  \n"
              "║ Na pewno?            ║▒▒\n"
              "║                      ║▒▒\n"
              "║       Tak    Anuluj  ║▒▒\n"
              "╚══════════════════════╝▒▒\n"
              "  ▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n")
        << testing::screenDump(con);
    // Centred on the screen, not in the box: column 40 minus half the length.
    EXPECT_EQ(testing::textAt(con, 39, 4, 2), "ab");
    // Blank cells keep the shadow's dark grey, unseen on the box's background.
    EXPECT_EQ(boxColours(con, 10, 3, 22, 3), "F877777777788\n");
    EXPECT_EQ(boxColours(con, 38, 4, 41, 4), "7EE7\n");
    // The selected " Anuluj " (columns 24 to 31) on blue.
    EXPECT_EQ(boxColours(con, 19, 5, 32, 5, true), "44444111111114\n");
}

TEST(BoxTest, ButtonsGiveTheChoiceAndEscCancels) {
    ScriptedBackend keys;
    play(keys, "{left}{enter}{left}{esc}");
    Console con{keys};
    EXPECT_EQ(runBox(con, kQuestion), ButtonChoice::second);
    EXPECT_EQ(runBox(con, kQuestion), ButtonChoice::first);
}

TEST(BoxTest, WithoutButtonsAnyOneKeyEndsItUnderItsHint) {
    ScriptedBackend keys;
    play(keys, "{f1}x");
    Console con{keys};
    EXPECT_EQ(runBox(con, kMessage), ButtonChoice::first);
    EXPECT_EQ(keys.keysLeft(), 1u);
    EXPECT_EQ(boxText(con, 10, 2, 33, 2), "┌──────── Info ────────┐\n");
    EXPECT_EQ(testing::textAt(con, 37, 4, 7), "Koniec.");
    EXPECT_EQ(testing::textAt(con, 2, 25, 24), "Naciśnij dowolny kawisz.");
}

}  // namespace
}  // namespace zapamix
