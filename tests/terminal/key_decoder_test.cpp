#include "terminal/key_decoder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "console/keys.h"
#include "support/key_script.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

using namespace std::string_view_literals;

InputEvent ext(Key k) { return keyEvent(k); }
InputEvent chr(Key k) { return keyEvent(k); }
InputEvent chr(std::uint8_t c) { return keyEvent(characterKey(c)); }

// Decodes bytes that arrived in one piece, the way the key read does: a
// prefix waits for more, and when no more comes it is decoded as final.
std::vector<InputEvent> decodeAll(const KeyTable& table, std::string_view bytes) {
    KeyDecoder decoder(table);
    std::vector<InputEvent> events;
    while (!bytes.empty()) {
        DecodeResult r = decoder.decode(bytes, false);
        if (r.status == DecodeStatus::incomplete) r = decoder.decode(bytes, true);
        EXPECT_NE(r.status, DecodeStatus::incomplete);
        EXPECT_GT(r.consumed, 0u);
        if (r.consumed == 0) break;
        if (r.status == DecodeStatus::event) events.push_back(r.event);
        bytes.remove_prefix(r.consumed);
    }
    if (decoder.waiting()) {
        DecodeResult r = decoder.decode({}, true);
        if (r.status == DecodeStatus::event) events.push_back(r.event);
    }
    EXPECT_FALSE(decoder.waiting());
    return events;
}

// Events as a test shows them: keys as the key scripts' notation has them,
// a mouse report as "press left 12,7", a paste as its text in brackets.
std::string describe(const std::vector<InputEvent>& events) {
    constexpr const char* kActions[] = {"press", "release", "wheel-up", "wheel-down"};
    constexpr const char* kButtons[] = {"", " left", " middle", " right"};
    std::string s;
    for (const InputEvent& e : events) {
        if (e.kind == InputKind::mouse) {
            s += std::string(kActions[static_cast<int>(e.mouse.action)]) + kButtons[static_cast<int>(e.mouse.button)] +
                 " " + std::to_string(e.mouse.x) + "," + std::to_string(e.mouse.y) + " ";
        } else if (e.kind == InputKind::paste) {
            s += "paste[" + escapeControlBytes(e.pasted) + "] ";
        } else {
            s += testing::describeKeys({e});
        }
    }
    return s;
}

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
    KeyDecoder decoder(table);
    EXPECT_EQ(decoder.decode("\x1B", false).status, DecodeStatus::incomplete);
    const DecodeResult r = decoder.decode("\x1B", true);
    EXPECT_EQ(r.status, DecodeStatus::event);
    EXPECT_EQ(describe({r.event}), describe({chr(key::esc)}));
    EXPECT_EQ(describe(decodeAll(table, "\x1B\x1B")), describe({chr(key::esc), chr(key::esc)}));
    EXPECT_EQ(describe(decodeAll(table, "\x1B\x1B\x1B")), describe({chr(key::esc), chr(key::esc), chr(key::esc)}));
    EXPECT_EQ(describe(decodeAll(table, "\x1B\x1BOP")), "");  // Alt+F1
}

TEST(KeyDecoderTest, ASequenceSplitAcrossReadsWaitsForItsEnd) {
    KeyDecoder decoder(makeKeyTable(loadTerminalFacts("xterm-256color")));
    for (std::string_view prefix : {"\x1B[", "\x1B[1", "\x1B[15;", "\x1BO", "\x1B\x1B[", "\xC5"})
        EXPECT_EQ(decoder.decode(prefix, false).status, DecodeStatus::incomplete) << prefix.substr(1);
}

