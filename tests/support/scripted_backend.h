// A console backend that plays a fixed list of input events and records
// what the program showed. When the keys run out the program ends with
// kScriptExhausted, so a test never hangs.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>

#include "console/console.h"

namespace zapamix::testing {

inline constexpr int kScriptExhausted = 250;

class ScriptedBackend : public ConsoleBackend {
public:
    ScriptedBackend() = default;

    void present(const CellGrid& cells, int cursorX, int cursorY) override;
    InputEvent readEvent() override;

    // Adds characters: every byte of a code page 852 text is one key.
    ScriptedBackend& type(std::string_view cp852Text);
    ScriptedBackend& press(Key k);
    ScriptedBackend& add(const InputEvent& event);

    std::size_t keysLeft() const { return keys_.size(); }
    int presentCount() const { return presents_; }
    int lastCursorX() const { return cursorX_; }
    int lastCursorY() const { return cursorY_; }

private:
    std::deque<InputEvent> keys_;
    int presents_ = 0;
    int cursorX_ = 0;
    int cursorY_ = 0;
};

// A script that can act just before a given key is read: the hook under
// keysLeft() runs, counting the key about to be read among those left.
class HookedBackend : public ScriptedBackend {
public:
    InputEvent readEvent() override {
        auto hook = hooks.find(keysLeft());
        if (hook != hooks.end()) {
            auto run = hook->second;
            hooks.erase(hook);
            run();
        }
        return ScriptedBackend::readEvent();
    }
    std::map<std::size_t, std::function<void()>> hooks;
};

// The glyphs of len cells from absolute (x, y) as UTF-8, so tests can state
// the screen in readable text.
std::string textAt(const Console& con, int x, int y, int len);
// A whole row as UTF-8.
std::string rowText(const Console& con, int y);
// Foreground and background of a cell.
int fgAt(const Console& con, int x, int y);
int bgAt(const Console& con, int x, int y);

// The rectangle from (x1, y1) to (x2, y2) as lines of UTF-8, each ended by
// "\n", so a test can compare a whole box with the text it should show.
std::string boxText(const Console& con, int x1, int y1, int x2, int y2);
// Its colours, one letter per cell: the foreground as a hex digit, or, with
// background set, the background.
std::string boxColours(const Console& con, int x1, int y1, int x2, int y2, bool background = false);
// The backgrounds boxColours gives for the red question box of the replace
// and delete questions (columns 20 to 60, eight rows) and its shadow: red,
// " Anuluj " chosen in blue from column anuluj of the button row, the
// shadow black, and beneath in the two cells beside the shadow's ends.
std::string redQuestionBackgrounds(int anuluj, char beneath = '7');
// The whole screen as text with the cursor's place, for failure messages:
// EXPECT_EQ(..) << screenDump(con).
std::string screenDump(const Console& con);

// What exitCodeOf gives when body came back by itself.
inline constexpr int kReturned = -1;

// Runs body, which must end the program, and returns how it ended.
template <typename Body>
int exitCodeOf(Body&& body, std::string* endText = nullptr);

}  // namespace zapamix::testing

#include "program/program_end.h"

namespace zapamix::testing {
template <typename Body>
int exitCodeOf(Body&& body, std::string* endText) {
    try {
        body();
    } catch (const ProgramEnd& end) {
        if (endText) *endText = end.endText;
        return end.exitCode;
    }
    return kReturned;
}
}  // namespace zapamix::testing
