// Any bytes from the keyboard, arriving in any pieces, with the key read's
// timeout falling between them: the decoder always moves on, never answers
// "wait" once the wait is over, reads nothing past what it was given, holds
// back no pasted text, and hands over only keys a real keyboard can give,
// mouse reports a terminal can send and pastes within their bound. And a
// terminal's answer (colours, capabilities, device attributes) coming
// between any two keys, in any pieces, changes none of the events.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "console/keys.h"
#include "terminal/key_decoder.h"
#include "text/utf8.h"

namespace {

using zapamix::DecodeResult;
using zapamix::DecodeStatus;
using zapamix::InputEvent;
using zapamix::InputKind;
using zapamix::Key;
using zapamix::KeyDecoder;
using zapamix::MouseAction;
using zapamix::MouseButton;

constexpr std::size_t kMaxChunk = 24;

[[noreturn]] void fail(const char* what, const std::string& bytes) {
    std::fprintf(stderr, "fuzz_key_decoder: %s; bytes:", what);
    for (unsigned char c : bytes) std::fprintf(stderr, " %02X", c);
    std::fprintf(stderr, "\n");
    std::abort();
}

// A decoder for each terminal, fresh for every input.
std::vector<KeyDecoder>& decoders() {
    static std::vector<KeyDecoder> all = [] {
        std::vector<KeyDecoder> d;
        for (const char* term : {"xterm-256color", "linux", "rxvt", "screen", "no-such-terminal-type"})
            d.emplace_back(zapamix::makeKeyTable(zapamix::loadTerminalFacts(term)));
        return d;
    }();
    for (KeyDecoder& d : all) d.reset();
    return all;
}

bool isKnownExtendedKey(Key k) {
    using namespace zapamix::key;
    for (Key known : {f1, f2, f3, f4, f5, f6, f7, f8, f9, f10, f11, f12, home, up, pageUp, left, right, end, down,
                      pageDown, insert, del})
        if (k == known) return true;
    return false;
}

void checkMouse(const zapamix::MouseEvent& m, const std::string& front) {
    if (!front.starts_with("\x1B[<") || (front.back() != 'M' && front.back() != 'm'))
        fail("a mouse event from no SGR report", front);
    if (m.x < 1 || m.y < 1) fail("a mouse report off the terminal", front);
    const bool wheel = m.action == MouseAction::wheelUp || m.action == MouseAction::wheelDown;
    if (wheel && (m.button != MouseButton::none || front.back() != 'M')) fail("a wheel with a button", front);
    if (m.action == MouseAction::press && (m.button == MouseButton::none || front.back() != 'M'))
        fail("a press of no button", front);
}

void checkPaste(const std::string& pasted, const std::string& front) {
    if (pasted.size() > zapamix::kMaxPastedBytes) fail("a paste past its bound", front);
    if (pasted.find(zapamix::kPasteEnd) != std::string::npos) fail("a paste with its end inside", pasted);
}

// front: the bytes the event was made of (of a paste, its last ones).
void checkEvent(const InputEvent& event, const std::string& front) {
    if (event.kind == InputKind::mouse) return checkMouse(event.mouse, front);
    if (event.kind == InputKind::paste) return checkPaste(event.pasted, front);
    const auto first = static_cast<unsigned char>(front[0]);
    if (event.kind == InputKind::ctrlBreak) {
        if (front != "\x03") fail("a break from other bytes than Ctrl+C", front);
        return;
    }
    if (event.key.extended) {
        if (!isKnownExtendedKey(event.key)) fail("an unknown scan code", front);
        if (first != 0x1B) fail("an extended key without an escape sequence", front);
        return;
    }
    const std::uint8_t code = event.key.code;
    // No keyboard key gives 0.
    if (code == 0) fail("character 0", front);
    if (code == 0x7F) fail("character 127", front);
    if (code < 0x20) {
        // A control code is its own byte (LF and DEL stand for Enter and
        // Backspace), Esc alone, or the keypad's Enter.
        const bool own = front.size() == 1 && (first == code || (first == '\n' && event == zapamix::key::enter) ||
                                                (first == 0x7F && event == zapamix::key::backspace));
        const bool keypadEnter = front == "\x1BOM" && event == zapamix::key::enter;
        if (!own && !keypadEnter) fail("a control code no key gives", front);
        if (code == 0x03) fail("Ctrl+C as a character", front);
        return;
    }
    if (code < 0x80) {
        if (front.size() == 1 && first != code) fail("a character from another byte", front);
        return;
    }
    const zapamix::Utf8Sequence typed = zapamix::decodeUtf8(front, 0);
    if (typed.status != zapamix::Utf8Status::character || typed.length != front.size())
        fail("a code page 852 letter from no well-formed UTF-8 sequence", front);
}

// Decodes what has arrived, as the key read does; after the timeout
// (final) everything must be used up, and nothing be waited for.
void decodePending(KeyDecoder& decoder, std::string& pending, bool final) {
    while (!pending.empty()) {
        // An exact-size copy, so a read past the end is caught.
        const std::size_t size = pending.size();
        const auto copy = std::make_unique<char[]>(size);
        std::memcpy(copy.get(), pending.data(), size);
        const DecodeResult r = decoder.decode(std::string_view(copy.get(), size), final);
        if (r.status == DecodeStatus::incomplete) {
            if (final) fail("still waiting after the timeout", pending);
            if (decoder.pasteOpen() && size >= zapamix::kPasteEnd.size()) fail("pasted text held back", pending);
            return;
        }
        if (r.consumed == 0) fail("no progress", pending);
        if (r.consumed > size) fail("used more bytes than given", pending);
        if (r.status == DecodeStatus::event) checkEvent(r.event, pending.substr(0, r.consumed));
        pending.erase(0, r.consumed);
    }
    if (!final || !decoder.waiting()) return;
    const DecodeResult r = decoder.decode({}, true);
    if (r.status == DecodeStatus::incomplete || decoder.waiting()) fail("still waiting after the timeout", pending);
    if (r.status == DecodeStatus::event) checkEvent(r.event, "\x1B");
}

const char* const kAnswers[] = {
    "\x1B]4;255;rgb:eeee/eeee/eeee\x1B\\\x1B[?64;1;2;6;9;15;16;17;18;21;22;28c",
    "\x1B]4;255;rgb:eeee/eeee/eeee\a",
    "\x1B[?1;2c",
    "\x1B[>84;0;0c",
    "\x1BP1+r636F6C6F7273=323536\x1B\\",
    "\x1BP>|tmux 3.3a\x1B\\",
};

struct Decoded {
    // Where each event or swallowed sequence began, outside a paste or a
    // sequence being skipped.
    std::vector<std::size_t> starts;
    std::string events;  // each event's kind and fields
};

void describe(const InputEvent& e, std::string& out) {
    out += static_cast<char>(e.kind);
    out += static_cast<char>(e.key.extended);
    out += static_cast<char>(e.key.code);
    if (e.kind == InputKind::mouse) {
        out += std::to_string(static_cast<int>(e.mouse.action)) + "," +
               std::to_string(static_cast<int>(e.mouse.button)) + "," + std::to_string(e.mouse.x) + "," +
               std::to_string(e.mouse.y);
    }
    if (e.kind == InputKind::paste) out += std::to_string(e.pasted.size()) + ":" + e.pasted;
}

// Decodes bytes arriving piece by piece, no wait ending between pieces.
Decoded decodeInPieces(KeyDecoder& decoder, const std::string& bytes, std::size_t piece) {
    decoder.reset();
    Decoded out;
    std::string pending;
    std::size_t used = 0;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        pending += bytes.substr(at, piece);
        const bool final = at + piece >= bytes.size();
        while (!pending.empty()) {
            const bool within = decoder.waiting();
            const DecodeResult r = decoder.decode(pending, final);
            if (r.status == DecodeStatus::incomplete) break;
            if (!within) out.starts.push_back(used);
            if (r.status == DecodeStatus::event) describe(r.event, out.events);
            used += r.consumed;
            pending.erase(0, r.consumed);
        }
    }
    if (decoder.waiting()) {
        const DecodeResult r = decoder.decode({}, true);
        if (r.status == DecodeStatus::event) describe(r.event, out.events);
    }
    return out;
}