TEST(KeyDecoderTest, UnknownSequencesAreSwallowedWhole) {
    const KeyTable table = makeKeyTable(loadTerminalFacts("xterm-256color"));
    const std::string_view unknown[] = {
        "\x1B[15;2~",                        // Shift+F5
        "\x1B[1;3A",                         // Alt+Up (xterm)
        "\x1B\x1B[A",                        // Alt+Up (Esc prefix)
        "\x1B[1;5D",                         // Ctrl+Left
        "\x1B[M !!",                         // X10 mouse report
        "\x1B[I",                            // focus in
        "\x1B[O",                            // focus out
        "\x1B[201~",                         // a paste's end without its start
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
}

// Decodes bytes arriving piece by piece, each piece read before the key
// read's wait is over; the end of the bytes is final.
// The decoder never holds on to more than the longest sequence it waits
// for the end of, a paste's however long.
std::vector<InputEvent> decodeInPieces(const KeyTable& table, std::string_view bytes, std::size_t piece) {
    KeyDecoder decoder(table);
    std::vector<InputEvent> events;
    std::string pending;
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        pending += bytes.substr(at, piece);
        const bool final = at + piece >= bytes.size();
        while (!pending.empty()) {
            DecodeResult r = decoder.decode(pending, final);
            if (r.status == DecodeStatus::incomplete) break;
            if (r.status == DecodeStatus::event) events.push_back(std::move(r.event));
            pending.erase(0, r.consumed);
        }
        EXPECT_LT(pending.size(), decoder.pasteOpen() ? kPasteEnd.size() : 4096u);
    }
    if (decoder.waiting()) {
        DecodeResult r = decoder.decode({}, true);
        if (r.status == DecodeStatus::event) events.push_back(std::move(r.event));
    }
    return events;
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

TEST(KeyDecoderTest, SgrMouseReportsAreClicksAndTheWheelAtTheTerminalsCell) {
    const KeyTable table = makeKeyTable(loadTerminalFacts("xterm-256color"));
    const std::pair<std::string_view, std::string_view> reports[] = {
        {"\x1B[<0;12;7M", "press left 12,7 "},
        {"\x1B[<0;12;7m", "release left 12,7 "},
        {"\x1B[<1;1;1M", "press middle 1,1 "},
        {"\x1B[<1;1;1m", "release middle 1,1 "},
        {"\x1B[<2;80;25M", "press right 80,25 "},
        {"\x1B[<2;80;25m", "release right 80,25 "},
        {"\x1B[<64;5;6M", "wheel-up 5,6 "},
        {"\x1B[<65;5;6M", "wheel-down 5,6 "},
        // A release that does not say which button.
        {"\x1B[<3;2;2M", "release 2,2 "},
        {"\x1B[<3;2;2m", "release 2,2 "},
        // Shift, Alt and Ctrl held with the mouse do not count.
        {"\x1B[<4;3;3M", "press left 3,3 "},
        {"\x1B[<10;3;3m", "release right 3,3 "},
        {"\x1B[<17;3;3M", "press middle 3,3 "},
        {"\x1B[<28;3;3M", "press left 3,3 "},
        {"\x1B[<81;3;3M", "wheel-down 3,3 "},
        {"\x1B[<00;007;0012M", "press left 7,12 "},
        // Far off any frame, however far.
        {"\x1B[<0;300;200M", "press left 300,200 "},
        {"\x1B[<0;99999999999999999999999;3M", "press left 1000000,3 "},
    };
    for (const auto& [bytes, wanted] : reports) {
        const std::string then = std::string(bytes) + "q";
        EXPECT_EQ(describe(decodeAll(table, then)), std::string(wanted) + "C113 ") << bytes.substr(1);
        for (std::size_t piece = 1; piece < bytes.size(); ++piece)
            EXPECT_EQ(describe(decodeInPieces(table, then, piece)), std::string(wanted) + "C113 ")
                << bytes.substr(1) << " in pieces of " << piece;
    }
}

TEST(KeyDecoderTest, ReportsWithoutAUseAndMalformedOnesAreSwallowedWhole) {
    const KeyTable table = makeKeyTable(loadTerminalFacts("xterm-256color"));
    const std::string_view dropped[] = {
        "\x1B[<32;5;5M",   // motion with the left button down
        "\x1B[<35;5;5M",   // motion, no button
        "\x1B[<66;5;5M",   // the horizontal wheel
        "\x1B[<67;5;5M",
        "\x1B[<64;5;5m",   // a wheel that was "released"
        "\x1B[<128;5;5M",  // buttons 8 and 9
        "\x1B[<129;5;5m",
        "\x1B[<256;1;1M",  // no button code
        "\x1B[<99999999999;1;1M",
        "\x1B[<0;0;5M",    // no cell 0
        "\x1B[<0;5;0M",
        "\x1B[<0;5M",      // too few or too many numbers, or empty ones
        "\x1B[<0;5;6;7M",
        "\x1B[<;5;6M",
        "\x1B[<0;;6M",
        "\x1B[<0;5;M",
        "\x1B[<M",
        "\x1B[<0:5:6M",
        "\x1B[<0;5;6 M",
        "\x1B[<-1;5;6M",   // a parameter after an intermediate: up to the final byte
        "\x1B[<0;5-6;7m",
        "\x1B[M !!",       // X10 reports, whatever their three bytes
        "\x1B[M\xFF\xFF\xFF",
        "\x1B[M\x80\xC3\xA9",
        "\x1B[M#\x00\x1B"sv,
        "\x1B[32;10;5M",   // urxvt's form
    };
    for (std::string_view report : dropped) {
        const std::string bytes = "a" + std::string(report) + "q";
        for (std::size_t piece = 1; piece <= bytes.size(); ++piece)
            EXPECT_EQ(describe(decodeInPieces(table, bytes, piece)), "C97 C113 ")
                << report.substr(1) << " in pieces of " << piece;
    }
    // A report cut off by the end of the wait is no key either.
    EXPECT_EQ(describe(decodeAll(table, "\x1B[<0;12;")), "");
    EXPECT_EQ(describe(decodeAll(table, "\x1B[M !")), "");
}

// Parameters without end, as a broken terminal might send them, are skipped
// to their final byte however many reads they take; a pause ends them.
TEST(KeyDecoderTest, AnOverlongSequenceIsSkippedToItsEnd) {
    const KeyTable table = makeKeyTable({});
    const std::string digits(20000, '9');
    const std::pair<std::string, std::string_view> cases[] = {
        {"\x1B[" + digits + "~q", "C113 "},
        {"\x1B[<" + digits + ";1;1Mq", "C113 "},
        // Broken off by a control byte, which is a key of its own.
        {"\x1B[" + digits + "\rq", "C13 C113 "},
    };
    for (const auto& [bytes, wanted] : cases) {
        for (std::size_t piece : {1000u, 4096u, 30000u})
            EXPECT_EQ(describe(decodeInPieces(table, bytes, piece)), wanted) << piece;
    }
    KeyDecoder decoder(table);
    const std::string begun = "\x1B[" + std::string(5000, '1');
    EXPECT_EQ(decoder.decode(begun, false).consumed, 4096u);
    EXPECT_TRUE(decoder.waiting());
    EXPECT_EQ(decoder.decode(std::string_view(begun).substr(4096), false).consumed, begun.size() - 4096);
    EXPECT_EQ(decoder.decode({}, true).status, DecodeStatus::swallowed);
    EXPECT_FALSE(decoder.waiting());
    EXPECT_EQ(describe({decoder.decode("1", false).event}), "C49 ");
}

// An Esc pressed right before a report or a paste is the Esc key, not Alt
// with it.
TEST(KeyDecoderTest, EscBeforeAReportOrAPasteIsEsc) {
    const KeyTable table = makeKeyTable(loadTerminalFacts("xterm-256color"));
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"\x1B\x1B[<0;3;4M", "C27 press left 3,4 "},
        {"\x1B\x1B[M !!q", "C27 C113 "},
        {"\x1B\x1B[200~ab\x1B[201~", "C27 paste[ab] "},
        {"\x1B\x1B[2~", ""},  // Alt+Insert
    };
    for (const auto& [bytes, wanted] : cases) {
        for (std::size_t piece = 1; piece <= bytes.size(); ++piece)
            EXPECT_EQ(describe(decodeInPieces(table, bytes, piece)), wanted) << bytes.substr(1) << " " << piece;
    }
}

