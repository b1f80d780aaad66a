#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/keys.h"
#include "support/key_script.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

InputEvent ext(Key k) { return keyEvent(k); }
InputEvent chr(Key k) { return keyEvent(k); }
InputEvent chr(std::uint8_t c) { return keyEvent(characterKey(c)); }

// Decodes bytes that arrived in one piece, the way the key read does: a
// prefix waits for more, and when no more comes it is decoded as final.
std::vector<InputEvent> decodeAll(const KeyTable& table, std::string_view bytes) {
    std::vector<InputEvent> keys;
    while (!bytes.empty()) {
        DecodeResult r = decodeKey(table, bytes, false);
        if (r.status == DecodeStatus::incomplete) r = decodeKey(table, bytes, true);
        EXPECT_NE(r.status, DecodeStatus::incomplete);
        EXPECT_GT(r.consumed, 0u);
        if (r.consumed == 0) break;
        if (r.status == DecodeStatus::key) keys.push_back(r.event);
        bytes.remove_prefix(r.consumed);
    }
    return keys;
}

constexpr auto& describe = testing::describeKeys;

struct TermKeys {
    const char* term;
    int colours;
    std::vector<std::pair<std::string, InputEvent>> keys;
};

// What these terminals really send, keypad transmit mode on.
const TermKeys kTerminals[] = {
    {"xterm-256color",
     256,
     {{"\x1BOP", ext(key::f1)},       {"\x1BOQ", ext(key::f2)},       {"\x1BOR", ext(key::f3)},
      {"\x1BOS", ext(key::f4)},       {"\x1B[15~", ext(key::f5)},     {"\x1B[21~", ext(key::f10)},
      {"\x1B[23~", ext(key::f11)},    {"\x1B[24~", ext(key::f12)},    {"\x1BOA", ext(key::up)},
      {"\x1BOB", ext(key::down)},     {"\x1BOC", ext(key::right)},    {"\x1BOD", ext(key::left)},
      {"\x1BOH", ext(key::home)},     {"\x1BOF", ext(key::end)},      {"\x1B[5~", ext(key::pageUp)},
      {"\x1B[6~", ext(key::pageDown)}, {"\x1B[3~", ext(key::del)},    {"\x1B[2~", ext(key::insert)},
      {"\x1BOM", chr(key::enter)},    {"\x1BOp", chr('0')},           {"\x1BOq", chr('1')},
      {"\x1BOy", chr('9')},           {"\x1BOj", chr('*')},           {"\x1BOk", chr('+')},
      {"\x1BOm", chr('-')},           {"\x1BOn", chr('.')},           {"\x1BOo", chr('/')}}},
    {"screen",
     8,
     {{"\x1BOP", ext(key::f1)},       {"\x1BOQ", ext(key::f2)},       {"\x1BOR", ext(key::f3)},
      {"\x1B[17~", ext(key::f6)},     {"\x1B[24~", ext(key::f12)},    {"\x1BOA", ext(key::up)},
      {"\x1BOD", ext(key::left)},     {"\x1B[1~", ext(key::home)},    {"\x1B[4~", ext(key::end)},
      {"\x1B[5~", ext(key::pageUp)},  {"\x1B[6~", ext(key::pageDown)}, {"\x1B[3~", ext(key::del)}}},
    {"linux",
     8,
     {{"\x1B[[A", ext(key::f1)}, {"\x1B[[C", ext(key::f3)}, {"\x1B[[E", ext(key::f5)},
      {"\x1B[A", ext(key::up)},  {"\x1B[1~", ext(key::home)}, {"\x1B[4~", ext(key::end)}}},
    {"rxvt", 8, {{"\x1B[11~", ext(key::f1)}, {"\x1B[7~", ext(key::home)}, {"\x1B[8~", ext(key::end)}}},
};