void checkAnswerBetweenKeys(KeyDecoder& decoder, FuzzedDataProvider& input) {
    const std::string answer = kAnswers[input.ConsumeIntegralInRange<std::size_t>(0, std::size(kAnswers) - 1)];
    const auto piece = input.ConsumeIntegralInRange<std::size_t>(1, kMaxChunk);
    const auto where = input.ConsumeIntegral<std::size_t>();
    const std::string keys = input.ConsumeRemainingBytesAsString();
    if (keys.empty()) return;
    const Decoded alone = decodeInPieces(decoder, keys, keys.size());
    // Before any of them: after the last one, a sequence cut off by the end
    // would run on into the answer.
    const std::size_t at = alone.starts[where % alone.starts.size()];
    const std::string mixed = keys.substr(0, at) + answer + keys.substr(at);
    if (decodeInPieces(decoder, mixed, piece).events != alone.events)
        fail("an answer between keys changed them", mixed);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    {
        FuzzedDataProvider answers(data, size);
        std::vector<KeyDecoder>& all = decoders();
        checkAnswerBetweenKeys(all[answers.ConsumeIntegralInRange<std::size_t>(0, all.size() - 1)], answers);
    }
    FuzzedDataProvider input(data, size);
    std::vector<KeyDecoder>& all = decoders();
    KeyDecoder& decoder = all[input.ConsumeIntegralInRange<std::size_t>(0, all.size() - 1)];
    std::string pending;
    while (input.remaining_bytes() > 0) {
        // 0: the read timed out; otherwise that many bytes arrive at once.
        const auto chunk = input.ConsumeIntegralInRange<std::size_t>(0, kMaxChunk);
        if (chunk == 0) {
            decodePending(decoder, pending, true);
            continue;
        }
        pending += input.ConsumeBytesAsString(chunk);
        decodePending(decoder, pending, false);
    }
    decodePending(decoder, pending, true);
    return 0;
}
