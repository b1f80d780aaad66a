// Replays a long scripted session through the real program into byte sinks,
// and reports the bytes sent to the terminal per key and the processing time
// per key. The same frames go through our writer and through ncurses' own
// optimising refresh (into a file, in a UTF-8 locale so it sends the glyphs),
// each under the xterm-256color and the tmux-256color terminfo entries, in
// 16 colours and in the 256-colour palette. Every output is interpreted by
// the tests' terminal, and every frame it leaves there is compared with the
// program's.
//
// Usage: zapamix_bench [rounds]   (not a test; prints figures)
#include <curses.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "learning/learning.h"
#include "program/program_end.h"
#include "renderer/frame_writer.h"
#include "renderer/terminal_pen.h"
#include "shell/main_loop.h"
#include "support/frame_scrolls.h"
#include "support/session_script.h"
#include "support/test_terminal.h"
#include "terminal/terminal_facts.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

using Clock = std::chrono::steady_clock;

// The terminal types and colour codes every writer is measured in.
struct Setting {
    const char* term;
    ColourCodes codes;
    const char* name;
};
constexpr Setting kSettings[] = {
    {"xterm-256color", ColourCodes::ansi16, "xterm 16"},
    {"xterm-256color", ColourCodes::palette256, "xterm 256"},
    {"tmux-256color", ColourCodes::ansi16, "tmux 16"},
    {"tmux-256color", ColourCodes::palette256, "tmux 256"},
};
constexpr std::size_t kSettingCount = std::size(kSettings);

// How many frames a terminal showed differently from the program's grid,
// and the first difference.
struct FrameCheck {
    long frames = 0;
    long differing = 0;
    std::string first;

    void check(const TestTerminal& term, const CellGrid& cells, ColourCodes codes, int cursorX, int cursorY) {
        ++frames;
        // What can be seen counts: a blank's foreground does not show.
        std::string difference =
            term.error.empty() ? term.differenceFrom(cells, codes) : "did not understand: " + term.error;
        if (difference.empty() && (term.x != cursorX || term.y != cursorY))
            difference = "cursor at " + std::to_string(term.x) + "," + std::to_string(term.y);
        if (difference.empty() && !term.wholeScreenRegion()) difference = "a scrolling region left set";
        if (difference.empty()) return;
        if (differing++ == 0) first = "frame " + std::to_string(frames) + ": " + difference;
    }
};

// The same frames through ncurses' own refresh, its output going to a file.
struct NcursesSink {
    SCREEN* screen = nullptr;
    FILE* out = nullptr;
    FILE* in = nullptr;
    long lastSize = 0;
    long setupBytes = 0;
    ColourCodes codes;
    TestTerminal terminal;

    NcursesSink(const char* term, ColourCodes colourCodes, bool bce)
        : codes(colourCodes), terminal(TestTerminal::Kind::ncurses, bce) {
        setenv("LINES", "25", 1);
        setenv("COLUMNS", "80", 1);
        out = std::tmpfile();
        in = std::fopen("/dev/null", "r");
        // newterm wants a writable name.
        std::string name = term;
        screen = newterm(name.data(), out, in);
        if (screen == nullptr) return;
        start_color();
        // ncurses gets the colour numbers our writer sends.
        const Pens& pens = pensOf(codes);
        for (int bg = 0; bg < 8; ++bg) {
            for (int fg = 0; fg < 16; ++fg) {
                const TerminalPen& pen = pens[static_cast<std::size_t>(bg * 16 + fg)];
                init_pair(static_cast<short>(1 + bg * 16 + fg), static_cast<short>(pen.foreground),
                          static_cast<short>(pen.background));
            }
        }
        refresh();
        lastSize = size();
        setupBytes = lastSize;
        terminal.feed(bytesFrom(0, lastSize));
    }
    ~NcursesSink() {
        if (screen != nullptr) {
            set_term(screen);
            endwin();
            delscreen(screen);
        }
        if (out != nullptr) std::fclose(out);
        if (in != nullptr) std::fclose(in);
    }
    NcursesSink(const NcursesSink&) = delete;
    NcursesSink& operator=(const NcursesSink&) = delete;

    long size() const {
        struct stat st{};
        fstat(fileno(out), &st);
        return static_cast<long>(st.st_size);
    }
    std::string bytesFrom(long offset, long count) const {
        std::string bytes(static_cast<std::size_t>(count), '\0');
        const ssize_t n = pread(fileno(out), bytes.data(), bytes.size(), offset);
        bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
        return bytes;
    }
    long present(const CellGrid& cells, int cursorX, int cursorY) {
        if (screen == nullptr) return 0;
        set_term(screen);
        for (int y = 0; y < kScreenRows; ++y) {
            for (int x = 0; x < kScreenColumns; ++x) {
                const Cell& c = cells[cellIndex(x + 1, y + 1)];
                const wchar_t wide[2] = {static_cast<wchar_t>(kCp852Glyphs[c.glyph]), 0};
                cchar_t cc;
                const short pair = static_cast<short>(1 + c.background() * 16 + c.foreground());
                setcchar(&cc, wide, c.blinking() ? A_BLINK : A_NORMAL, pair, nullptr);
                mvadd_wch(y, x, &cc);
            }
        }
        move(cursorY - 1, cursorX - 1);
        refresh();
        const long now = size();
        const long sent = now - lastSize;
        terminal.feed(bytesFrom(lastSize, sent));
        lastSize = now;
        return sent;
    }
};

