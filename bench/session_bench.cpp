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
#include "shell/main_loop.h"
#include "support/frame_scrolls.h"
#include "support/test_terminal.h"
#include "terminal/screen_writer.h"
#include "terminal/terminal_facts.h"
#include "terminal/terminal_pen.h"
#include "text/codepage852.h"
#include "text/program_end.h"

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
    TestTerminal shown;

    NcursesSink(const char* term, ColourCodes colourCodes, bool bce)
        : codes(colourCodes), shown(TestTerminal::Kind::ncurses, bce) {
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
        shown.feed(bytesFrom(0, lastSize));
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
        shown.feed(bytesFrom(lastSize, sent));
        lastSize = now;
        return sent;
    }
};

// Our writer as the terminal backend runs it for one setting.
struct WriterSink {
    TerminalScreen screen;
    TestTerminal shown;
    long scrolls = 0;  // frames that moved rows with a scrolling region

    WriterSink(const TerminalFacts& facts, ColourCodes codes) : shown(TestTerminal::Kind::writer, bce(facts)) {
        screen.colourCodes = codes;
        screen.controls = facts.controls;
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
        const std::string first = renderFrame(own[0]->screen, cells, cursorX, cursorY);
        const auto done = Clock::now();
        for (std::size_t k = 0; k < kSettingCount; ++k) {
            WriterSink& writer = *own[k];
            const std::string bytes = k == 0 ? first : renderFrame(writer.screen, cells, cursorX, cursorY);
            writer.shown.feed(bytes);
            if (frameScrolled(bytes)) ++writer.scrolls;
            ownCheck[k].check(writer.shown, cells, kSettings[k].codes, cursorX, cursorY);
            const long viaNcurses = ncurses[k]->present(cells, cursorX, cursorY);
            ncursesCheck[k].check(ncurses[k]->shown, cells, kSettings[k].codes, cursorX, cursorY);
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

struct Script {
    std::deque<InputEvent>& keys;
    std::deque<std::string>& labels;
    std::string label;
    Script& as(std::string what) {
        label = std::move(what);
        return *this;
    }
    Script& press(Key k) {
        keys.push_back(keyEvent(k));
        labels.push_back(label);
        return *this;
    }
    Script& ch(std::uint8_t c) { return press(characterKey(c)); }
    Script& text(std::string_view cp852) {
        for (char c : cp852) ch(static_cast<std::uint8_t>(c));
        return *this;
    }
    Script& times(int n, Key k) {
        for (int i = 0; i < n; ++i) press(k);
        return *this;
    }
};

// Labels are "screen: detail"; the figures are also given by screen.
void writeSession(std::deque<InputEvent>& keys, std::deque<std::string>& labels, int rounds) {
    Script s{keys, labels, ""};
    for (int round = 0; round < rounds; ++round) {
        // Menus and the ring.
        s.as("menus: main screen").press(key::f1).press(key::down).press(key::up).press(key::esc);
        s.press(key::f2).press(key::esc).press(key::f3).press(key::down).press(key::down).press(key::esc);
        s.press(key::f1).times(6, key::right).times(6, key::left).press(key::esc);
        // Ignored keys on the main screen.
        s.press(key::ctrlS).ch('a').press(key::pageUp);
        // The exit box, cancelled both ways.
        s.as("menus: exit box").press(key::esc).press(key::left).press(key::right).press(key::esc);
        s.press(key::esc).press(key::left).press(key::right).press(key::enter);
        // Help, the three pages of limits (PgDn on the last and PgUp on the
        // first change nothing) and the About box.
        s.as("help: help screen").press(key::f3).press(key::enter).ch(' ');
        s.as("help: limits pages").press(key::f3).press(key::down).press(key::enter);
        s.times(3, key::pageDown).times(3, key::pageUp).press(key::enter).press(key::esc);
        s.as("help: About box").press(key::f3).press(key::down).press(key::down).press(key::enter).ch(' ');
        // The chooser over 250 dictionaries.
        s.as("chooser: opening over 250").press(key::ctrlO);
        s.as("chooser: keys").times(30, key::down).times(4, key::pageDown).times(2, key::pageUp);
        s.press(key::end).press(key::home).times(10, key::down).times(16, key::up);
        s.as("chooser: closing").press(key::esc);
        // The editor over the 100 entries of SLOW001, second in the list once
        // NOWY exists. Meaning 2, which the learning run answers, stays.
        s.as("editor boxes: opening 100 entries").press(key::ctrlO);
        if (round > 0) s.press(key::down);
        s.press(key::enter);
        s.as("editor typing").text("abc"_cp).press(key::tab).text("ząb"_cp).press(key::enter).press(key::enter);
        s.text("xyz"_cp).press(key::backspace).press(key::backspace).press(key::backspace).press(key::left).press(key::right);
        s.as("editor page moves").times(99, key::pageDown).times(99, key::pageUp);
        s.as("menus: in the editor").press(key::f1).press(key::down).press(key::right).press(key::left).press(key::esc);
        s.press(key::f2).press(key::down).press(key::esc);
        s.as("editor boxes: go to, delete, add, description").press(key::ctrlF).text("50").press(key::enter);
        s.press(key::ctrlD).press(key::left).press(key::esc);
        s.press(key::ctrlA).press(key::esc).press(key::f1).press(key::up).press(key::enter).press(key::esc);
        s.press(key::esc).press(key::left).press(key::right).press(key::enter);
        s.as("editor boxes: save").press(key::ctrlS);
        s.as("editor boxes: leaving").press(key::esc);
        // The new-dictionary dialog: first time creates, then the name exists.
        // The name field starts with the name the chooser gave the editor.
        s.as("new dictionary").press(key::ctrlN).press(key::del).text("nowy"_cp);
        if (round == 0) {
            s.press(key::enter).text("Zażółć gęślą jaźń"_cp).press(key::enter);
        } else {
            s.press(key::enter).press(key::left).press(key::enter).press(key::backspace).text("ń"_cp).press(key::esc);
        }
        s.press(key::ctrlN).press(key::esc);
        // A learning run over the 100 entries of SLOW001, second in the list
        // once NOWY exists. Every word also means "tak", so the answers do not
        // depend on the draw.
        s.as("learning: opening").press(key::ctrlU).press(key::down).press(key::enter);
        for (int question = 0; question < 8; ++question) {
            s.as("learning: answer keys").text(question % 3 == 0 ? "nie" : "tak");
            s.as("learning: judging").press(key::enter);
            s.as("learning: next question").ch(' ');
        }
        s.as("learning: break-off").press(key::esc).press(key::left).press(key::right).press(key::enter);
        s.as("learning: answer keys").text("ta");
        s.as("learning: break-off").press(key::esc).press(key::left).press(key::enter);
    }
    s.press(key::ctrlL);
}

void prepareDirectory(const std::filesystem::path& dir, int dictionaries) {
    std::filesystem::create_directories(dir / "slowniki");
    for (int i = 1; i <= dictionaries; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "slow%03d.dik", i % 1000);
        FILE* f = std::fopen((dir / "slowniki" / name).c_str(), "wb");
        if (f == nullptr) continue;
        std::fprintf(f, "S\x88ownik numer %d\r\n", i);
        if (i == 1) {
            for (int entry = 1; entry <= 100; ++entry)
                std::fprintf(f, "s\x88owo %d\r\nznaczenie %d\r\ntak\r\n\r\n", entry, entry);
        }
        std::fclose(f);
    }
}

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
    prepareDirectory(dir, 249);  // the session creates the 250th
    if (chdir(dir.c_str()) != 0) return 1;

    MeasuringBackend backend;
    writeSession(backend.keys, backend.labels, rounds);
    const std::size_t keyCount = backend.keys.size();
    Console con(backend);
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