TEST(KeyDecoderTest, APasteIsOneEventWithTheTextAsSentInAnyPieces) {
    const KeyTable table = makeKeyTable(loadTerminalFacts("xterm-256color"));
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"\x1B[200~hello\r\nworld\t!\x1B[201~q", "paste[hello\\x0d\\x0aworld\\x09!] C113 "},
        // Keys and sequences inside are text: no Ctrl+C, no Esc, no arrow.
        {"\x1B[200~a\x03" "b\x1A" "c\x1B[Ad\x1B\x1B[20e\x1B[200~\x1B[201~",
         "paste[a\\x03b\\x1ac\\x1b[Ad\\x1b\\x1b[20e\\x1b[200~] "},
        {"\x1B[200~za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xF0\x9F\x98\x80\xFF\x1B[201~",
         "paste[za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xF0\x9F\x98\x80\\xff] "},
        {"x\x1B[200~\x1B[201~y", "C120 paste[] C121 "},
        {"\x1B[200~1\x1B[201~\x1B[200~2\x1B[201~", "paste[1] paste[2] "},
        // Never closed: the wait's end closes it, a closing bracket begun
        // included.
        {"\x1B[200~abc", "paste[abc] "},
        {"\x1B[200~abc\x1B[20", "paste[abc] "},
        {"\x1B[200~abc\x1B", "paste[abc] "},
    };
    for (const auto& [bytes, wanted] : cases) {
        for (std::size_t piece = 1; piece <= bytes.size(); ++piece)
            EXPECT_EQ(describe(decodeInPieces(table, bytes, piece)), wanted)
                << escapeControlBytes(bytes) << " " << piece;
    }
}

