#include "terminal/colour_question.h"

#include <gtest/gtest.h>

#include <string>

namespace zapamix {
namespace {

const std::string kPalette = "\x1B]4;255;rgb:eeee/eeee/eeee\x1B\\";
const std::string kXtermAttributes = "\x1B[?64;1;2;6;9;15;16;17;18;21;22;28c";

// What the terminal sent, what stays of it for the key read, and what the
// answers told.
struct AnswerCase {
    const char* what;
    std::string bytes;
    std::string left;
    bool ended, palette256;
};

const AnswerCase kAnswerCases[] = {
    {"xterm", kPalette + kXtermAttributes, "", true, true},
    {"ended by BEL", "\x1B]4;255;rgb:eeee/eeee/eeee\a\x1B[?1;2c", "", true, true},
    {"the device attributes only", "\x1B[?1;2c", "", true, false},
    {"another entry's colour", "\x1B]4;1;rgb:cdcd/0000/0000\x1B\\\x1B[?1;2c", "", true, false},
    {"a capability", "\x1BP1+r636F6C6F7273=323536\x1B\\\x1B[?1;2c", "", true, false},
    {"nothing yet", "", "", false, false},
    {"the attributes on their way", kPalette + "\x1B[?64;1", "\x1B[?64;1", false, true},
    {"the palette on its way", "\x1B]4;255;rgb:ee", "\x1B]4;255;rgb:ee", false, false},
    {"cut after its ESC", kPalette.substr(0, kPalette.size() - 1), kPalette.substr(0, kPalette.size() - 1), false,
     false},
    // Keys typed meanwhile stay, in their order.
    {"keys around the answers", "ab\x1B[A" + kPalette + "c" + kXtermAttributes + "xy", "ab\x1B[Acxy", true, true},
    {"an Esc key before", "\x1B" + kPalette + kXtermAttributes, "\x1B", true, true},
    // After the attributes no answer follows: what comes is keys'.
    {"after the attributes", kXtermAttributes + kPalette, kPalette, true, false},
};

TEST(ColourQuestionTest, TheAnswersAreTakenOutAndTellThePalette) {
    for (const AnswerCase& c : kAnswerCases) {
        std::string bytes = c.bytes;
        ColourAnswer answer;
        takeColourAnswers(bytes, answer);
        EXPECT_EQ(bytes, c.left) << c.what;
        EXPECT_EQ(answer.ended, c.ended) << c.what;
        EXPECT_EQ(answer.palette256, c.palette256) << c.what;
    }
}

// As the reads bring them: taken after every read, in pieces of any size.
TEST(ColourQuestionTest, AnswersReadInPiecesTellTheSame) {
    for (const AnswerCase& c : kAnswerCases) {
        for (std::size_t piece = 1; piece <= c.bytes.size(); ++piece) {
            std::string bytes;
            ColourAnswer answer;
            for (std::size_t at = 0; at < c.bytes.size(); at += piece) {
                bytes += c.bytes.substr(at, piece);
                takeColourAnswers(bytes, answer);
            }
            EXPECT_EQ(bytes, c.left) << c.what << " in pieces of " << piece;
            EXPECT_EQ(answer.ended, c.ended) << c.what << " in pieces of " << piece;
            EXPECT_EQ(answer.palette256, c.palette256) << c.what << " in pieces of " << piece;
        }
    }
}

}  // namespace
}  // namespace zapamix
