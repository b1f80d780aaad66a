#include "terminal/key_decoder.h"

#include "console/keys.h"
#include "text/codepage852.h"
#include "text/utf8.h"

namespace zapamix {

namespace {

constexpr char kEsc = '\x1B';
// A terminal's answer string (OSC, DCS, ...) longer than this is junk.
constexpr std::size_t kMaxStringSequence = 4096;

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
std::size_t controlSequenceLength(std::string_view s, std::size_t i, bool& incomplete) {
    while (i < s.size() && inRange(s[i], 0x30, 0x3F)) ++i;
    while (i < s.size() && inRange(s[i], 0x20, 0x2F)) ++i;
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
        if (i + 1 == s.size()) break;
        return s[i + 1] == '\\' ? i + 2 : i;
    }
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
            // a first parameter byte of < = > ?) an Alt key: the Esc key
            // came before it.
            if (s[2] == '[' && s.size() < 4) break;
            if (s[2] == '[' && inRange(s[3], 0x3C, 0x3F)) return 1;
            return 1 + escapeLength(s.substr(1), incomplete);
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

DecodeResult decodeEscape(const KeyTable& table, std::string_view bytes, bool final) {
    bool incomplete = false;
    const std::size_t length = escapeLength(bytes, incomplete);
    if (incomplete) {
        if (!final) return {DecodeStatus::incomplete, {}, 0};
        if (bytes.size() == 1) return {DecodeStatus::key, keyEvent(key::esc), 1};
        // ESC ESC cut off: the first one was the Esc key.
        if (bytes.size() == 2 && bytes[1] == kEsc) return {DecodeStatus::key, keyEvent(key::esc), 1};
        return {DecodeStatus::swallowed, {}, bytes.size()};
    }
    if (length == 1) return {DecodeStatus::key, keyEvent(key::esc), 1};
    const auto found = table.sequences.find(bytes.substr(0, length));
    if (found == table.sequences.end()) return {DecodeStatus::swallowed, {}, length};
    return {DecodeStatus::key, keyEvent(found->second), length};
}

DecodeResult decodeControl(unsigned char b) {
    switch (b) {
        case 0x00:  // Ctrl+Space: no key of the program
            return {DecodeStatus::swallowed, {}, 1};
        case 0x03:
            return {DecodeStatus::key, kCtrlBreak, 1};
        case '\n':
            return {DecodeStatus::key, keyEvent(key::enter), 1};
        case 0x7F:
            return {DecodeStatus::key, keyEvent(key::backspace), 1};
        default:
            return {DecodeStatus::key, keyEvent(characterKey(b)), 1};
    }
}

DecodeResult decodeCharacter(std::string_view bytes, bool final) {
    const Utf8Sequence c = decodeUtf8(bytes, 0);
    if (c.status == Utf8Status::incomplete && !final) return {DecodeStatus::incomplete, {}, 0};
    const auto glyph = c.status == Utf8Status::character ? unicodeToCp852(c.cp) : std::nullopt;
    if (!glyph) return {DecodeStatus::swallowed, {}, c.length};
    return {DecodeStatus::key, keyEvent(characterKey(*glyph)), c.length};
}

}  // namespace

KeyTable makeKeyTable(const TerminalFacts& facts) {
    KeyTable table;
    for (const KnownSequence& known : kCommonSequences) table.sequences[known.bytes] = known.key;
    for (const auto& [sequence, k] : facts.keys)
        if (sequence.size() > 1 && sequence[0] == kEsc) table.sequences[sequence] = k;
    return table;
}

DecodeResult decodeKey(const KeyTable& table, std::string_view bytes, bool final) {
    const auto b = static_cast<unsigned char>(bytes[0]);
    if (b == 0x1B) return decodeEscape(table, bytes, final);
    if (b < 0x20 || b == 0x7F) return decodeControl(b);
    if (b < 0x80) return {DecodeStatus::key, keyEvent(characterKey(b)), 1};
    return decodeCharacter(bytes, final);
}

}  // namespace zapamix