TEST(KeyDecoderTest, AnUnendedPasteEndsWhenTheWaitIsOverAndKeysFollow) {
    KeyDecoder decoder(makeKeyTable({}));
    EXPECT_EQ(decoder.decode("\x1B[200~ab", false).consumed, kPasteStart.size());
    EXPECT_TRUE(decoder.pasteOpen());
    EXPECT_EQ(decoder.decode("ab\x1B[2", false).consumed, 2u);
    EXPECT_EQ(decoder.decode("\x1B[2", false).status, DecodeStatus::incomplete);
    const DecodeResult ended = decoder.decode("\x1B[2", true);
    EXPECT_EQ(describe({ended.event}), "paste[ab] ");
    EXPECT_EQ(ended.consumed, 3u);
    EXPECT_FALSE(decoder.waiting());
    EXPECT_EQ(describe(decodeAll(makeKeyTable({}), "\x1B[201~x")), "C120 ");
}

// However long, a paste keeps the bound's worth, cut where a character
// begins, and what follows it is keys again.
TEST(KeyDecoderTest, AHugePasteIsCutAtTheBoundBetweenCharacters) {
    const KeyTable table = makeKeyTable({});
    for (std::string_view character : {"x", "\xC5\x82", "\xE2\x82\xAC", "\xF0\x9F\x98\x80"}) {
        std::string text;
        while (text.size() < 3 * kMaxPastedBytes) text += character;
        const std::string bytes = std::string(kPasteStart) + text + std::string(kPasteEnd) + "q";
        const std::vector<InputEvent> events = decodeInPieces(table, bytes, 4096);
        ASSERT_EQ(events.size(), 2u);
        const std::string& kept = events[0].pasted;
        EXPECT_LE(kept.size(), kMaxPastedBytes);
        EXPECT_GT(kept.size(), kMaxPastedBytes - character.size());
        EXPECT_EQ(kept, text.substr(0, kept.size()));
        EXPECT_EQ(kept.size() % character.size(), 0u);
        EXPECT_EQ(describe({events[1]}), "C113 ");
    }
}

}  // namespace
}  // namespace zapamix
