// The program's screens as a terminal without colours shows them, with the
// controls of a VT100: light backgrounds (bars, windows, highlights) in
// reverse video, bright foregrounds bold, and no colour codes at all.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "text/codepage852.h"
#include "console/keys.h"
#include "shell/globals.h"
#include "shell/main_loop.h"
#include "support/scripted_backend.h"
#include "support/temp_directory.h"
#include "support/test_terminal.h"
#include "terminal/screen_writer.h"
#include "terminal/terminal_facts.h"

namespace zapamix {
namespace {

// Every frame through the writer into the tests' terminal, which must show
// the grid; the SGR parameters sent are noted.
class MonoTerminal : public testing::HookedBackend {
public:
    // What the writer believes the terminal shows. renderFrame updates it and sends just the
    // differences, so it has to stay in step with term.
    TerminalScreen screen{.colourCodes = ColourCodes::none, .controls = loadTerminalFacts("vt100").controls};
    TestTerminal term{TestTerminal::Kind::writer, false};
    // Later frames build on the wrong picture, so just the first failure is kept; the test checks
    // at the end that this is empty.
    std::string problem;  // the first frame the terminal did not show right
    std::set<int> sgrParameters;

    void present(const CellGrid& cells, int cursorX, int cursorY) override {
        ScriptedBackend::present(cells, cursorX, cursorY);
        // Each frame is rendered once and fed at once. A frame rendered but not fed, or fed twice,
        // would leave term out of step with screen, and the following differences would land on
        // the wrong picture.
        const std::string bytes = renderFrame(screen, cells, cursorX, cursorY);
        noteSgr(bytes);
        term.feed(bytes);
        // An error the terminal reports comes before a comparison of the cells, since a sequence
        // it could not follow would explain any difference.
        if (problem.empty()) problem = term.error.empty() ? term.differenceFrom(cells, ColourCodes::none) : term.error;
    }

    // The rectangle's glyphs as lines, and a letter per cell for how it
    // shows: n normal, b bold, r reverse, R reverse and bold.
    std::string text(int x1, int y1, int x2, int y2) const {
        std::string lines;
        for (int y = y1; y <= y2; ++y) {
            // Corners are 1-based and inclusive. The glyphs are read back from the terminal's
            // picture, not from the grid, so they show what the bytes really produced.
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
                // Without colours these two attributes are all that sets cells apart: a
                // white-on-blue item has a dark background and a bright foreground and gives b,
                // while black on light grey gives r.
                lines += s.reverse ? (s.bold ? 'R' : 'r') : (s.bold ? 'b' : 'n');
            }
            lines += '\n';
        }
        return lines;
    }

private:
    // Collects the numbers of each SGR sequence in the bytes of a frame. "\x1B[0;1m" adds 0 at the
    // semicolon and 1 at the m.
    void noteSgr(const std::string& bytes) {
        for (std::size_t at = bytes.find("\x1B["); at != std::string::npos; at = bytes.find("\x1B[", at + 2)) {
            const std::size_t end = bytes.find_first_not_of("0123456789;", at + 2);
            // Other sequences share the same start, such as the cursor move "\x1B[5;10H". The
            // first byte that is neither digit nor semicolon tells them apart, and the search goes
            // on behind the introducer.
            if (end == std::string::npos || bytes[end] != 'm') continue;
            int n = 0;
            for (std::size_t i = at + 2; i <= end; ++i) {
                // The final m closes the last number just as a semicolon closes the ones before
                // it. A missing number counts as 0, which is also how a terminal reads it.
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
    // Declared before con, which is constructed from it; members are initialised in the order they
    // are declared.
    MonoTerminal terminal;
    Console con{terminal};
    // What the terminal showed at each stop: text, then looks.
    std::map<std::string, std::pair<std::string, std::string>> shown;

    // The shell keeps its state in globals, so it is put back to the start for each test, before
    // the main loop runs.
    MonoScreensTest() { resetShellGlobals(); }

    // To be called from a hook, while the wanted screen is up: the next frame overwrites the
    // terminal's picture, so the text and looks are copied out here and compared after the run.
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
    // The highlighted item stands out of the menu, the shadow in bold (the
    // bar's own highlight, light grey in the brown bar, does not: both light).
    EXPECT_EQ(shown["menu"].first,
              " F1: Słowniki     F2: Na\n"
              "▒┌──────────────────┐▒▒▒\n"
              "▒│ Nowy      Ctrl+N │▒▒▒\n"
              "▒│ Otwórz    Ctrl+O │▒▒▒\n"
              "▒└──────────────────┘▒▒▒\n"
              "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n");
    EXPECT_EQ(shown["menu"].second,
              "rrrrrrrrrrrrrrrrrrrrrrrr\n"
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

}  // namespace
}  // namespace zapamix
