#include "screen/line_input.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <tuple>
#include <vector>

#include "screen/draw.h"
#include "support/key_script.h"
#include "support/scripted_backend.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

using testing::bgAt;
using testing::fgAt;
using testing::play;
using testing::ScriptedBackend;
using testing::textAt;

// The call had not ended when the keys ran out.
inline constexpr int kStillEditing = -1;

// The field is one cell wider than its text limit, so that the cursor has a place behind a full
// text: with maxLength 10 it takes columns 10 to 20.
inline constexpr int kFieldX = 10;
inline constexpr int kFieldY = 5;

// The cursor counts from 1 at the left edge of the field's window. The backend is told screen
// columns instead, so a cursor of 1 here is column 10 there.
struct Outcome {
    std::string text;  // UTF-8
    int cursor;        // field cell of the cursor
    int result;
};

struct FieldRun {
    ScriptedBackend script;
    Console con{script};
    std::string text;
    int outcome = 0;

    FieldRun() { fillDesktop(con); }

    Outcome run(LineMode mode, int maxLength, std::string_view start, std::string_view keys) {
        play(script, keys);
        text = std::string(start);
        LineResult result{};
        const int code =
            testing::exitCodeOf([&] { result = editLine(con, kFieldX, kFieldY, maxLength, text, mode); });
        outcome = code == testing::kScriptExhausted ? kStillEditing : static_cast<int>(result);
        return {cp852ToUtf8(text), con.cursorX, outcome};
    }
};

struct KeyCase {
    LineMode mode;
    int maxLength;
    std::string start;  // code page 852
    std::string keys;
    std::string text;  // UTF-8
    int cursor;
    int result;
};

// Every cell but the field's maxLength + 1 is as it was before.
void expectOnlyTheFieldDrawn(const CellGrid& before, const Console& con, int maxLength) {
    for (std::size_t i = 0; i < before.size(); ++i) {
        const int x = static_cast<int>(i % kScreenColumns) + 1;
        const int y = static_cast<int>(i / kScreenColumns) + 1;
        if (y == kFieldY && x >= kFieldX && x <= kFieldX + maxLength) continue;
        EXPECT_EQ(con.cells[i], before[i]) << x << "," << y;
    }
}

void checkCases(const std::vector<KeyCase>& cases) {
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const KeyCase& c = cases[i];
        FieldRun f;
        const Outcome o = f.run(c.mode, c.maxLength, c.start, c.keys);
        EXPECT_EQ(o.text, c.text) << "case " << i << " mode " << static_cast<int>(c.mode);
        EXPECT_EQ(o.cursor, c.cursor) << "case " << i << " mode " << static_cast<int>(c.mode);
        EXPECT_EQ(o.result, c.result) << "case " << i << " mode " << static_cast<int>(c.mode);
        // The field shows the text from its first cell, the rest blank.
        const std::size_t length = f.text.size();
        if (static_cast<int>(length) <= c.maxLength) {
            EXPECT_EQ(textAt(f.con, kFieldX, kFieldY, c.maxLength + 1),
                      o.text + std::string(static_cast<std::size_t>(c.maxLength + 1) - length, ' '))
                << "case " << i;
        }
    }
}

TEST(EditLine, PlainTextMode) {
    checkCases({
        {LineMode::plainText, 10, "", "abc{enter}", "abc", 4, 0},
        {LineMode::plainText, 10, "", "{enter}", "", 1, 0},
        {LineMode::plainText, 10, "abc", "{left}{left}x{enter}", "axbc", 3, 0},
        {LineMode::plainText, 10, "abc", "{home}x", "xabc", 2, kStillEditing},
        {LineMode::plainText, 10, "abc", "{home}{end}x", "abcx", 5, kStillEditing},
        {LineMode::plainText, 10, "abc", "{home}{left}", "abc", 1, kStillEditing},
        {LineMode::plainText, 10, "abc", "{right}{right}", "abc", 4, kStillEditing},
        {LineMode::plainText, 10, "abc", "{home}{bs}", "abc", 1, kStillEditing},
        {LineMode::plainText, 10, "abc", "{left}{bs}", "ac", 2, kStillEditing},
        {LineMode::plainText, 10, "abcdef", "{left}{left}{del}", "", 1, kStillEditing},
        {LineMode::plainText, 10, "", "a.b, c{enter}", "a.b, c", 7, 0},
        {LineMode::plainText, 10, "abc", "d{esc}", "abcd", 5, 1},
        {LineMode::plainText, 10, "ab", "{pgup}{pgdn}{f1}{f2}{up}{down}{f3}{ins}{^S}{^A}{^F}{^D}{tab}", "ab", 3,
         kStillEditing},
        // Control codes without a meaning here, and bytes 0x7F-0xFF as typed.
        {LineMode::plainText, 10, "ab", "{^B}{^G}{^J}{^N}{^_}{^?}ą\u00A0", "ab⌂ą\u00A0", 6, kStillEditing},
        {LineMode::plainText, 10, "", "[]={{}+\\", "äöüÄÖÜß", 8, kStillEditing},
    });
}

