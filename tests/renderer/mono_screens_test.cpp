// The program's screens as a terminal without colours shows them, with the
// controls of a VT100: light backgrounds (bars, windows, highlights) in
// reverse video, bright foregrounds bold, and no colour codes at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "chooser/chooser.h"
#include "console/colours.h"
#include "console/keys.h"
#include "editor/editor.h"
#include "editor/editor_commands.h"
#include "editor/editor_file.h"
#include "help/patch_system_files.h"
#include "learning/learning.h"
#include "renderer/frame_writer.h"
#include "screen/replace_box.h"
#include "shell/exit_box.h"
#include "shell/globals.h"
#include "shell/main_loop.h"
#include "support/key_script.h"
#include "support/scripted_backend.h"
#include "support/temp_directory.h"
#include "support/test_terminal.h"
#include "support/utf8_text.h"
#include "terminal/terminal_facts.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

// Every frame through the writer into the tests' terminal, which must show
// the grid; the SGR parameters sent are noted.
class MonoTerminal : public testing::HookedBackend {
public:
    ShownFrame shown{.colourCodes = ColourCodes::none, .controls = loadTerminalFacts("vt100").controls};
    TestTerminal term{TestTerminal::Kind::writer, false};
    std::string problem;  // the first frame the terminal did not show right
    std::set<int> sgrParameters;

    std::function<void()> onKey;  // before every key read, the frame shown

    InputEvent readEvent() override {
        if (onKey) onKey();
        return HookedBackend::readEvent();
    }

    void present(const CellGrid& cells, int cursorX, int cursorY) override {
        ScriptedBackend::present(cells, cursorX, cursorY);
        const std::string bytes = renderFrame(shown, cells, cursorX, cursorY);
        noteSgr(bytes);
        term.feed(bytes);
        if (problem.empty()) problem = term.error.empty() ? term.differenceFrom(cells, ColourCodes::none) : term.error;
    }

    // The rectangle's glyphs as lines, and a letter per cell for how it
    // shows: n normal, b bold, r reverse, R reverse and bold.
    std::string text(int x1, int y1, int x2, int y2) const {
        std::string lines;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) appendUtf8(lines, term.at(x, y).glyph);
            lines += '\n';
        }
        return lines;
    }
    std::string looks(int x1, int y1, int x2, int y2) const {
        std::string lines;
        for (int y = y1; y <= y2; ++y) {
            for (int x = x1; x <= x2; ++x) {
                const TestTerminal::Shown& s = term.at(x, y);
                lines += s.reverse ? (s.bold ? 'R' : 'r') : (s.bold ? 'b' : 'n');
            }
            lines += '\n';
        }
        return lines;
    }

private:
    void noteSgr(const std::string& bytes) {
        for (std::size_t at = bytes.find("\x1B["); at != std::string::npos; at = bytes.find("\x1B[", at + 2)) {
            const std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
            if (end == std::string::npos || bytes[end] != 'm') continue;
            int n = 0;
            for (std::size_t i = at + 2; i <= end; ++i) {
                if (bytes[i] == ';' || i == end) {
                    sgrParameters.insert(n);
                    n = 0;
                } else {
                    n = n * 10 + (bytes[i] - '0');
                }
            }
        }
    }
};

struct MonoScreensTest : ::testing::Test {
    testing::TempDirectory dir;
    MonoTerminal terminal;
    Console con{terminal};
    // What the terminal showed at each stop: text, then looks.
    std::map<std::string, std::pair<std::string, std::string>> shown;

    MonoScreensTest() { resetShellGlobals(); }

    void keep(const std::string& name, int x1, int y1, int x2, int y2) {
        shown[name] = {terminal.text(x1, y1, x2, y2), terminal.looks(x1, y1, x2, y2)};
    }
};