TEST(KeyDecoderTest, DecodesTheKeysOfEachTerminalType) {
    for (const TermKeys& t : kTerminals) {
        SCOPED_TRACE(t.term);
        const TerminalFacts facts = loadTerminalFacts(t.term);
        ASSERT_TRUE(facts.known);
        EXPECT_EQ(facts.colours, t.colours);
        const KeyTable table = makeKeyTable(facts);
        for (const auto& [bytes, press] : t.keys) {
            SCOPED_TRACE(bytes.substr(1));
            EXPECT_EQ(describe(decodeAll(table, bytes)), describe({press}));
        }
        // Every key string the terminal's own entry names decodes to its key.
        for (const auto& [bytes, k] : facts.keys) {
            if (bytes[0] == '\x1B') {
                EXPECT_EQ(describe(decodeAll(table, bytes)), describe({keyEvent(k)})) << bytes.substr(1);
            }
        }
    }
}

struct SenderKeys {
    const char* sender;
    std::vector<std::pair<std::string, InputEvent>> keys;
};

// What the terminals in use send, by who sends it: a terminal whose type
// has no entry gets these keys right all the same.
const SenderKeys kWithoutAnEntry[] = {
    {"xterm and its kin, cursor keys in normal mode",
     {{"\x1B[A", ext(key::up)},        {"\x1B[B", ext(key::down)},      {"\x1B[C", ext(key::right)},
      {"\x1B[D", ext(key::left)},      {"\x1B[H", ext(key::home)},      {"\x1B[F", ext(key::end)},
      {"\x1B[2~", ext(key::insert)},   {"\x1B[3~", ext(key::del)},      {"\x1B[5~", ext(key::pageUp)},
      {"\x1B[6~", ext(key::pageDown)}, {"\x1BOP", ext(key::f1)},        {"\x1BOQ", ext(key::f2)},
      {"\x1BOR", ext(key::f3)},        {"\x1BOS", ext(key::f4)},        {"\x1B[15~", ext(key::f5)},
      {"\x1B[17~", ext(key::f6)},      {"\x1B[18~", ext(key::f7)},      {"\x1B[19~", ext(key::f8)},
      {"\x1B[20~", ext(key::f9)},      {"\x1B[21~", ext(key::f10)},     {"\x1B[23~", ext(key::f11)},
      {"\x1B[24~", ext(key::f12)}}},
    {"the same in application mode, and the numeric keypad",
     {{"\x1BOA", ext(key::up)},   {"\x1BOB", ext(key::down)},  {"\x1BOC", ext(key::right)},
      {"\x1BOD", ext(key::left)}, {"\x1BOH", ext(key::home)},  {"\x1BOF", ext(key::end)},
      {"\x1BOM", chr(key::enter)}, {"\x1BOp", chr('0')},         {"\x1BOq", chr('1')},
      {"\x1BOr", chr('2')},        {"\x1BOs", chr('3')},         {"\x1BOt", chr('4')},
      {"\x1BOu", chr('5')},        {"\x1BOv", chr('6')},         {"\x1BOw", chr('7')},
      {"\x1BOx", chr('8')},        {"\x1BOy", chr('9')},         {"\x1BOj", chr('*')},
      {"\x1BOk", chr('+')},        {"\x1BOl", chr(',')},         {"\x1BOm", chr('-')},
      {"\x1BOn", chr('.')},        {"\x1BOo", chr('/')},         {"\x1BOX", chr('=')}}},
    {"Home and End of the Linux console, screen and tmux", {{"\x1B[1~", ext(key::home)}, {"\x1B[4~", ext(key::end)}}},
    {"F1 to F5 of the Linux console",
     {{"\x1B[[A", ext(key::f1)}, {"\x1B[[B", ext(key::f2)}, {"\x1B[[C", ext(key::f3)},
      {"\x1B[[D", ext(key::f4)}, {"\x1B[[E", ext(key::f5)}}},
    {"rxvt",
     {{"\x1B[7~", ext(key::home)}, {"\x1B[8~", ext(key::end)},  {"\x1B[11~", ext(key::f1)},
      {"\x1B[12~", ext(key::f2)},  {"\x1B[13~", ext(key::f3)}, {"\x1B[14~", ext(key::f4)}}},
};