TEST(EditLine, EditorModes) {
    const std::vector<std::pair<std::string, int>> commands = {
        {"{pgup}", 10}, {"{pgdn}", 11}, {"{f1}", 12}, {"{f2}", 13},    {"{^S}", 21},  {"{^A}", 22},
        {"{^F}", 23},   {"{^D}", 24},   {"{tab}", 0}, {"{enter}", 0}, {"{esc}", 1},
    };
    std::vector<KeyCase> cases;
    for (LineMode mode : {LineMode::editorField, LineMode::editorFieldUntilChange})
        for (const auto& [k, code] : commands) cases.push_back({mode, 30, "dom", "{left}" + k + "z", "dom", 3, code});
    // In mode 3 editing goes on; the command returns the text as edited.
    cases.push_back({LineMode::editorField, 30, "do", "m{bs}{left}[m{pgdn}", "dämo", 4, 11});
    cases.push_back({LineMode::editorField, 30, "dom", "{del}., x", "., x", 5, kStillEditing});
    checkCases(cases);
}

TEST(EditLine, UntilChangeModeEndsAtTheFirstChange) {
    checkCases({
        {LineMode::editorFieldUntilChange, 30, "dom", "{left}ab", "doam", 4, 99},
        {LineMode::editorFieldUntilChange, 30, "dom", "+x", "domÜ", 5, 99},
        {LineMode::editorFieldUntilChange, 30, "dom", ".x", "dom.", 5, 99},
        {LineMode::editorFieldUntilChange, 30, "dom", "{home}{bs}{bs}", "dom", 1, 99},
        {LineMode::editorFieldUntilChange, 30, "dom", "{bs}{bs}", "do", 3, 99},
        {LineMode::editorFieldUntilChange, 30, "", "{del}{del}", "", 1, 99},
        {LineMode::editorFieldUntilChange, 30, "dom", "{del}{del}", "", 1, 99},
        {LineMode::editorFieldUntilChange, 30, "dom", "{left}{right}{home}{end}{up}{^B}", "dom", 4, kStillEditing},
        // A full field changes nothing, so it does not end the call either.
        {LineMode::editorFieldUntilChange, 3, "dom", "x[", "dom", 4, kStillEditing},
    });
}

TEST(EditLine, FullField) {
    checkCases({
        {LineMode::plainText, 3, "abc", "d[\\", "abc", 4, kStillEditing},
        {LineMode::plainText, 3, "abc", "{home}d{right}e", "abc", 2, kStillEditing},
        {LineMode::plainText, 3, "abc", "{bs}de", "abd", 4, kStillEditing},
        {LineMode::plainText, 3, "abc", "{left}{bs}]", "aöc", 3, kStillEditing},
        {LineMode::plainText, 3, "abc", "{del}xyzw", "xyz", 4, kStillEditing},
        {LineMode::fileName, 3, "abc", "=", "abc", 4, kStillEditing},
        {LineMode::editorField, 3, "abc", "}x{enter}", "abc", 4, 0},
    });
}