TEST_F(MonoScreensTest, BarsWindowsHighlightsAndButtonsStayApart) {
    std::filesystem::create_directory("slowniki");
    testing::writeFileBytes("slowniki/zwierze.dik", "Zwierz\xEAta\r\nkot\r\nKatze\r\ncat\r\n\r\npies\r\nHund\r\n\r\n\r\n");
    // The main screen; the F1 menu; the chooser and the editor; the exit box.
    terminal.press(key::f1).press(key::esc).press(key::ctrlO).press(key::enter).press(key::esc);
    terminal.press(key::esc).press(key::esc);
    terminal.hooks[7] = [&] {
        keep("bar and desktop", 1, 1, 80, 2);
        keep("desktop and status line", 1, 24, 80, 25);
        for (int y = 3; y < 24; ++y) EXPECT_EQ(terminal.text(1, y, 80, y), terminal.text(1, 2, 80, 2)) << y;
    };
    terminal.hooks[6] = [&] { keep("menu", 1, 1, 24, 6); };
    terminal.hooks[3] = [&] {
        keep("editor bar", 1, 1, 80, 1);
        keep("editor", 9, 7, 72, 22);
    };
    terminal.hooks[1] = [&] { keep("exit box", 19, 8, 63, 17); };
    EXPECT_EQ(testing::exitCodeOf([&] { mainLoop(con); }), testing::kScriptExhausted);
    EXPECT_EQ(terminal.problem, "");
    // Reset, bold and reverse only: a VT100 knows no code that turns one off.
    EXPECT_EQ(terminal.sgrParameters, (std::set<int>{0, 1, 7}));

    // The bar, the desktop and the status line all on light backgrounds.
    EXPECT_EQ(shown["bar and desktop"].first,
              " F1: Słowniki     F2: Nauka     F3: Pomoc                          Esc: Wyjście \n"
              "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n");
    EXPECT_EQ(shown["bar and desktop"].second,
              "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr\n"
              "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr\n");
    EXPECT_EQ(shown["desktop and status line"].first,
              "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n"
              " Wybierz którąś z opcji.                                                        \n");
    EXPECT_EQ(shown["desktop and status line"].second,
              "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr\n"
              "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr\n");
    // The highlighted item stands out of the menu, the shadow in bold, and
    // the bar's own highlight, light grey in the brown bar, in normal video.
    EXPECT_EQ(shown["menu"].first,
              " F1: Słowniki     F2: Na\n"
              "▒┌──────────────────┐▒▒▒\n"
              "▒│ Nowy      Ctrl+N │▒▒▒\n"
              "▒│ Otwórz    Ctrl+O │▒▒▒\n"
              "▒└──────────────────┘▒▒▒\n"
              "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n");
    EXPECT_EQ(shown["menu"].second,
              "rnnnnnnnnnnnnrrrrrrrrrrr\n"
              "rrrrrrrrrrrrrrrrrrrrrrrr\n"
              "rrbbbbbbbbbbbbbbbbbbrbbr\n"
              "rrrrrrrrrrrrrrrrrrrrrbbr\n"
              "rrrrrrrrrrrrrrrrrrrrrbbr\n"
              "rrrbbbbbbbbbbbbbbbbbbbbr\n");
    EXPECT_EQ(shown["editor bar"].first,
              " F1: Słownik      F2: Słówko                                       Esc: Wyjście \n");
    EXPECT_EQ(shown["editor"].first,
              "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n"
              "▒╔═════════════════════ Edycja: ZWIERZE ═════════════════════╗▒▒\n"
              "▒║                                                           ║▒▒\n"
              "▒║                                                           ║▒▒\n"
              "▒║         Słówko:   kot                                     ║▒▒\n"
              "▒║                   ˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙          ║▒▒\n"
              "▒║                                                           ║▒▒\n"
              "▒║     Znaczenie1:   Katze                                   ║▒▒\n"
              "▒║                   ˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙          ║▒▒\n"
              "▒║     Znaczenie2:   cat                                     ║▒▒\n"
              "▒║                   ˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙          ║▒▒\n"
              "▒║     Znaczenie3:                                           ║▒▒\n"
              "▒║                   ˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙          ║▒▒\n"
              "▒║                                                           ║▒▒\n"
              "▒╚════════════════════════════════════════════════════[1/2]══╝▒▒\n"
              "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n");
    EXPECT_EQ(shown["editor"].second,
              "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr\n"
              "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr\n"
              "rrRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRrbb\n"
              "rrRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRrbb\n"
              "rrRRRRRRRRRrrrrrrrRRRrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrRRRRRRRRRrbb\n"
              "rrRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRrbb\n"
              "rrRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRrbb\n"
              "rrRRRRRrrrrrrrrrrrRRRrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrRRRRRRRRRrbb\n"
              "rrRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRrbb\n"
              "rrRRRRRrrrrrrrrrrrRRRrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrRRRRRRRRRrbb\n"
              "rrRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRrbb\n"
              "rrRRRRRrrrrrrrrrrrRRRrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrRRRRRRRRRrbb\n"
              "rrRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRrbb\n"
              "rrRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRrbb\n"
              "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrbb\n"
              "rrrbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb\n");
    // The selected button on red stands out of the box.
    EXPECT_EQ(shown["exit box"].first,
              "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n"
              "▒╔═══════════════ Wyjście ═══════════════╗▒▒▒\n"
              "▒║                                       ║▒▒▒\n"
              "▒║       Czy napewno chcesz wyjść?       ║▒▒▒\n"
              "▒║                                       ║▒▒▒\n"
              "▒║         Wyjdź          Anuluj         ║▒▒▒\n"
              "▒║                                       ║▒▒▒\n"
              "▒╚═══════════════════════════════════════╝▒▒▒\n"
              "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n"
              "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n");
    EXPECT_EQ(shown["exit box"].second,
              "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr\n"
              "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr\n"
              "rrRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRrbbr\n"
              "rrRRRRRRRrrrrrrrrrrrrrrrrrrrrrrrrrRRRRRRRrbbr\n"
              "rrRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRrbbr\n"
              "rrRRRRRRRRRRRRRRRRRRRRRRRbbbbbbbbRRRRRRRRrbbr\n"
              "rrRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRRrbbr\n"
              "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrbbr\n"
              "rrrbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbr\n"
              "rrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrrr\n");
}

