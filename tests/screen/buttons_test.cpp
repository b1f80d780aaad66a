#include "screen/buttons.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chooser/chooser.h"
#include "editor/editor.h"
#include "editor/editor_commands.h"
#include "help/patch_system_files.h"
#include "learning/learning.h"
#include "screen/draw.h"
#include "screen/replace_box.h"
#include "shell/exit_box.h"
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

// Both ends are inclusive screen columns. The width must come from them and not from label.size(),
// since a Polish letter takes several UTF-8 bytes but one cell.
struct Span {
    std::string label;  // UTF-8
    int from, to;
};

struct RowCase {
    const char* name;
    // Held by reference, so the row must outlive the table; a temporary here would dangle.
    const ButtonRow& row;
    std::vector<Span> buttons;  // button 1 first
};

// Later tests pick rows 0 and 3 by index, so insert new rows after those or adjust kExit and
// kLeave.
const std::vector<RowCase> kRowCases = {
    {"exit box", kExitButtons, {{" Anuluj ", 44, 51}, {" Wyjdź ", 29, 35}}},
    {"new dictionary exists", kReplaceButtons, {{" Anuluj ", 44, 51}, {" Zastąp ", 28, 35}}},
    {"delete a dictionary", kDeleteDictionaryButtons, {{" Anuluj ", 44, 51}, {" Usuń ", 30, 35}}},
    {"leave the editor", kLeaveEditorButtons, {{" Anuluj ", 50, 57}, {" Zapisz ", 36, 43}, {" Odrzuć ", 22, 29}}},
    {"save as, file exists", kReplaceButtons, {{" Anuluj ", 44, 51}, {" Zastąp ", 28, 35}}},
    {"delete an entry", kDeleteEntryButtons, {{" Anuluj ", 43, 50}, {" Usuń ", 31, 36}}},
    {"stop learning", kStopLearningButtons, {{" Anuluj ", 44, 51}, {" Przerwij ", 26, 35}}},
    {"patch the configuration", kPatchSystemFilesButtons, {{" Anuluj ", 48, 55}, {" Edytuj ", 26, 33}}},
};

struct ButtonTest : ::testing::Test {
    // Must stay declared before con, which is constructed from it; members are initialised in
    // declaration order.
    ScriptedBackend keys;
    Console con{keys};

    void SetUp() override { fillDesktop(con); }

    // Which button shows the selected background, 0 for none.
    int selected(const RowCase& c) {
        int found = 0;
        for (std::size_t i = 0; i < c.buttons.size(); ++i)
            if (bgAt(con, c.buttons[i].from, c.row.y) == c.row.colours.selectedBg) found = static_cast<int>(i) + 1;
        return found;
    }
};

TEST_F(ButtonTest, EveryRowOfTheProgramAtItsColumns) {
    for (const RowCase& c : kRowCases) {
        ScriptedBackend script;
        Console box{script};
        fillDesktop(box);
        EXPECT_EQ(testing::exitCodeOf([&] { chooseButton(box, c.row); }), testing::kScriptExhausted);
        for (std::size_t i = 0; i < c.buttons.size(); ++i) {
            const Span& b = c.buttons[i];
            const int width = b.to - b.from + 1;
            EXPECT_EQ(textAt(box, b.from, c.row.y, width), b.label) << c.name;
            for (int x = b.from; x <= b.to; ++x) {
                EXPECT_EQ(bgAt(box, x, c.row.y), i == 0 ? c.row.colours.selectedBg : c.row.colours.idleBg)
                    << c.name << " " << x;
                EXPECT_EQ(fgAt(box, x, c.row.y), 15) << c.name << " " << x;
            }
            // Nothing drawn right before the button (the gap, or the box).
            EXPECT_EQ(textAt(box, b.from - 1, c.row.y, 1), "▒") << c.name;
        }
        EXPECT_EQ(textAt(box, c.buttons[0].to + 1, c.row.y, 1), "▒") << c.name;
        EXPECT_EQ(textAt(box, 2, 25, 19), "<-, ->: Wybór opcji") << c.name;
        EXPECT_EQ(textAt(box, 69, 25, 11), "│ Koniec...") << c.name;
    }
}

// Defined after kRowCases because initialisation within one source file runs from top to bottom;
// placed earlier, the reference would index an empty vector.
const RowCase& kExit = kRowCases[0];
const RowCase& kLeave = kRowCases[3];

TEST_F(ButtonTest, MovesAndResults) {
    struct Case {
        const RowCase& row;
        std::uint8_t choiceOnEntry;
        const char* keys;
        std::uint8_t result;
    };
    const std::vector<Case> cases = {
        {kExit, 1, "{enter}", 1},
        {kExit, 1, "{left}{enter}", 2},
        {kExit, 1, "{left}{esc}", 1},
        {kExit, 1, "{left}{left}{enter}", 2},  // no wrap
        {kExit, 1, "{right}{enter}", 1},
        {kExit, 1, "{left}{right}{enter}", 1},
        {kExit, 2, "{enter}", 1},
        {kLeave, 1, "{left}{left}{enter}", 3},
        {kLeave, 1, "{left}{left}{left}{enter}", 3},
        {kLeave, 1, "{left}{left}{esc}", 1},
        {kLeave, 3, "{enter}", 3},
        {kLeave, 3, "{right}{enter}", 2},
        {kLeave, 2, "{left}{enter}", 2},
        {kLeave, 0, "{enter}", 1},
        {kLeave, 200, "{enter}", 1},
    };
    for (const Case& c : cases) {
        ScriptedBackend script;
        Console box{script};
        play(script, c.keys);
        const ButtonChoice choice = chooseButton(box, c.row.row, static_cast<ButtonChoice>(c.choiceOnEntry));
        EXPECT_EQ(static_cast<int>(choice), c.result)
            << c.row.name << " from " << int{c.choiceOnEntry} << " after " << c.keys;
    }
}

TEST_F(ButtonTest, SelectionRedrawsBothButtonsAndShowsHint4) {
    play(keys, "{left}{left}{up}x{tab}");
    EXPECT_EQ(testing::exitCodeOf([&] { chooseButton(con, kLeaveEditorButtons); }), testing::kScriptExhausted);
    EXPECT_EQ(selected(kLeave), 3);
    EXPECT_EQ(bgAt(con, 50, 16), 1);
    EXPECT_EQ(bgAt(con, 36, 16), 1);
    EXPECT_EQ(bgAt(con, 22, 16), 4);
    EXPECT_EQ(fgAt(con, 36, 16), 15);
    EXPECT_EQ(textAt(con, 69, 25, 11), "│ Koniec...");
}

TEST_F(ButtonTest, EntryChoiceThreeIsSelectedFirst) {
    EXPECT_EQ(testing::exitCodeOf([&] { chooseButton(con, kLeaveEditorButtons, ButtonChoice::third); }),
              testing::kScriptExhausted);
    EXPECT_EQ(selected(kLeave), 3);
}

}  // namespace
}  // namespace zapamix
