#include "terminal/key_decoder.h"

#include <algorithm>
#include <array>
#include <optional>

#include "console/keys.h"
#include "text/codepage852.h"
#include "text/utf8.h"

namespace zapamix {

namespace {

constexpr char kEsc = '\x1B';
// A terminal's answer string (OSC, DCS, ...) or control sequence longer
// than this is junk.
constexpr std::size_t kMaxStringSequence = 4096;
constexpr std::size_t kMaxControlSequence = 4096;

// A number in a report past this is as far off the screen as any larger.
constexpr long kHugeNumber = 1'000'000;

// The bits of an SGR mouse report's button code.
constexpr long kButtonBits = 0x03;
constexpr long kMotion = 0x20;
constexpr long kWheel = 0x40;
constexpr long kMoreButtons = 0x80;  // buttons 8 to 11: back, forward, ...
constexpr long kReleaseOfAny = 0x03;
constexpr long kLargestButtonCode = 0xFF;

struct KnownSequence {
    const char* bytes;
    Key key;
};

const KnownSequence kCommonSequences[] = {
    {"\x1B[A", key::up},      {"\x1BOA", key::up},
    {"\x1B[B", key::down},    {"\x1BOB", key::down},
    {"\x1B[C", key::right},   {"\x1BOC", key::right},
    {"\x1B[D", key::left},    {"\x1BOD", key::left},
    {"\x1B[H", key::home},    {"\x1BOH", key::home},
    {"\x1B[1~", key::home},   {"\x1B[7~", key::home},
    {"\x1B[F", key::end},     {"\x1BOF", key::end},
    {"\x1B[4~", key::end},    {"\x1B[8~", key::end},
    {"\x1B[2~", key::insert}, {"\x1B[3~", key::del},
    {"\x1B[5~", key::pageUp}, {"\x1B[6~", key::pageDown},
    {"\x1BOP", key::f1},      {"\x1B[11~", key::f1},
    {"\x1B[[A", key::f1},     {"\x1BOQ", key::f2},
    {"\x1B[12~", key::f2},    {"\x1B[[B", key::f2},
    {"\x1BOR", key::f3},      {"\x1B[13~", key::f3},
    {"\x1B[[C", key::f3},     {"\x1BOS", key::f4},
    {"\x1B[14~", key::f4},    {"\x1B[[D", key::f4},
    {"\x1B[15~", key::f5},    {"\x1B[[E", key::f5},
    {"\x1B[17~", key::f6},    {"\x1B[18~", key::f7},
    {"\x1B[19~", key::f8},    {"\x1B[20~", key::f9},
    {"\x1B[21~", key::f10},   {"\x1B[23~", key::f11},
    {"\x1B[24~", key::f12},   {"\x1BOM", key::enter},
    // The numeric keypad once keypad transmit mode is on.
    {"\x1BOp", characterKey('0')},  {"\x1BOq", characterKey('1')},
    {"\x1BOr", characterKey('2')},  {"\x1BOs", characterKey('3')},
    {"\x1BOt", characterKey('4')},  {"\x1BOu", characterKey('5')},
    {"\x1BOv", characterKey('6')},  {"\x1BOw", characterKey('7')},
    {"\x1BOx", characterKey('8')},  {"\x1BOy", characterKey('9')},
    {"\x1BOj", characterKey('*')},  {"\x1BOk", characterKey('+')},
    {"\x1BOl", characterKey(',')},  {"\x1BOm", characterKey('-')},
    {"\x1BOn", characterKey('.')},  {"\x1BOo", characterKey('/')},
    {"\x1BOX", characterKey('=')},
};

bool inRange(char c, int low, int high) {
    const auto b = static_cast<unsigned char>(c);
    return b >= low && b <= high;
}

// Parameters 0x30-0x3F, intermediates 0x20-0x2F, then a final 0x40-0x7E.
// A parameter byte after an intermediate breaks the grammar, and as in
// terminals the sequence then runs on to its final byte all the same. One
// longer than kMaxControlSequence ends there.
std::size_t controlSequenceLength(std::string_view s, std::size_t i, bool& incomplete) {
    const std::size_t most = std::min(s.size(), kMaxControlSequence);
    while (i < most && inRange(s[i], 0x20, 0x3F)) ++i;
    if (i == kMaxControlSequence) return i;
    if (i == s.size()) {
        incomplete = true;
        return i;
    }
    return inRange(s[i], 0x40, 0x7E) ? i + 1 : i;
}

// OSC, DCS and the like: up to BEL or ESC backslash.
std::size_t stringSequenceLength(std::string_view s, bool& incomplete) {
    for (std::size_t i = 2; i < s.size() && i < kMaxStringSequence; ++i) {
        if (s[i] == '\a') return i + 1;
        if (s[i] != kEsc) continue;
        // This ESC may be the first half of the terminator, which only the next byte can tell.
        if (i + 1 == s.size()) break;
        // Another byte after ESC breaks the string off, and that ESC is left to begin the next
        // sequence.
        return s[i + 1] == '\\' ? i + 2 : i;
    }
    // Without this bound a string that never ends would hold back every later key.
    if (s.size() >= kMaxStringSequence) return s.size();
    incomplete = true;
    return s.size();
}

// Length of the escape sequence at the front of s (s[0] is ESC), by the
// grammar of ECMA-48 and the few older forms terminals still send. Sets
// incomplete when s ends before the sequence does.
std::size_t escapeLength(std::string_view s, bool& incomplete) {
    if (s.size() < 2) {
        incomplete = true;
        return s.size();
    }
    const char second = s[1];
    switch (second) {
        case '[':
            if (s.size() < 3) break;
            if (s[2] == '[') {  // Linux console F1-F5: ESC [ [ letter
                if (s.size() < 4) break;
                return inRange(s[3], 0x40, 0x7E) ? 4 : 3;
            }
            if (s[2] == 'M') {  // X10 mouse report: three raw bytes follow
                if (s.size() < 6) break;
                return 6;
            }
            return controlSequenceLength(s, 2, incomplete);
        case 'O':
            return controlSequenceLength(s, 2, incomplete);
        case ']':
        case 'P':
        case 'X':
        case '^':
        case '_':
            return stringSequenceLength(s, incomplete);
        case kEsc: {
            // ESC ESC: Alt with a special key, or Esc pressed twice.
            if (s.size() < 3) break;
            if (s[2] != '[' && s[2] != 'O') return 1;
            // Nor is a terminal's report (device attributes, a mouse report:
            // a first parameter byte of < = > ?, or X10's M) or a paste an
            // Alt key: the Esc key came before it.
            if (s[2] == '[' && s.size() < 4) break;
            if (s[2] == '[' && (inRange(s[3], 0x3C, 0x3F) || s[3] == 'M')) return 1;
            const std::size_t inner = escapeLength(s.substr(1), incomplete);
            if (!incomplete && s.substr(1, inner) == kPasteStart) return 1;
            return 1 + inner;
        }
        default: {
            // Alt with a character: ESC and the whole character.
            const Utf8Sequence c = decodeUtf8(s, 1);
            if (c.status == Utf8Status::incomplete) break;
            return 1 + c.length;
        }
    }
    incomplete = true;
    return s.size();
}

// The parameters of an SGR mouse report ("\x1B[<" code ; column ; row,
// then M for a press, m for a release): an event for the presses and
// releases of the three buttons and the vertical wheel; the modifier keys
// held with them do not count. Motion, the horizontal wheel, further
// buttons and anything malformed give none.
std::optional<MouseEvent> sgrMouseReport(std::string_view params, char final) {
    std::array<long, 3> n{};
    std::size_t count = 0;
    bool digit = false;
    for (const char c : params) {
        if (c == ';') {
            if (!digit || ++count == n.size()) return std::nullopt;
            digit = false;
        } else if (c >= '0' && c <= '9') {
            n[count] = std::min(n[count] * 10 + (c - '0'), kHugeNumber);
            digit = true;
        } else {
            return std::nullopt;
        }
    }
    if (!digit || count != n.size() - 1) return std::nullopt;
    const long code = n[0];
    if (code > kLargestButtonCode || (code & (kMotion | kMoreButtons)) != 0 || n[1] < 1 || n[2] < 1)
        return std::nullopt;
    MouseEvent event;
    event.x = static_cast<int>(n[1]);
    event.y = static_cast<int>(n[2]);
    const bool pressed = final == 'M';
    const long button = code & kButtonBits;
    if ((code & kWheel) != 0) {
        if (!pressed || button > 1) return std::nullopt;
        event.action = button == 0 ? MouseAction::wheelUp : MouseAction::wheelDown;
    } else if (button == kReleaseOfAny) {
        event.action = MouseAction::release;
    } else {
        constexpr std::array kButtons = {MouseButton::left, MouseButton::middle, MouseButton::right};
        event.action = pressed ? MouseAction::press : MouseAction::release;
        event.button = kButtons[static_cast<std::size_t>(button)];
    }
    return event;
}

bool isSgrMouseReport(std::string_view sequence) {
    return sequence.size() > 3 && sequence[1] == '[' && sequence[2] == '<' &&
           (sequence.back() == 'M' || sequence.back() == 'm');
}

DecodeResult escapeEvent(const KeyTable& table, std::string_view bytes, bool final) {
    bool incomplete = false;
    const std::size_t length = escapeLength(bytes, incomplete);
    if (incomplete) {
        if (!final) return {DecodeStatus::incomplete, {}, 0};
        if (bytes.size() == 1) return {DecodeStatus::event, keyEvent(key::esc), 1};
        // ESC ESC cut off: the first one was the Esc key.
        if (bytes.size() == 2 && bytes[1] == kEsc) return {DecodeStatus::event, keyEvent(key::esc), 1};
        return {DecodeStatus::swallowed, {}, bytes.size()};
    }
    if (length == 1) return {DecodeStatus::event, keyEvent(key::esc), 1};
    const std::string_view sequence = bytes.substr(0, length);
    if (isSgrMouseReport(sequence)) {
        const std::optional<MouseEvent> m = sgrMouseReport(sequence.substr(3, length - 4), sequence.back());
        if (!m) return {DecodeStatus::swallowed, {}, length};
        return {DecodeStatus::event, mouseEvent(*m), length};
    }
    const auto found = table.sequences.find(sequence);
    if (found == table.sequences.end()) return {DecodeStatus::swallowed, {}, length};
    return {DecodeStatus::event, keyEvent(found->second), length};
}

DecodeResult decodeControl(unsigned char b) {
    switch (b) {
        case 0x00:  // Ctrl+Space: no key of the program
            return {DecodeStatus::swallowed, {}, 1};
        case 0x03:
            return {DecodeStatus::event, kCtrlBreak, 1};
        case '\n':
            return {DecodeStatus::event, keyEvent(key::enter), 1};
        case 0x7F:
            return {DecodeStatus::event, keyEvent(key::backspace), 1};
        default:
            return {DecodeStatus::event, keyEvent(characterKey(b)), 1};
    }
}

DecodeResult decodeCharacter(std::string_view bytes, bool final) {
    const Utf8Sequence c = decodeUtf8(bytes, 0);
    if (c.status == Utf8Status::incomplete && !final) return {DecodeStatus::incomplete, {}, 0};
    const auto glyph = c.status == Utf8Status::character ? unicodeToCp852(c.cp) : std::nullopt;
    if (!glyph) return {DecodeStatus::swallowed, {}, c.length};
    return {DecodeStatus::event, keyEvent(characterKey(*glyph)), c.length};
}

}  // namespace

KeyTable makeKeyTable(const TerminalFacts& facts) {
    KeyTable table;
    for (const KnownSequence& known : kCommonSequences) table.sequences[known.bytes] = known.key;
    for (const auto& [sequence, k] : facts.keys)
        if (sequence.size() > 1 && sequence[0] == kEsc) table.sequences[sequence] = k;
    return table;
}

void KeyDecoder::reset() {
    pasteOpen_ = false;
    pasteFull_ = false;
    pasted_.clear();
    skipping_ = false;
}

DecodeResult KeyDecoder::decode(std::string_view bytes, bool final) {
    if (pasteOpen_) return continuePaste(bytes, final);
    if (skipping_) return skipOverlong(bytes, final);
    if (bytes.starts_with(kPasteStart)) {
        reset();
        pasteOpen_ = true;
        return {DecodeStatus::swallowed, {}, kPasteStart.size()};
    }
    const auto b = static_cast<unsigned char>(bytes[0]);
    if (b < 0x20 || b == 0x7F) return b == 0x1B ? decodeEscape(bytes, final) : decodeControl(b);
    if (b < 0x80) return {DecodeStatus::event, keyEvent(characterKey(b)), 1};
    return decodeCharacter(bytes, final);
}

DecodeResult KeyDecoder::decodeEscape(std::string_view bytes, bool final) {
    DecodeResult r = escapeEvent(table_, bytes, final);
    // Cut off at the bound, a control sequence still has parameters to
    // come: they are skipped with it, not typed.
    skipping_ = r.status == DecodeStatus::swallowed && r.consumed == kMaxControlSequence &&
                (bytes[1] == '[' || bytes[1] == 'O') && inRange(bytes[r.consumed - 1], 0x20, 0x3F);
    return r;
}

DecodeResult KeyDecoder::skipOverlong(std::string_view bytes, bool final) {
    std::size_t i = 0;
    while (i < bytes.size() && inRange(bytes[i], 0x20, 0x3F)) ++i;
    if (i < bytes.size() || final) skipping_ = false;
    if (i < bytes.size() && inRange(bytes[i], 0x40, 0x7E)) ++i;
    if (i == 0 && !bytes.empty()) return decode(bytes, final);
    return {DecodeStatus::swallowed, {}, i};
}

DecodeResult KeyDecoder::continuePaste(std::string_view bytes, bool final) {
    const std::size_t end = bytes.find(kPasteEnd);
    if (end != std::string_view::npos) {
        keepPasted(bytes.substr(0, end));
        return endPaste(end + kPasteEnd.size());
    }
    // The bytes that may begin the closing bracket wait for the rest of it;
    // once the wait is over they were none.
    std::size_t text = bytes.size();
    const std::size_t lastEsc = bytes.rfind(kEsc);
    if (lastEsc != std::string_view::npos && kPasteEnd.starts_with(bytes.substr(lastEsc))) text = lastEsc;
    keepPasted(bytes.substr(0, text));
    if (final) return endPaste(bytes.size());
    if (text == 0) return {DecodeStatus::incomplete, {}, 0};
    return {DecodeStatus::swallowed, {}, text};
}

// Up to the bound, cut where a character begins.
void KeyDecoder::keepPasted(std::string_view bytes) {
    if (pasteFull_) return;
    const std::size_t room = kMaxPastedBytes - pasted_.size();
    if (bytes.size() <= room) {
        pasted_.append(bytes);
        return;
    }
    pasted_.append(bytes.substr(0, room));
    pasteFull_ = true;
    const auto continuation = [](char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; };
    std::size_t lead = pasted_.size() - 1;
    for (int back = 1; back < 4 && lead > 0 && continuation(pasted_[lead]); ++back) --lead;
    if (decodeUtf8(pasted_, lead).status == Utf8Status::incomplete) pasted_.resize(lead);
}

DecodeResult KeyDecoder::endPaste(std::size_t consumed) {
    InputEvent event = pasteEvent(std::move(pasted_));
    reset();
    return {DecodeStatus::event, std::move(event), consumed};
}

}  // namespace zapamix