// Cells of one row, from column x1 to x2.
struct Span {
    int y, x1, x2;
};

// A selection the terminal shows: every cell of chosen in the other video
// than every cell of the others. Empty when it does, else where it does not.
std::string standsOut(const TestTerminal& term, const Span& chosen, const std::vector<Span>& others) {
    for (int x = chosen.x1; x <= chosen.x2; ++x) {
        const bool reversed = term.at(x, chosen.y).reverse;
        for (const Span& o : others) {
            for (int ox = o.x1; ox <= o.x2; ++ox) {
                if (term.at(ox, o.y).reverse == reversed)
                    return "cell " + std::to_string(x) + "," + std::to_string(chosen.y) + " looks like cell " +
                           std::to_string(ox) + "," + std::to_string(o.y);
            }
        }
    }
    return "";
}

// The cells of a row from x1 to x2 that no span takes.
std::vector<Span> between(int y, int x1, int x2, const std::vector<Span>& taken) {
    std::vector<Span> free;
    for (int x = x1; x <= x2; ++x) {
        bool inSpan = false;
        for (const Span& t : taken) inSpan = inSpan || (t.y == y && x >= t.x1 && x <= t.x2);
        if (inSpan) continue;
        if (!free.empty() && free.back().x2 == x - 1) {
            free.back().x2 = x;
        } else {
            free.push_back({y, x, x});
        }
    }
    return free;
}

struct ButtonCase {
    const char* box;
    const ButtonRow& row;
    std::vector<std::pair<int, int>> buttons;  // columns, button 1 first
};

const ButtonCase kButtonCases[] = {
    {"exit box", kExitButtons, {{44, 51}, {29, 35}}},
    {"replace", kReplaceButtons, {{44, 51}, {28, 35}}},
    {"delete a dictionary", kDeleteDictionaryButtons, {{44, 51}, {30, 35}}},
    {"leave the editor", kLeaveEditorButtons, {{50, 57}, {36, 43}, {22, 29}}},
    {"delete an entry", kDeleteEntryButtons, {{43, 50}, {31, 36}}},
    {"changed on disk", kChangedOnDiskButtons, {{44, 51}, {28, 35}}},
    {"stop learning", kStopLearningButtons, {{44, 51}, {26, 35}}},
    {"patch the configuration", kPatchSystemFilesButtons, {{48, 55}, {26, 33}}},
};