// Our writer as the terminal backend runs it for one setting.
struct WriterSink {
    ShownFrame shown;
    TestTerminal terminal;
    long scrolls = 0;  // frames that moved rows with a scrolling region

    WriterSink(const TerminalFacts& facts, ColourCodes codes) : terminal(TestTerminal::Kind::writer, bce(facts)) {
        shown.colourCodes = codes;
        shown.controls = facts.controls;
    }
    // The terminal the writer may count on erasing in our colours.
    static bool bce(const TerminalFacts& facts) { return facts.controls.eraseCharacters; }
};

// Bytes per key of both writers in each setting, and the writer's time.
struct Measured {
    std::array<std::vector<double>, kSettingCount> own, ncurses;
    std::vector<double> micros;
};

class MeasuringBackend : public ConsoleBackend {
public:
    std::deque<InputEvent> keys;
    std::deque<std::string> labels;
    std::map<std::string, Measured> byLabel;
    std::vector<std::string> labelOrder;
    Measured all;
    std::array<std::size_t, kSettingCount> ownFirstFrame{};
    std::array<long, kSettingCount> ncursesFirstFrame{};
    std::array<FrameCheck, kSettingCount> ownCheck, ncursesCheck;
    std::vector<std::unique_ptr<WriterSink>> own;
    std::vector<std::unique_ptr<NcursesSink>> ncurses;

    MeasuringBackend() {
        // Terminfo is read for our writer before ncurses sets up its screens.
        std::vector<TerminalFacts> facts;
        for (const Setting& setting : kSettings) facts.push_back(loadTerminalFacts(setting.term));
        for (std::size_t k = 0; k < kSettingCount; ++k) {
            own.push_back(std::make_unique<WriterSink>(facts[k], kSettings[k].codes));
            ncurses.push_back(
                std::make_unique<NcursesSink>(kSettings[k].term, kSettings[k].codes, WriterSink::bce(facts[k])));
        }
        // ncurses' setup goes out with its first frame.
        for (std::size_t k = 0; k < kSettingCount; ++k) ncursesFirstFrame[k] = ncurses[k]->setupBytes;
    }

    void present(const CellGrid& cells, int cursorX, int cursorY) override {
        const std::string first = renderFrame(own[0]->shown, cells, cursorX, cursorY);
        const auto done = Clock::now();
        for (std::size_t k = 0; k < kSettingCount; ++k) {
            WriterSink& writer = *own[k];
            const std::string bytes = k == 0 ? first : renderFrame(writer.shown, cells, cursorX, cursorY);
            writer.terminal.feed(bytes);
            if (frameScrolled(bytes)) ++writer.scrolls;
            ownCheck[k].check(writer.terminal, cells, kSettings[k].codes, cursorX, cursorY);
            const long viaNcurses = ncurses[k]->present(cells, cursorX, cursorY);
            ncursesCheck[k].check(ncurses[k]->terminal, cells, kSettings[k].codes, cursorX, cursorY);
            if (!keyRead_) {
                ownFirstFrame[k] += bytes.size();
                ncursesFirstFrame[k] += viaNcurses;
                continue;
            }
            for (Measured* m : {&all, &part()}) {
                m->own[k].push_back(static_cast<double>(bytes.size()));
                m->ncurses[k].push_back(static_cast<double>(viaNcurses));
            }
        }
        if (!keyRead_) return;
        const double micros = std::chrono::duration<double, std::micro>(done - keyTime_).count();
        all.micros.push_back(micros);
        part().micros.push_back(micros);
        keyRead_ = false;
    }

    InputEvent readEvent() override {
        if (keys.empty()) endProgram(250);
        const InputEvent k = keys.front();
        keys.pop_front();
        label_ = labels.front();
        labels.pop_front();
        if (!byLabel.contains(label_)) labelOrder.push_back(label_);
        keyRead_ = true;
        keyTime_ = Clock::now();
        return k;
    }

private:
    bool keyRead_ = false;
    Clock::time_point keyTime_;
    std::string label_;

    Measured& part() { return byLabel[label_]; }
};

double sum(const std::vector<double>& values) { return std::accumulate(values.begin(), values.end(), 0.0); }

// One line of bytes per key: both writers and their ratio in each setting.
// Returns whether ours sent fewer bytes in every setting, and the worst ratio.
std::pair<bool, double> printLine(const std::string& what, const Measured& m) {
    std::printf("%-44s", (what + " (" + std::to_string(m.micros.size()) + ")").c_str());
    bool fewer = true;
    double worst = 0;
    for (std::size_t k = 0; k < kSettingCount; ++k) {
        const double keys = static_cast<double>(std::max<std::size_t>(1, m.own[k].size()));
        const double own = sum(m.own[k]) / keys;
        const double theirs = sum(m.ncurses[k]) / keys;
        const double ratio = theirs > 0 ? own / theirs : 0;
        fewer = fewer && own < theirs;
        worst = std::max(worst, ratio);
        std::printf(" %7.1f %7.1f %5.2f", own, theirs, ratio);
    }
    std::printf("\n");
    return {fewer, worst};
}

