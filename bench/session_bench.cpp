// Replays a long scripted session through the real program and the real
// screen writer into a byte sink, and reports the bytes sent to the terminal
// and the processing time per key, as for xterm-256color. The same frames also
// go through ncurses' optimising refresh (into a file, in a UTF-8 locale so it
// sends the glyphs), and through the writer with 16-colour codes, for
// comparison. Both outputs are interpreted by the tests' terminal, and every
// frame they leave on it is compared with the program's.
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
#include <numeric>
#include <string>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "shell/main_loop.h"
#include "support/test_terminal.h"
#include "terminal/screen_writer.h"
#include "text/codepage852.h"
#include "text/program_end.h"

namespace zapamix {
namespace {

using Clock = std::chrono::steady_clock;

// The same frames through ncurses' own refresh, its output going to a file.
struct NcursesSink {
    SCREEN* screen = nullptr;
    FILE* out = nullptr;
    FILE* in = nullptr;
    long lastSize = 0;
    TestTerminal shown{TestTerminal::Kind::ncurses};

    NcursesSink() {
        setenv("LINES", "25", 1);
        setenv("COLUMNS", "80", 1);
        out = std::tmpfile();
        in = std::fopen("/dev/null", "r");
        screen = newterm("xterm-256color", out, in);
        if (screen == nullptr) return;
        start_color();
        for (int bg = 0; bg < 8; ++bg)
            for (int fg = 0; fg < 16; ++fg) init_pair(static_cast<short>(1 + bg * 16 + fg), paletteEntry(fg), paletteEntry(bg));
        refresh();
        lastSize = size();
        shown.feed(bytesFrom(0, lastSize));
    }
    ~NcursesSink() {
        if (screen != nullptr) {
            endwin();
            delscreen(screen);
        }
        if (out != nullptr) std::fclose(out);
        if (in != nullptr) std::fclose(in);
    }
    static short paletteEntry(int bios) { return kVgaPaletteEntry[static_cast<std::size_t>(bios)]; }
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
        for (int y = 0; y < kScreenRows; ++y) {
            for (int x = 0; x < kScreenColumns; ++x) {
                const Cell& c = cells[static_cast<std::size_t>(y * kScreenColumns + x)];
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

// What a key of the session belongs to, for the figures by part.
struct Measured {
    std::vector<std::size_t> bytes;
    std::vector<std::size_t> bytes16;
    std::vector<long> ncursesBytes;
    std::vector<double> micros;
};

// How many frames a terminal showed differently from the program's grid,
// and the first difference.
struct FrameCheck {
    long frames = 0;
    long differing = 0;
    std::string first;

    void check(const TestTerminal& term, const CellGrid& cells, int cursorX, int cursorY, bool exact) {
        ++frames;
        std::string difference = term.error.empty() ? term.differenceFrom(cells, ColourCodes::palette256, exact)
                                                    : "did not understand: " + term.error;
        if (difference.empty() && (term.x != cursorX || term.y != cursorY))
            difference = "cursor at " + std::to_string(term.x) + "," + std::to_string(term.y);
        if (difference.empty()) return;
        if (differing++ == 0) first = "frame " + std::to_string(frames) + ": " + difference;
    }
    void print(const char* who) const {
        std::printf("%s frames as shown by a terminal: %ld checked, %ld differing%s%s\n", who, frames, differing,
                    differing > 0 ? "; first " : "", first.c_str());
    }
};

class MeasuringBackend : public ConsoleBackend {
public:
    std::deque<KeyPress> keys;
    std::deque<std::string> labels;
    std::map<std::string, Measured> byLabel;
    TerminalScreen screen{.colourCodes = ColourCodes::palette256};
    TerminalScreen screen16{.colourCodes = ColourCodes::ansi16};
    NcursesSink ncurses;
    std::vector<std::size_t> bytesPerKey;
    std::vector<std::size_t> bytes16PerKey;
    std::vector<long> ncursesBytesPerKey;
    std::vector<double> microsPerKey;
    std::size_t firstFrameBytes = 0;
    long ncursesFirstFrameBytes = 0;
    TestTerminal ownShown;
    FrameCheck ownCheck, ncursesCheck;

    void present(const CellGrid& cells, int cursorX, int cursorY) override {
        const std::string bytes = renderFrame(screen, cells, cursorX, cursorY);
        const auto done = Clock::now();
        const std::size_t with16 = renderFrame(screen16, cells, cursorX, cursorY).size();
        const long viaNcurses = ncurses.present(cells, cursorX, cursorY);
        ownShown.feed(bytes);
        ownCheck.check(ownShown, cells, cursorX, cursorY, true);
        // ncurses erases with the background alone: what can be seen counts.
        ncursesCheck.check(ncurses.shown, cells, cursorX, cursorY, false);
        if (!keyRead_) {
            firstFrameBytes += bytes.size();
            ncursesFirstFrameBytes += viaNcurses;
            return;
        }
        bytesPerKey.push_back(bytes.size());
        bytes16PerKey.push_back(with16);
        ncursesBytesPerKey.push_back(viaNcurses);
        microsPerKey.push_back(std::chrono::duration<double, std::micro>(done - keyTime_).count());
        Measured& part = byLabel[label_];
        part.bytes.push_back(bytes.size());
        part.bytes16.push_back(with16);
        part.ncursesBytes.push_back(viaNcurses);
        part.micros.push_back(microsPerKey.back());
        keyRead_ = false;
    }

    KeyPress readKey() override {
        if (keys.empty()) endProgram(250);
        const KeyPress k = keys.front();
        keys.pop_front();
        label_ = labels.front();
        labels.pop_front();
        keyRead_ = true;
        keyTime_ = Clock::now();
        return k;
    }

private:
    bool keyRead_ = false;
    Clock::time_point keyTime_;
    std::string label_;
};

struct Script {
    std::deque<KeyPress>& keys;
    std::deque<std::string>& labels;
    std::string label;
    Script& as(std::string what) {
        label = std::move(what);
        return *this;
    }
    Script& ch(std::uint8_t c) {
        keys.push_back({KeyKind::character, c});
        labels.push_back(label);
        return *this;
    }
    Script& ext(std::uint8_t s) {
        keys.push_back({KeyKind::extended, s});
        labels.push_back(label);
        return *this;
    }
    Script& text(std::string_view cp852) {
        for (char c : cp852) ch(static_cast<std::uint8_t>(c));
        return *this;
    }
    Script& times(int n, std::uint8_t s) {
        for (int i = 0; i < n; ++i) ext(s);
        return *this;
    }
};

void writeSession(std::deque<KeyPress>& keys, std::deque<std::string>& labels, int rounds) {
    Script s{keys, labels, ""};
    for (int round = 0; round < rounds; ++round) {
        // Menus and the ring.
        s.as("menus and main screen").ext(scan::f1).ext(scan::down).ext(scan::up).ch(key::esc);
        s.ext(scan::f2).ch(key::esc).ext(scan::f3).ext(scan::down).ext(scan::down).ch(key::esc);
        s.ext(scan::f1).times(6, scan::right).times(6, scan::left).ch(key::esc);
        // Ignored keys on the main screen.
        s.ch(key::ctrlS).ch('a').ext(scan::pageUp);
        // The exit box, cancelled both ways.
        s.as("exit box").ch(key::esc).ext(scan::left).ext(scan::right).ch(key::esc);
        s.ch(key::esc).ext(scan::left).ext(scan::right).ch(key::enter);
        // The chooser over 250 dictionaries.
        s.as("chooser: opening over 250").ch(key::ctrlO);
        s.as("chooser: keys").times(30, scan::down).times(4, scan::pageDown).times(2, scan::pageUp);
        s.ext(scan::end).ext(scan::home).times(10, scan::down);
        s.as("chooser: closing").ch(key::esc);
        // The editor over the 100 entries of SLOW001, second in the list once
        // NOWY exists. Meaning 2, which the learning run answers, stays.
        s.as("editor: opening 100 entries").ch(key::ctrlO);
        if (round > 0) s.ext(scan::down);
        s.ch(key::enter);
        s.as("editor: typing").text("abc"_cp).ch(key::tab).text("ząb"_cp).ch(key::enter).ch(key::enter);
        s.text("xyz"_cp).ch(key::backspace).ch(key::backspace).ch(key::backspace).ext(scan::left).ext(scan::right);
        s.as("editor: PgDn, PgUp").times(99, scan::pageDown).times(99, scan::pageUp);
        s.as("editor: menus").ext(scan::f1).ext(scan::down).ext(scan::right).ext(scan::left).ch(key::esc);
        s.ext(scan::f2).ext(scan::down).ch(key::esc);
        s.as("editor: boxes").ch(key::ctrlF).text("50").ch(key::enter).ch(key::ctrlD).ext(scan::left).ch(key::esc);
        s.ch(key::ctrlA).ch(key::esc).ext(scan::f1).ext(scan::up).ch(key::enter).ch(key::esc);
        s.ch(key::esc).ext(scan::left).ext(scan::right).ch(key::enter);
        s.as("editor: save").ch(key::ctrlS);
        s.as("editor: leaving").ch(key::esc);
        // The new-dictionary dialog: first time creates, then the name exists.
        // The name field starts with the name the chooser gave the editor.
        s.as("new dictionary").ch(key::ctrlN).ext(scan::del).text("nowy"_cp);
        if (round == 0) {
            s.ch(key::enter).text("Zażółć gęślą jaźń"_cp).ch(key::enter);
        } else {
            s.ch(key::enter).ext(scan::left).ch(key::enter).ch(key::backspace).text("ń"_cp).ch(key::esc);
        }
        s.ch(key::ctrlN).ch(key::esc);
        // A learning run over the 100 entries of SLOW001, second in the list
        // once NOWY exists. Every word also means "tak", so the answers do not
        // depend on the draw.
        s.as("learning: opening").ch(key::ctrlU).ext(scan::down).ch(key::enter);
        for (int question = 0; question < 8; ++question) {
            s.as("learning: answer keys").text(question % 3 == 0 ? "nie" : "tak");
            s.as("learning: judging").ch(key::enter);
            s.as("learning: next question").ch(' ');
        }
        s.as("learning: break-off").ch(key::esc).ext(scan::left).ext(scan::right).ch(key::enter);
        s.as("learning: answer keys").text("ta");
        s.as("learning: break-off").ch(key::esc).ext(scan::left).ch(key::enter);
    }
    s.ch(key::ctrlL);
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

template <typename T>
void report(const char* what, std::vector<T> values, const char* unit) {
    if (values.empty()) return;
    const double mean = std::accumulate(values.begin(), values.end(), 0.0) / static_cast<double>(values.size());
    std::sort(values.begin(), values.end());
    const T p99 = values[std::min(values.size() - 1, values.size() * 99 / 100)];
    std::printf("%-28s mean %9.1f  p99 %9.1f  max %9.1f %s\n", what, mean, static_cast<double>(p99),
                static_cast<double>(values.back()), unit);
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

    std::printf("keys: %zu scripted, %zu read\n", keyCount, backend.bytesPerKey.size());
    std::printf("first frame: %zu bytes (ncurses refresh: %ld)\n", backend.firstFrameBytes,
                backend.ncursesFirstFrameBytes);
    report("bytes per key (own writer)", backend.bytesPerKey, "B");
    report("bytes per key (16-colour)", backend.bytes16PerKey, "B");
    report("bytes per key (ncurses)", backend.ncursesBytesPerKey, "B");
    const std::size_t total = std::accumulate(backend.bytesPerKey.begin(), backend.bytesPerKey.end(), std::size_t{0});
    const long ncursesTotal = std::accumulate(backend.ncursesBytesPerKey.begin(), backend.ncursesBytesPerKey.end(), 0L);
    std::printf("total after first frame: %zu B own writer, %ld B ncurses\n", total, ncursesTotal);
    report("time per key (program+writer)", backend.microsPerKey, "us");
    backend.ownCheck.print("own writer:");
    backend.ncursesCheck.print("ncurses:");
    for (const auto& [label, part] : backend.byLabel) {
        std::printf("\n%s (%zu keys)\n", label.c_str(), part.bytes.size());
        report("  bytes per key", part.bytes, "B");
        report("  bytes per key (16-colour)", part.bytes16, "B");
        report("  bytes per key (ncurses)", part.ncursesBytes, "B");
        report("  time per key", part.micros, "us");
    }
    return 0;
}