// The bar's items and their columns.
const std::pair<const char*, int> kBarItems[] = {
    {"F1: Słowniki", 2}, {"F2: Nauka", 19}, {"F3: Pomoc", 33}, {"Esc: Wyjście", 68}, {"F1: Słownik", 2}, {"F2: Słówko", 19},
};

// What each selection on screen showed, noted at every key read: the
// selection's name, and how it failed to stand out (empty when it did).
struct SelectionWatch {
    const Console& con;
    const MonoTerminal& terminal;
    std::map<std::string, std::string> seen;

    void note(const std::string& what, const std::string& problem) {
        auto [at, fresh] = seen.emplace(what, problem);
        if (!fresh && at->second.empty()) at->second = problem;
    }
    int bg(int x, int y) const { return con.cells[cellIndex(x, y)].background(); }
    std::string text(int x, int y, int len) const { return testing::textAt(con, x, y, len); }

    void look() {
        for (const ButtonCase& c : kButtonCases) buttons(c);
        bar();
        for (int x : {2, 19, 33}) menu(x);
        chooser();
    }

    // A box's buttons: the selected one against the idle ones and the box
    // on the buttons' row and the row above.
    void buttons(const ButtonCase& c) {
        std::vector<Span> spans;
        int selected = 0;
        const std::string_view labels[] = {c.row.label1, c.row.label2, c.row.label3};
        for (std::size_t i = 0; i < c.buttons.size(); ++i) {
            const auto [x1, x2] = c.buttons[i];
            if (text(x1, c.row.y, x2 - x1 + 1) != cp852ToUtf8(labels[i])) return;
            if (bg(x1, c.row.y) == c.row.colours.selectedBg) selected = static_cast<int>(i) + 1;
            spans.push_back({c.row.y, x1, x2});
        }
        if (selected == 0) return;
        const Span chosen = spans[static_cast<std::size_t>(selected - 1)];
        const int left = spans.back().x1 - 1;
        std::vector<Span> others = between(c.row.y, left, c.row.right, {chosen});
        others.push_back({c.row.y - 1, left, c.row.right});
        note(std::string(c.box) + " " + std::to_string(selected), standsOut(terminal.term, chosen, others));
    }

    // The bar's highlighted item against the rest of the bar.
    void bar() {
        for (const auto& [item, x] : kBarItems) {
            const int len = testing::glyphCount(item);
            if (text(x, 1, len) != item || bg(x, 1) != colour::lightGrey || bg(x + len, 1) == colour::lightGrey) continue;
            const Span chosen{1, x, x + len - 1};
            note(std::string("bar ") + item, standsOut(terminal.term, chosen, between(1, 1, kScreenColumns, {chosen})));
        }
    }

    // A pull-down menu at column x: its highlighted item against the other
    // items and the frame.
    void menu(int x) {
        if (text(x, 2, 1) != "┌" || text(x + 19, 2, 1) != "┐") return;
        std::vector<Span> items;
        Span chosen{0, 0, 0};
        for (int y = 3; text(x, y, 1) == "│"; ++y) {
            const Span item{y, x + 1, x + 18};
            (bg(x + 1, y) == colour::blue ? chosen : items.emplace_back()) = item;
        }
        if (chosen.y == 0) return;
        const int bottom = static_cast<int>(items.size()) + 4;
        items.push_back({2, x, x + 19});
        items.push_back({bottom, x, x + 19});
        for (int y = 3; y < bottom; ++y) {
            items.push_back({y, x, x});
            items.push_back({y, x + 19, x + 19});
        }
        note("menu " + std::to_string(x) + " item " + std::to_string(chosen.y - 2), standsOut(terminal.term, chosen, items));
    }

