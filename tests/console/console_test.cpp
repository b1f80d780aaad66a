#include "console/console.h"

#include <gtest/gtest.h>

#include <array>

#include "support/key_script.h"
#include "support/scripted_backend.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

using testing::ScriptedBackend;
using testing::bgAt;
using testing::play;
using testing::textAt;

struct ConsoleTest : ::testing::Test {
    ScriptedBackend keys;
    Console con{keys};
};

TEST_F(ConsoleTest, IgnoresWindowsOffTheScreenOrInsideOut) {
    // A valid window comes first, so a rejected one shows as the old corners staying.
    setWindow(con, 10, 5, 20, 6);
    for (auto [x1, y1, x2, y2] : {std::array{0, 1, 80, 25}, {1, 1, 81, 25}, {5, 1, 4, 25}, {1, 3, 80, 2},
                                  {1, 1, 80, 26}, {1, 0, 80, 25}}) {
        setWindow(con, x1, y1, x2, y2);
        EXPECT_EQ(con.window.x1, 10);
        EXPECT_EQ(con.window.y2, 6);
    }
}

TEST_F(ConsoleTest, WrapsAtTheRightEdgeAndScrollsAtTheBottom) {
    // Three columns by two rows: abc fills row 5 and def row 6, then the scroll lifts def to row 5
    // and fills row 6 with the current background.
    setWindow(con, 10, 5, 12, 6);
    setBackground(con, 1);
    clearWindow(con);
    writeText(con, "abcdef");
    // The sixth glyph filled the bottom-right cell, which scrolled the window.
    EXPECT_EQ(textAt(con, 10, 5, 3), "def");
    EXPECT_EQ(textAt(con, 10, 6, 3), "   ");
    EXPECT_EQ(bgAt(con, 10, 6), 1);
    EXPECT_EQ(con.cursorX, 1);
    EXPECT_EQ(con.cursorY, 2);
    // Outside the window nothing changed.
    EXPECT_EQ(bgAt(con, 13, 5), 0);
    EXPECT_EQ(bgAt(con, 10, 7), 0);
}

TEST_F(ConsoleTest, ControlBytesMoveTheCursorInsteadOfDrawing) {
    setWindow(con, 1, 1, 10, 2);
    // Backspace only steps left, x then overwrites b, and the bell byte draws nothing.
    writeText(con, "ab\x08x\x07");
    EXPECT_EQ(textAt(con, 1, 1, 3), "ax ");
    // A line feed keeps the column, so Y lands in column 2.
    writeText(con, "\rZ\nY");
    EXPECT_EQ(textAt(con, 1, 1, 3), "Zx ");
    EXPECT_EQ(textAt(con, 1, 2, 3), " Y ");
    writeText(con, "\n");  // a line feed on the bottom row scrolls
    EXPECT_EQ(textAt(con, 1, 1, 3), " Y ");
    writeText(con, "\r\x08\x08");  // not past column 1
    EXPECT_EQ(con.cursorX, 1);
}

TEST_F(ConsoleTest, MoveCursorOutsideTheWindowIsIgnored) {
    setWindow(con, 5, 5, 10, 6);
    moveCursor(con, 3, 2);
    moveCursor(con, 7, 1);
    moveCursor(con, 1, 3);
    moveCursor(con, 0, 1);
    EXPECT_EQ(con.cursorX, 3);
    EXPECT_EQ(con.cursorY, 2);
}

TEST_F(ConsoleTest, ClearToLineEndKeepsTheCursor) {
    setWindow(con, 1, 1, 8, 1);
    // Seven letters leave the last cell free; an eighth would wrap and scroll this one-row window.
    writeText(con, "abcdefg");
    moveCursor(con, 3, 1);
    setBackground(con, 3);
    clearToLineEnd(con);
    EXPECT_EQ(textAt(con, 1, 1, 8), "ab      ");
    EXPECT_EQ(bgAt(con, 3, 1), 3);
    EXPECT_EQ(bgAt(con, 2, 1), 0);
    EXPECT_EQ(con.cursorX, 3);
}

// attr holds the text colour in the low four bits, the background in the next three and blinking
// in the top one. 17 is 16 + 1, which gives 0x80 + 0x60 + 1 = 0xE1. A new background keeps the
// blink; a new foreground sets or clears it.
TEST_F(ConsoleTest, ColoursAndBlink) {
    setForeground(con, 12);
    setBackground(con, 6);
    EXPECT_EQ(con.attr, 0x6C);
    setForeground(con, 17);  // blue, blinking
    EXPECT_EQ(con.attr, 0xE1);
    setBackground(con, 2);
    EXPECT_EQ(con.attr, 0xA1);
    setForeground(con, 7);
    EXPECT_EQ(con.attr, 0x27);
}

TEST_F(ConsoleTest, WriteLineEndsOnTheNextRow) {
    setWindow(con, 1, 1, 80, 25);
    moveCursor(con, 5, 25);
    // The line end on row 25 scrolls the window, which moves x up to row 24.
    writeLine(con, "x");
    EXPECT_EQ(textAt(con, 5, 24, 1), "x");
    EXPECT_EQ(con.cursorX, 1);
    EXPECT_EQ(con.cursorY, 25);
}

TEST_F(ConsoleTest, EachKeyIsOneEventAfterOnePresentation) {
    play(keys, "a{f1}{esc}");
    EXPECT_TRUE(getKey(con) == characterKey('a'));
    EXPECT_TRUE(getKey(con) == key::f1);
    EXPECT_TRUE(getKey(con) == key::esc);
    EXPECT_EQ(keys.presentCount(), 3);
}

// What a click stands for is no wait: nothing is shown between its keys.
TEST_F(ConsoleTest, QueuedKeysComeFirstAndWithoutAPresentation) {
    play(keys, "a");
    const std::array queued{key::tab, key::left};
    queueKeys(con, queued);
    EXPECT_TRUE(getKey(con) == key::tab);
    EXPECT_TRUE(getKey(con) == key::left);
    EXPECT_EQ(keys.presentCount(), 0);
    EXPECT_TRUE(getKey(con) == characterKey('a'));
    EXPECT_EQ(keys.presentCount(), 1);
}

TEST_F(ConsoleTest, CtrlBreakEndsWith255AndCaretC) {
    play(keys, "{break}");
    std::string text;
    EXPECT_EQ(testing::exitCodeOf([&] { getKey(con); }, &text), 255);
    EXPECT_EQ(text, "^C\r\n");
}

TEST_F(ConsoleTest, RunningOutOfKeysEndsTheProgram) {
    EXPECT_EQ(testing::exitCodeOf([&] { getKey(con); }), testing::kScriptExhausted);
}

TEST(Cp852, LiteralsAndConversions) {
    constexpr auto title = " Nowy słownik "_cp;
    EXPECT_EQ(title.size(), 14u);
    EXPECT_EQ(static_cast<unsigned char>(title[7]), 0x88);  // ł
    EXPECT_EQ(cp852ToUtf8("\xA5\xBE\xB1\x01"), "ąż▒☺");
    // The euro sign has no place in code page 852 and is dropped.
    EXPECT_EQ(utf8ToCp852("Zażółć €x"), "Za\xBE\xA2\x88\x86 x");
    EXPECT_EQ(utf8ToCp852("\xC5"), "");  // truncated sequence
    EXPECT_EQ(utf8ToCp852("a\x80z"), "az");
}

}  // namespace
}  // namespace zapamix
