#include "support/key_script.h"

#include <charconv>
#include <stdexcept>
#include <string>

#include "console/keys.h"
#include "support/key_names.h"
#include "text/codepage852.h"

namespace zapamix::testing {

namespace {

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

InputEvent namedKey(std::string_view script, std::string_view name) {
    for (const KeyName& k : kKeyNames)
        if (k.name == name) return k.event;
    if (name.size() == 2 && name[0] == '^') {
        if (name[1] == '?') return keyEvent(characterKey(0x7F));
        if (name[1] >= '@' && name[1] <= '_') return keyEvent(characterKey(static_cast<std::uint8_t>(name[1] - '@')));
    }
    if (name.starts_with("scan")) {
        const int code = numberIn(name.substr(4));
        if (code >= 0 && code <= 0xFF) return keyEvent(extendedKey(static_cast<std::uint8_t>(code)));
    }
    refuse(script, "no key is named {" + std::string(name) + "}");
}

struct NamedMouse {
    std::string_view name;
    MouseAction action;
    MouseButton button;
};

// A click comes as the terminal sends it: the press, then the release.
constexpr NamedMouse kNamedMouse[] = {
    {"click", MouseAction::press, MouseButton::left},     {"mclick", MouseAction::press, MouseButton::middle},
    {"rclick", MouseAction::press, MouseButton::right},   {"wheelup", MouseAction::wheelUp, MouseButton::none},
    {"wheeldown", MouseAction::wheelDown, MouseButton::none},
};

// {paste:TEXT}, or a mouse event {NAME:X,Y}.
void addMouseOrPaste(std::string_view script, std::string_view name, std::vector<InputEvent>& keys) {
    const std::size_t colon = name.find(':');
    const std::string_view kind = name.substr(0, colon);
    const std::string_view rest = name.substr(colon + 1);
    if (kind == "paste") {
        keys.push_back(pasteEvent(std::string(rest)));
        return;
    }
    const std::size_t comma = rest.find(',');
    const int x = numberIn(rest.substr(0, comma));
    const int y = comma == std::string_view::npos ? -1 : numberIn(rest.substr(comma + 1));
    if (x < 1 || y < 1) refuse(script, "{" + std::string(name) + "} gives no column and row");
    for (const NamedMouse& m : kNamedMouse) {
        if (m.name != kind) continue;
        keys.push_back(mouseEvent({m.action, m.button, x, y}));
        if (m.action == MouseAction::press) keys.push_back(mouseEvent({MouseAction::release, m.button, x, y}));
        return;
    }
    refuse(script, "no mouse event is named {" + std::string(kind) + ":}");
}

void addText(std::string_view script, const std::string& utf8, std::vector<InputEvent>& keys) {
    const std::string bytes = utf8ToCp852(utf8);
    // Control bytes and characters the code page lacks do not come back.
    if (cp852ToUtf8(bytes) != utf8)
        refuse(script, "\"" + utf8 + "\" is no text of code page 852 (controls go in braces)");
    for (char c : bytes) keys.push_back(keyEvent(characterKey(static_cast<std::uint8_t>(c))));
}

}  // namespace

std::vector<InputEvent> keyScript(std::string_view script) {
    std::vector<InputEvent> keys;
    std::string text;
    std::size_t i = 0;
    while (i < script.size()) {
        if (script[i] != '{') {
            text.push_back(script[i++]);
            continue;
        }
        if (script.substr(i, 2) == "{{") {
            text.push_back('{');
            i += 2;
            continue;
        }
        addText(script, text, keys);
        text.clear();
        const std::size_t close = script.find('}', i);
        if (close == std::string_view::npos) refuse(script, "a brace is not closed");
        std::string_view name = script.substr(i + 1, close - i - 1);
        if (name.find(':') != std::string_view::npos) {
            addMouseOrPaste(script, name, keys);
            i = close + 1;
            continue;
        }
        int times = 1;
        if (const std::size_t star = name.rfind('*'); star != std::string_view::npos && star > 0) {
            times = numberIn(name.substr(star + 1));
            if (times < 1) refuse(script, "{" + std::string(name) + "} repeats no number of times");
            name = name.substr(0, star);
        }
        const InputEvent event = namedKey(script, name);
        keys.insert(keys.end(), static_cast<std::size_t>(times), event);
        i = close + 1;
    }
    addText(script, text, keys);
    return keys;
}

void play(ScriptedBackend& keys, std::string_view script) {
    for (const InputEvent& event : keyScript(script)) keys.add(event);
}

std::string describeKeys(const std::vector<InputEvent>& keys) {
    std::string s;
    for (const InputEvent& e : keys) {
        if (e.kind == InputKind::ctrlBreak) {
            s += "B0 ";
        } else if (e.kind == InputKind::mouse) {
            s += "M" + std::to_string(static_cast<int>(e.mouse.action)) + "." +
                 std::to_string(static_cast<int>(e.mouse.button)) + "@" + std::to_string(e.mouse.x) + "," +
                 std::to_string(e.mouse.y) + " ";
        } else if (e.kind == InputKind::paste) {
            s += "P[" + e.pasted + "] ";
        } else {
            s += (e.key.extended ? "E" : "C") + std::to_string(e.key.code) + " ";
        }
    }
    return s;
}

}  // namespace zapamix::testing
