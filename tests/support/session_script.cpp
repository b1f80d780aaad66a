#include "support/session_script.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "console/keys.h"
#include "text/codepage852.h"

namespace zapamix::testing {

namespace {

struct Script {
    std::deque<KeyPress>& keys;
    std::deque<std::string>& labels;
    std::string label;
    Script& as(std::string what) {
        label = std::move(what);
        return *this;
    }
    Script& ch(std::uint8_t c) {
        keys.push_back(characterKey(c));
        labels.push_back(label);
        return *this;
    }
    Script& ext(std::uint8_t s) {
        keys.push_back(extendedKey(s));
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

}  // namespace

// Labels are "screen: detail"; the figures are also given by screen.
void writeSession(std::deque<KeyPress>& keys, std::deque<std::string>& labels, int rounds) {
    Script s{keys, labels, ""};
    for (int round = 0; round < rounds; ++round) {
        // Menus and the ring.
        s.as("menus: main screen").ext(scan::f1).ext(scan::down).ext(scan::up).ch(key::esc);
        s.ext(scan::f2).ch(key::esc).ext(scan::f3).ext(scan::down).ext(scan::down).ch(key::esc);
        s.ext(scan::f1).times(6, scan::right).times(6, scan::left).ch(key::esc);
        // Ignored keys on the main screen.
        s.ch(key::ctrlS).ch('a').ext(scan::pageUp);
        // The exit box, cancelled both ways.
        s.as("menus: exit box").ch(key::esc).ext(scan::left).ext(scan::right).ch(key::esc);
        s.ch(key::esc).ext(scan::left).ext(scan::right).ch(key::enter);
        // Help, the three pages of limits (PgDn on the last and PgUp on the
        // first change nothing) and the About box.
        s.as("help: help screen").ext(scan::f3).ch(key::enter).ch(' ');
        s.as("help: limits pages").ext(scan::f3).ext(scan::down).ch(key::enter);
        s.times(3, scan::pageDown).times(3, scan::pageUp).ch(key::enter).ch(key::esc);
        s.as("help: About box").ext(scan::f3).ext(scan::down).ext(scan::down).ch(key::enter).ch(' ');
        // The chooser over 250 dictionaries.
        s.as("chooser: opening over 250").ch(key::ctrlO);
        s.as("chooser: keys").times(30, scan::down).times(4, scan::pageDown).times(2, scan::pageUp);
        s.ext(scan::end).ext(scan::home).times(10, scan::down).times(16, scan::up);
        s.as("chooser: closing").ch(key::esc);
        // The editor over the 100 entries of SLOW001, second in the list once
        // NOWY exists. Meaning 2, which the learning run answers, stays.
        s.as("editor boxes: opening 100 entries").ch(key::ctrlO);
        if (round > 0) s.ext(scan::down);
        s.ch(key::enter);
        s.as("editor typing").text("abc"_cp).ch(key::tab).text("ząb"_cp).ch(key::enter).ch(key::enter);
        s.text("xyz"_cp).ch(key::backspace).ch(key::backspace).ch(key::backspace).ext(scan::left).ext(scan::right);
        s.as("editor page moves").times(99, scan::pageDown).times(99, scan::pageUp);
        s.as("menus: in the editor").ext(scan::f1).ext(scan::down).ext(scan::right).ext(scan::left).ch(key::esc);
        s.ext(scan::f2).ext(scan::down).ch(key::esc);
        s.as("editor boxes: go to, delete, add, description").ch(key::ctrlF).text("50").ch(key::enter);
        s.ch(key::ctrlD).ext(scan::left).ch(key::esc);
        s.ch(key::ctrlA).ch(key::esc).ext(scan::f1).ext(scan::up).ch(key::enter).ch(key::esc);
        s.ch(key::esc).ext(scan::left).ext(scan::right).ch(key::enter);
        s.as("editor boxes: save").ch(key::ctrlS);
        s.as("editor boxes: leaving").ch(key::esc);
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

void prepareSessionDirectory(const std::filesystem::path& dir) {
    constexpr int dictionaries = 249;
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

}  // namespace zapamix::testing
