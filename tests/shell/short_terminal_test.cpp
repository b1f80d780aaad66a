// A terminal of 24 rows shows every grid row but row 24. Every frame of the
// benchmark's long session goes through the writer into terminals of 24
// rows, and each must show all the grid has but row 24, which must hold
// nothing but the desktop pattern and shadows.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "console/colours.h"
#include "console/console.h"
#include "program/program_end.h"
#include "renderer/frame_writer.h"
#include "shell/globals.h"
#include "shell/main_loop.h"
#include "support/scripted_backend.h"
#include "support/session_script.h"
#include "support/temp_directory.h"
#include "support/test_terminal.h"
#include "support/utf8_text.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

constexpr int kRowLeftOut = 24;
constexpr int kShortRows = 24;

// A terminal of 24 rows and its writer.
struct ShortTerminal {
    const char* what;
    int columns;
    ShownFrame shown;
    TestTerminal term;
    std::string firstFault;

    ShortTerminal(const char* name, int columnCount, TerminalControls controls, ColourCodes codes)
        : what(name), columns(columnCount), term(TestTerminal::Kind::writer, controls.eraseCharacters, columnCount,
                                                  kShortRows) {
        shown.controls = controls;
        shown.colourCodes = codes;
        placeFrame(shown, columns, kShortRows);
    }

    void show(const CellGrid& cells, int cursorX, int cursorY, long frame) {
        if (!firstFault.empty()) return;
        term.feed(renderFrame(shown, cells, cursorX, cursorY));
        const int originX = (columns - kScreenColumns) / 2;
        std::string fault = term.error.empty()
                                ? term.differenceFrom(cells, shown.colourCodes, originX, 0, kRowLeftOut)
                                : "did not understand: " + term.error;
        const int wantY = cursorY > kRowLeftOut ? cursorY - 1 : cursorY;
        if (fault.empty() && (term.x != originX + cursorX || term.y != wantY))
            fault = "cursor at " + std::to_string(term.x) + "," + std::to_string(term.y);
        if (!fault.empty()) firstFault = std::string(what) + ", frame " + std::to_string(frame) + ": " + fault;
    }
};

constexpr TerminalControls kXtermControls{.eraseCharacters = true, .scrollRegion = true, .scrollUpByCount = true,
                                          .attributesOff = true};
constexpr TerminalControls kTmuxControls{.scrollRegion = true, .scrollUpByCount = true, .attributesOff = true};

// The desktop pattern, and a window's shadow over it.
bool desktopOrShadow(const Cell& c) {
    const Cell desktop{0xB1, colour::blue | colour::lightGrey << 4};
    const Cell shadow{0xB1, colour::darkGrey | colour::black << 4};
    return c == desktop || c == shadow;
}

class SessionBackend : public ConsoleBackend {
public:
    std::deque<InputEvent> keys;
    std::deque<std::string> labels;
    std::vector<std::unique_ptr<ShortTerminal>> terminals;
    long frames = 0;
    std::string rowFault;  // the first frame whose row 24 held something else
    std::string lastLabel = "start";

    void present(const CellGrid& cells, int cursorX, int cursorY) override {
        ++frames;
        for (int x = 1; x <= kScreenColumns && rowFault.empty(); ++x) {
            const Cell& c = cells[cellIndex(x, kRowLeftOut)];
            if (!desktopOrShadow(c))
                rowFault = "frame " + std::to_string(frames) + " (" + lastLabel + "), column " + std::to_string(x) +
                           ": glyph " + std::to_string(c.glyph) + ", colours " + std::to_string(c.attr);
        }
        for (auto& t : terminals) t->show(cells, cursorX, cursorY, frames);
    }

    InputEvent readEvent() override {
        if (keys.empty()) endProgram(testing::kScriptExhausted);
        lastLabel = labels.front();
        labels.pop_front();
        const InputEvent k = keys.front();
        keys.pop_front();
        return k;
    }
};

TEST(ShortTerminalTest, EveryFrameOfTheSessionShowsWholeWithoutRow24) {
    testing::TempDirectory dir;
    testing::prepareSessionDirectory(dir.path());
    resetShellGlobals();
    SessionBackend backend;
    // Two rounds: the second meets what the first created.
    testing::writeSession(backend.keys, backend.labels, 2);
    const std::size_t keyCount = backend.keys.size();
    auto add = [&backend](const char* what, int columns, TerminalControls controls, ColourCodes codes) {
        backend.terminals.push_back(std::make_unique<ShortTerminal>(what, columns, controls, codes));
    };
    add("xterm 80x24", 80, kXtermControls, ColourCodes::ansi16);
    add("tmux 100x24", 100, kTmuxControls, ColourCodes::palette256);
    add("no colours 81x24", 81, {}, ColourCodes::none);
    Console con(backend);
    EXPECT_EQ(testing::exitCodeOf([&] { mainLoop(con); }), testing::kReturned);
    resetShellGlobals();
    EXPECT_EQ(backend.keys.size(), 0u) << "the session stopped early, " << keyCount << " keys scripted";
    EXPECT_GT(backend.frames, 800);
    EXPECT_EQ(backend.rowFault, "");
    for (const auto& t : backend.terminals) EXPECT_EQ(t->firstFault, "");
}

}  // namespace
}  // namespace zapamix