TEST(KeyDecoderTest, AnUnknownTerminalStillKnowsTheCommonKeys) {
    const TerminalFacts facts = loadTerminalFacts("no-such-terminal-type");
    EXPECT_FALSE(facts.known);
    EXPECT_EQ(facts.colours, 8);
    EXPECT_TRUE(facts.keys.empty());
    const KeyTable table = makeKeyTable(facts);
    for (const SenderKeys& sender : kWithoutAnEntry) {
        SCOPED_TRACE(sender.sender);
        for (const auto& [bytes, press] : sender.keys) {
            EXPECT_EQ(describe(decodeAll(table, bytes)), describe({press})) << bytes.substr(1);
        }
    }
    // One after the other, as they come when keys are pressed quickly.
    EXPECT_EQ(describe(decodeAll(table, "\x1BOP\x1B[B\x1B[H")), describe({ext(key::f1), ext(key::down), ext(key::home)}));
}

TEST(KeyDecoderTest, ControlKeysAreTheirCodesAndCtrlCBreaks) {
    const KeyTable table = makeKeyTable({});
    for (int c = 1; c <= 26; ++c) {
        if (c == 3 || c == 10) continue;
        const std::string bytes(1, static_cast<char>(c));
        EXPECT_EQ(describe(decodeAll(table, bytes)), describe({chr(static_cast<std::uint8_t>(c))})) << c;
    }
    EXPECT_EQ(describe(decodeAll(table, "\x03")), describe({kCtrlBreak}));
    // LF and CR are both Enter; DEL and BS both Backspace.
    EXPECT_EQ(describe(decodeAll(table, "\n\r\x7F\b\t")),
              describe({chr(key::enter), chr(key::enter), chr(key::backspace), chr(key::backspace), chr(key::tab)}));
    EXPECT_TRUE(decodeAll(table, std::string(1, '\0')).empty());
}

TEST(KeyDecoderTest, EscAloneWaitsThenIsEsc) {
    const KeyTable table = makeKeyTable({});
    EXPECT_EQ(decodeKey(table, "\x1B", false).status, DecodeStatus::incomplete);
    const DecodeResult r = decodeKey(table, "\x1B", true);
    EXPECT_EQ(r.status, DecodeStatus::key);
    EXPECT_EQ(describe({r.event}), describe({chr(key::esc)}));
    EXPECT_EQ(describe(decodeAll(table, "\x1B\x1B")), describe({chr(key::esc), chr(key::esc)}));
    EXPECT_EQ(describe(decodeAll(table, "\x1B\x1B\x1B")), describe({chr(key::esc), chr(key::esc), chr(key::esc)}));
    EXPECT_EQ(describe(decodeAll(table, "\x1B\x1BOP")), "");  // Alt+F1
}

TEST(KeyDecoderTest, ASequenceSplitAcrossReadsWaitsForItsEnd) {
    const KeyTable table = makeKeyTable(loadTerminalFacts("xterm-256color"));
    for (std::string_view prefix : {"\x1B[", "\x1B[1", "\x1B[15;", "\x1BO", "\x1B\x1B[", "\xC5"})
        EXPECT_EQ(decodeKey(table, prefix, false).status, DecodeStatus::incomplete) << prefix.substr(1);
}

TEST(KeyDecoderTest, UnknownSequencesAreSwallowedWhole) {
    const KeyTable table = makeKeyTable(loadTerminalFacts("xterm-256color"));
    const std::string_view unknown[] = {
        "\x1B[15;2~",                        // Shift+F5
        "\x1B[1;3A",                         // Alt+Up (xterm)
        "\x1B\x1B[A",                        // Alt+Up (Esc prefix)
        "\x1B[1;5D",                         // Ctrl+Left
        "\x1B[<0;12;7M",                     // SGR mouse press
        "\x1B[M !!",                         // X10 mouse report
        "\x1B[I",                            // focus in
        "\x1B[O",                            // focus out
        "\x1B[200~",                         // bracketed paste start
        "\x1B]11;rgb:0000/0000/0000\x1B\\",  // colour query answer
        "\x1B]0;title\a",                    // OSC ended by BEL
        "\x1BP1$r0m\x1B\\",                  // DCS answer
        "\x1Bx",                             // Alt+x
        "\x1B\xC5\x82",                      // Alt+ł
        "\x1B[Z",                            // Shift+Tab
    };
    for (std::string_view seq : unknown) {
        const std::string bytes = std::string(seq) + "q";
        EXPECT_EQ(describe(decodeAll(table, bytes)), describe({chr('q')})) << seq.substr(1);
    }
    EXPECT_EQ(describe(decodeAll(table, "\x1B[200~ab\x1B[201~")), describe({chr('a'), chr('b')}));
}