void printHeading(const char* what) {
    std::printf("\n%-44s", what);
    for (const Setting& setting : kSettings) std::printf(" %-21s", setting.name);
    std::printf("\n%-44s", "");
    for (std::size_t k = 0; k < kSettingCount; ++k) std::printf(" %7s %7s %5s", "ours", "ncurses", "ratio");
    std::printf("\n");
}

void reportTime(const char* what, std::vector<double> values) {
    if (values.empty()) return;
    const double mean = sum(values) / static_cast<double>(values.size());
    std::sort(values.begin(), values.end());
    const double p99 = values[std::min(values.size() - 1, values.size() * 99 / 100)];
    std::printf("%s: mean %.1f, p99 %.1f, max %.1f us\n", what, mean, p99, values.back());
}

}  // namespace
}  // namespace zapamix

int main(int argc, char** argv) {
    using namespace zapamix;
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10;
    // ncurses sends wide characters only in a UTF-8 locale; in the C locale
    // every glyph beyond ASCII would go out as a blank.
    if (std::setlocale(LC_ALL, "C.UTF-8") == nullptr) {
        std::printf("the locale C.UTF-8 is missing: no figures for ncurses\n");
        return 1;
    }
    char pattern[] = "/tmp/zapamix-bench.XXXXXX";
    if (mkdtemp(pattern) == nullptr) return 1;
    const std::filesystem::path dir = pattern;
    testing::prepareSessionDirectory(dir);
    if (chdir(dir.c_str()) != 0) return 1;

    MeasuringBackend backend;
    testing::writeSession(backend.keys, backend.labels, rounds);
    const std::size_t keyCount = backend.keys.size();
    Console con(backend);
    // The same words drawn in every run, so that runs can be compared.
    fixLearningSeed(1);
    try {
        mainLoop(con);
    } catch (const ProgramEnd& end) {
        std::printf("the session ended early (exit code %d)\n", end.exitCode);
    }
    if (chdir("/") != 0) return 1;
    std::filesystem::remove_all(dir);

    std::printf("keys: %zu scripted, %zu read\n", keyCount, backend.all.micros.size());
    std::printf("frames as the tests' terminal shows them (checked, differing):\n");
    for (std::size_t k = 0; k < kSettingCount; ++k) {
        for (const auto& [who, check] :
             {std::pair{"ours", &backend.ownCheck[k]}, std::pair{"ncurses", &backend.ncursesCheck[k]}}) {
            std::printf("  %-9s %-7s %ld, %ld%s%s\n", kSettings[k].name, who, check->frames, check->differing,
                        check->differing > 0 ? "; first " : "", check->first.c_str());
        }
    }
    std::printf("scrolls by our writer:");
    for (std::size_t k = 0; k < kSettingCount; ++k) std::printf("  %s %ld", kSettings[k].name, backend.own[k]->scrolls);
    std::printf("\n");
    std::printf("first frame in bytes, ncurses' setup included:");
    for (std::size_t k = 0; k < kSettingCount; ++k)
        std::printf("  %s %zu / %ld", kSettings[k].name, backend.ownFirstFrame[k], backend.ncursesFirstFrame[k]);
    std::printf("\n");
    reportTime("time per key, program and writer (xterm 16)", backend.all.micros);

    // By screen: the labels up to their colon.
    std::map<std::string, Measured> byScreen;
    std::vector<std::string> screenOrder;
    for (const std::string& label : backend.labelOrder) {
        const std::string screen = label.substr(0, label.find(':'));
        if (!byScreen.contains(screen)) screenOrder.push_back(screen);
        Measured& into = byScreen[screen];
        const Measured& from = backend.byLabel[label];
        for (std::size_t k = 0; k < kSettingCount; ++k) {
            into.own[k].insert(into.own[k].end(), from.own[k].begin(), from.own[k].end());
            into.ncurses[k].insert(into.ncurses[k].end(), from.ncurses[k].begin(), from.ncurses[k].end());
        }
        into.micros.insert(into.micros.end(), from.micros.begin(), from.micros.end());
    }
    printHeading("bytes per key (keys)");
    const auto [wholeFewer, wholeRatio] = printLine("whole session", backend.all);
    std::string behind;
    for (const std::string& screen : screenOrder) {
        if (!printLine(screen, byScreen[screen]).first) behind += " " + screen + ";";
    }
    printHeading("bytes per key by step");
    for (const std::string& label : backend.labelOrder) printLine(label, backend.byLabel[label]);
    std::printf("\ngoal: fewer bytes than ncurses on every screen in every setting: %s%s\n",
                behind.empty() ? "met" : "not met on", behind.c_str());
    std::printf("goal: 0.80 of ncurses or less over the whole session: %s (worst %.2f)\n",
                wholeFewer && wholeRatio <= 0.80 ? "met" : "not met", wholeRatio);
    return 0;
}