    // The chooser's highlighted row against the other rows of its list.
    void chooser() {
        if (text(29, 3, 15) != "╔═══════ Lista ") return;
        std::vector<Span> rows;
        Span chosen{0, 0, 0};
        for (int y = 4; y <= 17; ++y) {
            if (text(29, y, 1) != "║" || text(52, y, 1) != "║") return;  // under a box
            const Span row{y, 30, 50};
            (bg(30, y) == colour::blue ? chosen : rows.emplace_back()) = row;
        }
        if (chosen.y != 0) note("chooser row " + std::to_string(chosen.y - 3), standsOut(terminal.term, chosen, rows));
    }
};

// Without colours, every selection still shows: each button of every box in
// each of its positions, each bar item, each menu's items and the chooser's
// rows, drawn in the other video than what lies around them.
TEST_F(MonoScreensTest, EverySelectionShowsInTheOtherVideo) {
    struct Run {
        const char* what;
        std::string keys;
        std::string thenKeys;  // after the dictionary file was removed
    };
    const Run runs[] = {
        {"main menus and exit box", "{f1}{down}{down}{right}{right}{down}{down}{down}{esc}{esc}{left}{left}{right}{right}{esc}", ""},
        {"new dictionary", "{^N}zwierze{enter}{left}{right}{esc}", ""},
        {"chooser", "{^O}{down}{down}{up}{del}{left}{left}{right}{esc}{esc}", ""},
        {"editor", "{^O}{enter}{f1}{down}{down}{down}{right}{down}{down}{esc}{^D}{left}{right}{esc}{^A}{enter}{left}{right}{esc}"
                   "x{esc}{left}{left}{right}{right}{esc}", "{^S}{left}{right}{esc}"},
        {"learning", "{^U}{enter}{esc}{left}{right}{esc}", ""},
        {"patcher", "{f3}{down}{enter}{pgdn}{pgdn}{enter}{left}{right}{esc}", ""},
    };
    SelectionWatch watch{con, terminal, {}};
    terminal.onKey = [&] { watch.look(); };
    for (const Run& run : runs) {
        SCOPED_TRACE(run.what);
        resetShellGlobals();
        std::filesystem::remove_all("slowniki");
        std::filesystem::create_directory("slowniki");
        testing::writeFileBytes("slowniki/zwierze.dik", "Zwierz\xEAta\r\nkot\r\nKatze\r\ncat\r\n\r\npies\r\nHund\r\n\r\n\r\n");
        testing::writeFileBytes("slowniki/ptaki.dik", "Ptaki\r\nkos\r\nAmsel\r\n\r\n\r\n");
        testing::writeFileBytes("slowniki/Config.sys", "files=30\r\n");
        testing::writeFileBytes("slowniki/Autoexec.bat", "path c:\\\r\n");
        testing::play(terminal, run.keys);
        if (!run.thenKeys.empty()) {
            testing::play(terminal, run.thenKeys);
            terminal.hooks[testing::keyScript(run.thenKeys).size()] = [] { std::filesystem::remove("ptaki.dik"); };
        }
        testing::exitCodeOf([&] { mainLoop(con); });
        EXPECT_EQ(terminal.keysLeft(), 0u);
        EXPECT_EQ(terminal.problem, "");
        std::filesystem::current_path(dir.path());
    }
    std::map<std::string, std::string> expected;
    for (const ButtonCase& c : kButtonCases)
        for (std::size_t i = 1; i <= c.buttons.size(); ++i) expected[std::string(c.box) + " " + std::to_string(i)] = "";
    for (const auto& [item, x] : kBarItems) expected[std::string("bar ") + item] = "";
    for (const auto& [x, n] : {std::pair{2, 3}, std::pair{19, 2}, std::pair{33, 3}})
        for (int i = 1; i <= n; ++i) expected["menu " + std::to_string(x) + " item " + std::to_string(i)] = "";
    for (int row : {1, 2}) expected["chooser row " + std::to_string(row)] = "";
    EXPECT_EQ(watch.seen, expected);
}

}  // namespace
}  // namespace zapamix