// Decodes bytes arriving piece by piece, each piece read before the key
// read's wait is over; the end of the bytes is final.
std::vector<InputEvent> decodeInPieces(const KeyTable& table, std::string_view bytes, std::size_t piece) {
    std::vector<InputEvent> keys;
    std::string pending;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        pending += bytes.substr(at, piece);
        const bool final = at + piece >= bytes.size();
        while (!pending.empty()) {
            const DecodeResult r = decodeKey(table, pending, final);
            if (r.status == DecodeStatus::incomplete) break;
            if (r.status == DecodeStatus::key) keys.push_back(r.event);
            pending.erase(0, r.consumed);
        }
    }
    return keys;
}

// What terminals answer to questions of colours, capabilities and device
// attributes never becomes a key, however it is cut into reads, also right
// after an Esc.
TEST(KeyDecoderTest, ATerminalsAnswersAreSwallowedWholeInAnyPieces) {
    const KeyTable table = makeKeyTable(loadTerminalFacts("xterm"));
    const std::string_view answers[] = {
        "\x1B]4;255;rgb:eeee/eeee/eeee\x1B\\\x1B[?64;1;2;6;9;15;16;17;18;21;22;28c",  // xterm
        "\x1B]4;255;rgb:eeee/eeee/eeee\a",                                          // ended by BEL
        "\x1B[?1;2c",                                                                // tmux, screen
        "\x1B[?6c",                                                                  // the Linux console
        "\x1B[>84;0;0c",                                                             // secondary attributes
        "\x1BP1+r636F6C6F7273=323536\x1B\\",                                        // XTGETTCAP colors
        "\x1BP>|tmux 3.3a\x1B\\",                                                   // XTVERSION
    };
    for (std::string_view answer : answers) {
        for (std::size_t piece = 1; piece <= answer.size(); ++piece) {
            const std::string what = std::string(answer.substr(1)) + " in pieces of " + std::to_string(piece);
            EXPECT_EQ(describe(decodeInPieces(table, "a" + std::string(answer) + "q", piece)),
                      describe({chr('a'), chr('q')}))
                << what;
            EXPECT_EQ(describe(decodeInPieces(table, "\x1B" + std::string(answer) + "q", piece)),
                      describe({chr(key::esc), chr('q')}))
                << what;
        }
    }
    // An Alt key with a special key still is one.
    EXPECT_EQ(describe(decodeAll(table, "\x1B\x1B[Aq")), describe({chr('q')}));
}

TEST(KeyDecoderTest, Utf8TextBecomesCodePage852) {
    const KeyTable table = makeKeyTable({});
    std::vector<InputEvent> expected;
    for (char c : "Zażółć gęślą jaźń ÄÖÜß"_cp) expected.push_back(chr(static_cast<std::uint8_t>(c)));
    EXPECT_EQ(describe(decodeAll(table, "Zażółć gęślą jaźń ÄÖÜß")), describe(expected));
    // Characters code page 852 lacks, and broken UTF-8, are dropped.
    EXPECT_EQ(describe(decodeAll(table, "a€b😀c\xC5z\x80\xFF" "d")), describe({chr('a'), chr('b'), chr('c'), chr('z'), chr('d')}));
    // A shorter form than UTF-8 allows is no character, nor is a surrogate:
    // none of these is an 'A' or a ł.
    EXPECT_TRUE(decodeAll(table, "\xE0\x81\x81\xF0\x80\x81\x81\xC1\x81\xE0\x85\x82\xED\xA0\x80").empty());
    // A control glyph's code point is not typed text.
    EXPECT_TRUE(decodeAll(table, "☺").empty());
}

}  // namespace
}  // namespace zapamix