// A paste is text: typed as characters at the cursor, in code page 852,
// never as the keys its bytes would be.
TEST(EditLine, APasteTypesItsTextAtTheCursorAndEndsNothing) {
    checkCases({
        {LineMode::plainText, 10, "ab", "{left}{paste:x\r\ny\tz}", "ax y zb", 7, kStillEditing},
        // A lone LF, a lone CR, two CR LF.
        {LineMode::plainText, 10, "", "{paste:a\nb\rc\r\n\r\nd}", "a b c  d", 9, kStillEditing},
        {LineMode::plainText, 10, "", "{paste:a\u2028b\u0085c}", "a b c", 6, kStillEditing},
        // Other controls go, what follows an Esc stays text, as do the
        // German letter keys.
        {LineMode::plainText, 10, "", "{paste:a\x01" "b\x1b[A\x7f" "c\u009b}", "ab[Ac", 6, kStillEditing},
        {LineMode::plainText, 10, "", "{paste:[]=+\\}", "[]=+\\", 6, kStillEditing},
        // The nearest text for what the code page lacks; nothing where there
        // is none, nor for bytes that are no UTF-8.
        {LineMode::plainText, 30, "", "{paste:è œ—“x”…€\u00a0żółw}", "e oe-\"x\"...EUR żółw", 20, kStillEditing},
        {LineMode::plainText, 10, "", "{paste:a\u200b☺日\xff" "b}", "ab", 3, kStillEditing},
        // Cut at the field's length.
        {LineMode::plainText, 5, "ab", "{paste:cdefgh}", "abcde", 6, kStillEditing},
        {LineMode::plainText, 3, "abc", "{home}{paste:xy}", "abc", 1, kStillEditing},
        {LineMode::plainText, 10, "ab", "{paste:\r}", "ab ", 4, kStillEditing},
        {LineMode::fileName, 8, "", "{paste:a.b c*d\r\n}", "abcd", 5, kStillEditing},
        // A backslash, which a name never holds, as its key types ß.
        {LineMode::fileName, 8, "", "{paste:a\\b}", "ab", 3, kStillEditing},
        {LineMode::editorField, 30, "dom", "{paste:\tx\x13}", "dom x", 6, kStillEditing},
        // The whole paste is the first change.
        {LineMode::editorFieldUntilChange, 30, "dom", "{left}{paste:xy}", "doxym", 5, 99},
        {LineMode::editorFieldUntilChange, 30, "dom", "{paste:\x01}", "dom", 4, kStillEditing},
        {LineMode::editorFieldUntilChange, 3, "dom", "{paste:x}", "dom", 4, kStillEditing},
    });
}

TEST(EditLine, APasteInTheFileNameModeShowsTheHintWhenItLeavesACharacterOut) {
    const std::string refused = "W nazwie pliku nie moga pojawiać się takie znaki jak: \\/:;*?<>|.,";
    for (const auto& [start, pasted, hinted] : std::vector<std::tuple<std::string, std::string, bool>>{
             {"", "{paste:ab1}", false}, {"", "{paste:a.b}", true}, {"abc", "{paste:x?}", true},
             {"", "{paste:a\\}", true}}) {
        FieldRun f;
        const Outcome o = f.run(LineMode::fileName, 3, start, pasted);
        EXPECT_EQ(o.result, kStillEditing) << pasted;
        EXPECT_EQ(textAt(f.con, 2, 25, 65) == refused, hinted) << pasted;
        EXPECT_EQ(f.con.attr, 0x70) << pasted;
    }
}

TEST(EditLine, AClickInTheFieldPutsTheCursorUnderItAndOnlyOtherClicksGoAround) {
    // Behind the text, the cursor stops at its end.
    checkCases({
        {LineMode::plainText, 10, "abcd", "{click:11,5}x", "axbcd", 3, kStillEditing},
        {LineMode::plainText, 10, "abcd", "{home}{click:20,5}x", "abcdx", 6, kStillEditing},
        {LineMode::editorFieldUntilChange, 10, "abcd", "{click:10,5}{click:9,5}{click:10,6}{wheelup:10,5}", "abcd", 1,
         kStillEditing},
    });
    // An over-long text: the place is the one the cell shows.
    FieldRun over;
    const Outcome o = over.run(LineMode::plainText, 10, "ABCDEFGHIJKLMNO", "{click:13,5}{bs}");
    EXPECT_EQ(o.text, "ABCDEFGIJKLMNO");

    FieldRun f;
    std::vector<InputEvent> around;
    play(f.script, "{click:12,5}{click:30,5}{wheeldown:11,5}");
    std::string text = "abcd";
    testing::exitCodeOf([&] {
        editLine(f.con, kFieldX, kFieldY, 10, text, LineMode::plainText, [&](const InputEvent& event) {
            around.push_back(event);
            return event.mouse.x == 30 ? KeyList{key::home} : KeyList{};
        });
    });
    // All but the press in the field: its release, the click outside, the wheel.
    ASSERT_EQ(around.size(), 4u);
    EXPECT_EQ(around[0].mouse.action, MouseAction::release);
    EXPECT_EQ(around[1].mouse.x, 30);
    EXPECT_EQ(around[3].mouse.action, MouseAction::wheelDown);
    EXPECT_EQ(f.con.cursorX, 1);
}

