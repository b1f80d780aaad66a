#include "support/session_script.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "console/keys.h"
#include "text/codepage852.h"

namespace zapamix::testing {

namespace {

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

}  // namespace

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
