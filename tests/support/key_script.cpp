/*
 * Turns a readable script into key presses: plain text gives one key per character, and braces
 * hold named, control or repeated keys. keyScript walks the script once and collects text up to a
 * brace, then passes it to addText before it adds the key itself, so the order is kept. A script
 * that cannot be read throws std::invalid_argument with the script and the reason. play hands the
 * finished list to a scripted backend, and describeKeys spells a list out as text.
 */
#include "support/key_script.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "console/keys.h"
#include "text/codepage852.h"

namespace zapamix::testing {

namespace {

struct NamedKey {
    std::string_view name;
    KeyPress press;
};

constexpr NamedKey kNamedKeys[] = {
    {"enter", characterKey(key::enter)},   {"esc", characterKey(key::esc)},       {"tab", characterKey(key::tab)},
    {"bs", characterKey(key::backspace)},  {"f1", extendedKey(scan::f1)},         {"f2", extendedKey(scan::f2)},
    {"f3", extendedKey(scan::f3)},         {"f4", extendedKey(scan::f4)},         {"f5", extendedKey(scan::f5)},
    {"f6", extendedKey(scan::f6)},         {"f7", extendedKey(scan::f7)},         {"f8", extendedKey(scan::f8)},
    {"f9", extendedKey(scan::f9)},         {"f10", extendedKey(scan::f10)},       {"f11", extendedKey(scan::f11)},
    {"f12", extendedKey(scan::f12)},       {"up", extendedKey(scan::up)},         {"down", extendedKey(scan::down)},
    {"left", extendedKey(scan::left)},     {"right", extendedKey(scan::right)},   {"home", extendedKey(scan::home)},
    {"end", extendedKey(scan::end)},       {"pgup", extendedKey(scan::pageUp)},   {"pgdn", extendedKey(scan::pageDown)},
    {"ins", extendedKey(scan::insert)},    {"del", extendedKey(scan::del)},       {"break", {KeyKind::ctrlBreak, 0}},
};

[[noreturn]] void refuse(std::string_view script, std::string_view why) {
    throw std::invalid_argument("key script \"" + std::string(script) + "\": " + std::string(why));
}

// A decimal number that fills text, or -1.
int numberIn(std::string_view text) {
    // 12x is not read to its end and an empty text has no digits, so both give -1, as does a
    // number too big for int. A minus sign is accepted, so callers check the range.
    int n = -1;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    return error == std::errc{} && end == text.data() + text.size() ? n : -1;
}

KeyPress namedKey(std::string_view script, std::string_view name) {
    for (const NamedKey& k : kNamedKeys)
        if (k.name == name) return k.press;
    // Control keys count from @: {^N} is 'N' - '@' = 14. {^?} lies outside that row and is 0x7F.
    if (name.size() == 2 && name[0] == '^') {
        if (name[1] == '?') return characterKey(0x7F);
        if (name[1] >= '@' && name[1] <= '_') return characterKey(static_cast<std::uint8_t>(name[1] - '@'));
    }
    // {scan59} is the extended key 59; a code above 255 falls through to the refusal.
    if (name.starts_with("scan")) {
        const int code = numberIn(name.substr(4));
        if (code >= 0 && code <= 0xFF) return extendedKey(static_cast<std::uint8_t>(code));
    }
    refuse(script, "no key is named {" + std::string(name) + "}");
}

void addText(std::string_view script, const std::string& utf8, std::vector<KeyPress>& keys) {
    const std::string bytes = utf8ToCp852(utf8);
    // Control bytes and characters the code page lacks do not come back.
    if (cp852ToUtf8(bytes) != utf8)
        refuse(script, "\"" + utf8 + "\" is no text of code page 852 (controls go in braces)");
    for (char c : bytes) keys.push_back(characterKey(static_cast<std::uint8_t>(c)));
}

}  // namespace

std::vector<KeyPress> keyScript(std::string_view script) {
    std::vector<KeyPress> keys;
    std::string text;
    std::size_t i = 0;
    while (i < script.size()) {
        if (script[i] != '{') {
            text.push_back(script[i++]);
            continue;
        }
        // A doubled brace stands for one {. A } outside a key needs no doubling, as it is taken as
        // text.
        if (script.substr(i, 2) == "{{") {
            text.push_back('{');
            i += 2;
            continue;
        }
        // The text before the brace has to become keys first, or it would end up behind this key.
        addText(script, text, keys);
        text.clear();
        const std::size_t close = script.find('}', i);
        if (close == std::string_view::npos) refuse(script, "a brace is not closed");
        std::string_view name = script.substr(i + 1, close - i - 1);
        int times = 1;
        // {right*3} splits into right and 3. A star in first place is part of the name and repeats
        // nothing.
        if (const std::size_t star = name.rfind('*'); star != std::string_view::npos && star > 0) {
            times = numberIn(name.substr(star + 1));
            // Catches zero as well as the -1 for a count that is no number.
            if (times < 1) refuse(script, "{" + std::string(name) + "} repeats no number of times");
            name = name.substr(0, star);
        }
        const KeyPress press = namedKey(script, name);
        keys.insert(keys.end(), static_cast<std::size_t>(times), press);
        i = close + 1;
    }
    addText(script, text, keys);
    return keys;
}

void play(ScriptedBackend& keys, std::string_view script) {
    // The whole script is read before the first key is handed over, so a bad one throws with the
    // backend unchanged.
    for (const KeyPress& k : keyScript(script)) {
        switch (k.kind) {
            case KeyKind::character: keys.press(k.code); break;
            case KeyKind::extended: keys.extended(k.code); break;
            case KeyKind::ctrlBreak: keys.ctrlBreak(); break;
        }
    }
}

std::string describeKeys(const std::vector<KeyPress>& keys) {
    std::string s;
    // The letter a gives "C97 " and {break} gives "B0 ".
    for (const KeyPress& k : keys)
        s += (k.kind == KeyKind::extended ? "E" : k.kind == KeyKind::ctrlBreak ? "B" : "C") + std::to_string(k.code) + " ";
    return s;
}

}  // namespace zapamix::testing