// A frame at 60 a second, well above what the work takes (a fifth of a
// millisecond); unoptimised builds, the sanitizers' among them, take
// tens of times longer.
#if defined(NDEBUG) && !defined(__SANITIZE_ADDRESS__)
constexpr auto kFrameTime = std::chrono::milliseconds(16);
#else
constexpr auto kFrameTime = std::chrono::milliseconds(250);
#endif

TEST(EditLine, TenThousandPastedCharactersTakeLessThanAFrame) {
    std::string pasted;
    for (int i = 0; i < 2500; ++i) pasted += "żè—.";
    for (LineMode mode : {LineMode::plainText, LineMode::fileName}) {
        FieldRun f;
        f.script.add(pasteEvent(pasted));
        const auto start = std::chrono::steady_clock::now();
        f.run(mode, 40, "", "");
        const auto took = std::chrono::steady_clock::now() - start;
        EXPECT_EQ(f.text.size(), 40u);
        EXPECT_EQ(cp852ToUtf8(f.text.substr(0, 4)), mode == LineMode::fileName ? "że-ż" : "że-.");
        EXPECT_LT(took, kFrameTime);
    }
}

TEST(EditLine, FileNameModeRefusesTwelveCharacters) {
    for (char c : std::string_view(" \"*,./:;<>?|")) {
        FieldRun f;
        const Outcome o = f.run(LineMode::fileName, 8, "ab", std::string(1, c) + "1");
        EXPECT_EQ(o.text, "ab1") << c;
        EXPECT_EQ(o.result, kStillEditing) << c;
        EXPECT_EQ(textAt(f.con, 2, 25, 65), "W nazwie pliku nie moga pojawiać się takie znaki jak: \\/:;*?<>|.,")
            << c;
        // The field's colours and window are set again after the status line.
        EXPECT_EQ(textAt(f.con, kFieldX, kFieldY, 9), "ab1      ") << c;
        for (int x = kFieldX; x <= kFieldX + 8; ++x) {
            EXPECT_EQ(bgAt(f.con, x, kFieldY), 7) << c;
            EXPECT_EQ(fgAt(f.con, x, kFieldY), 0) << c;
        }
        EXPECT_EQ(f.con.window.x1, kFieldX);
        EXPECT_EQ(f.con.window.x2, kFieldX + 8);
        EXPECT_EQ(f.con.window.y1, kFieldY);
        EXPECT_EQ(f.con.attr, 0x70);
    }
}

TEST(EditLine, FileNameModeAcceptsLettersDigitsAndGermanKeys) {
    FieldRun f;
    const Outcome o = f.run(LineMode::fileName, 8, "", "Ab9\\{enter}");
    EXPECT_EQ(o.text, "Ab9ß");
    EXPECT_EQ(o.result, 0);
    // No hint: row 25 still shows the desktop's last row.
    EXPECT_EQ(textAt(f.con, 1, 25, 2), "▒ ");
    EXPECT_EQ(bgAt(f.con, 2, 25), 7);
}

TEST(EditLine, OpensAsALightGreyBarAndTouchesNothingElse) {
    FieldRun f;
    const CellGrid desktop = f.con.cells;
    const Outcome o = f.run(LineMode::plainText, 6, "abcdef", "{left}{left}{del}");
    EXPECT_EQ(o.result, kStillEditing);
    for (int x = kFieldX; x <= kFieldX + 6; ++x) {
        EXPECT_EQ(cellAt(f.con, x, kFieldY).glyph, ' ') << x;
        EXPECT_EQ(cellAt(f.con, x, kFieldY).attr, 0x70) << x;
    }
    expectOnlyTheFieldDrawn(desktop, f.con, 6);
    // The cursor is shown at its place while waiting.
    EXPECT_EQ(f.script.lastCursorX(), kFieldX);
    EXPECT_EQ(f.script.lastCursorY(), kFieldY);
}

TEST(EditLine, ModeNinetyNineLeavesLaterKeysUnread) {
    FieldRun f;
    f.run(LineMode::editorFieldUntilChange, 30, "dom", "abc");
    EXPECT_EQ(f.outcome, 99);
    EXPECT_EQ(f.script.keysLeft(), 2u);
}

// A description read from a file may be longer than its field: the field
// shows a part of it, with a mark on the side where more is, refuses to
// type and keeps the rest.
struct OverLongCase {
    const char* what;
    int maxLength;  // the field has maxLength + 1 cells from column 10
    std::string start;
    std::string keys;
    std::string text;   // what the field holds in the end
    std::string shown;  // its cells
    int cursor;         // the cursor's cell in the field
    int result;
};

TEST(EditLine, AnOverLongTextShowsAPartAndKeepsTheRest) {
    const std::string longText = "ABCDEFGHIJKLMNO";
    const std::vector<OverLongCase> cases = {
        {"opens on the tail with the left mark", 10, longText, "", longText, "◄GHIJKLMNO ", 11, kStillEditing},
        {"typing is refused", 10, longText, "xy[ {home}z{enter}", longText, "ABCDEFGHIJ►", 1, 0},
        {"Esc keeps it all", 10, longText, "{esc}", longText, "◄GHIJKLMNO ", 11, 1},
        {"Home shows the head with the right mark", 10, longText, "{home}", longText, "ABCDEFGHIJ►", 1,
         kStillEditing},
        // Place 11 (K) is past the last free cell: the view moves by one.
        {"the view follows the cursor", 10, longText, "{home}{right*10}", longText, "◄CDEFGHIJK►", 10,
         kStillEditing},
        // From the end back to place 2 (B): it stays right of the left mark.
        {"and back again", 10, longText, "{left*14}", longText, "ABCDEFGHIJ►", 2, kStillEditing},
        {"End shows the tail", 10, longText, "{home}{end}", longText, "◄GHIJKLMNO ", 11, kStillEditing},
        {"Backspace shortens it", 10, longText, "{bs*4}", "ABCDEFGHIJK", "◄CDEFGHIJK ", 11, kStillEditing},
        {"at the limit a full field, all in view", 10, longText, "{bs*5}x", "ABCDEFGHIJ", "ABCDEFGHIJ ", 11,
         kStillEditing},
        {"below it an ordinary field", 10, longText, "{bs*6}{home}x", "xABCDEFGHI", "xABCDEFGHI ", 2,
         kStillEditing},
        {"Del after the first place", 10, longText, "{home}{right}{del}ok", "ok", "ok         ", 3, kStillEditing},
        {"Backspace in the middle keeps the rest", 10, longText, "{home}{right*3}{bs}{enter}", "ABDEFGHIJKLMNO",
         "ABDEFGHIJK►", 3, 0},
        {"a field of one cell", 0, "abcdef", "{home}{right}{left}{end}{left}{bs}", "abcdf", "f", 1, kStillEditing},
        {"a field of two cells", 1, "abcdef", "{home}{right}{left}{end}{left}{bs}", "abcdf", "df", 2,
         kStillEditing},
        {"a field of three cells", 2, "abcdef", "{home}{right}{left}{end}{left}{bs}", "abcdf", "◄f ", 2,
         kStillEditing},
    };
    for (const OverLongCase& c : cases) {
        SCOPED_TRACE(c.what);
        FieldRun f;
        const CellGrid before = f.con.cells;
        const Outcome o = f.run(LineMode::plainText, c.maxLength, c.start, c.keys);
        EXPECT_EQ(o.text, c.text);
        EXPECT_EQ(textAt(f.con, kFieldX, kFieldY, c.maxLength + 1), c.shown);
        EXPECT_EQ(o.cursor, c.cursor);
        EXPECT_EQ(o.result, c.result);
        expectOnlyTheFieldDrawn(before, f.con, c.maxLength);
    }
}

TEST(EditLine, FieldEndingAtColumn80) {
    // An over-long text in a field whose last cell is column 80 must not scroll.
    ScriptedBackend script;
    Console con{script};
    fillDesktop(con);
    std::string text = "ABCDEFGHIJKLMNO";
    play(script, "{home}{enter}");
    editLine(con, 71, 24, 9, text, LineMode::plainText);
    EXPECT_EQ(textAt(con, 71, 24, 10), "ABCDEFGHI►");
    EXPECT_EQ(textAt(con, 1, 23, 1), "▒");
    EXPECT_EQ(text, "ABCDEFGHIJKLMNO");
}

// A text from a file may hold control bytes; the field shows them as glyphs
// and keeps them, and the cursor stays where the text says.
TEST(EditLine, ControlBytesInTheTextShowAsGlyphs) {
    checkCases({
        {LineMode::plainText, 10, "a\nb\x08", "{enter}", "a◙b◘", 5, 0},
        {LineMode::plainText, 10, "\x07\r", "x{enter}", "•♪x", 4, 0},
    });
}

}  // namespace
}  // namespace zapamix
