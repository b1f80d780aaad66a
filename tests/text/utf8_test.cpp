#include "text/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace zapamix {
namespace {

using namespace std::string_view_literals;

struct Case {
    std::string_view bytes;
    Utf8Status status;
    char32_t cp;  // of a character
    std::size_t length;
};

constexpr auto character = Utf8Status::character;
constexpr auto malformed = Utf8Status::malformed;
constexpr auto incomplete = Utf8Status::incomplete;

const Case kCases[] = {
    // The first and last character of each length, and the edges around
    // the surrogates.
    {"\0"sv, character, 0x00, 1},
    {"\x7F", character, 0x7F, 1},
    {"\xC2\x80", character, 0x80, 2},
    {"ł", character, 0x142, 2},
    {"\xDF\xBF", character, 0x7FF, 2},
    {"\xE0\xA0\x80", character, 0x800, 3},
    {"€", character, 0x20AC, 3},
    {"\xED\x9F\xBF", character, 0xD7FF, 3},
    {"\xEE\x80\x80", character, 0xE000, 3},
    {"\xEF\xBF\xBF", character, 0xFFFF, 3},
    {"\xF0\x90\x80\x80", character, 0x10000, 4},
    {"😀", character, 0x1F600, 4},
    {"\xF4\x8F\xBF\xBF", character, 0x10FFFF, 4},
    // A character ends where it should: what follows is not read.
    {"ab", character, 'a', 1},
    {"\xC5\x82\xC5\x82", character, 0x142, 2},

    // Bytes that begin nothing.
    {"\x80", malformed, 0, 1},
    {"\xBF", malformed, 0, 1},
    {"\xF5\x80\x80\x80", malformed, 0, 1},
    {"\xF8\x88\x80\x80\x80", malformed, 0, 1},  // the old five-byte form
    {"\xFE", malformed, 0, 1},
    {"\xFF", malformed, 0, 1},
    // Shorter forms than UTF-8 allows: of NUL, 'A', U+07FF and U+FFFF.
    {"\xC0\x80", malformed, 0, 1},
    {"\xC1\x81", malformed, 0, 1},
    {"\xE0\x81\x81", malformed, 0, 1},
    {"\xE0\x9F\xBF", malformed, 0, 1},
    {"\xF0\x80\x81\x81", malformed, 0, 1},
    {"\xF0\x8F\xBF\xBF", malformed, 0, 1},
    // The surrogates, alone and as a pair.
    {"\xED\xA0\x80", malformed, 0, 1},
    {"\xED\xBF\xBF", malformed, 0, 1},
    {"\xED\xA0\xBD\xED\xB8\x80", malformed, 0, 1},
    // Past U+10FFFF.
    {"\xF4\x90\x80\x80", malformed, 0, 1},
    {"\xF7\xBF\xBF\xBF", malformed, 0, 1},
    // Cut off by a byte that is no continuation: reading goes on there.
    {"\xC3" "A", malformed, 0, 1},
    {"\xE2\x82" "A", malformed, 0, 2},
    {"\xF0\x9F\x98" "A", malformed, 0, 3},
    {"\xE2\x82\xC3\xA9", malformed, 0, 2},
    {"\xC3\xC3\xA9", malformed, 0, 1},

    // The text ends inside a character begun well.
    {"\xC3", incomplete, 0, 1},
    {"\xE0", incomplete, 0, 1},
    {"\xE2\x82", incomplete, 0, 2},
    {"\xF0\x9F\x98", incomplete, 0, 3},
    {"\xF4\x8F", incomplete, 0, 2},
    // ... but not one that can no longer become a character.
    {"\xE0\x80", malformed, 0, 1},
    {"\xED\xA0", malformed, 0, 1},
    {"\xF4\x90", malformed, 0, 1},
};

TEST(Utf8Test, TakesTheWellFormedSequencesAndRefusesTheRest) {
    for (const Case& c : kCases) {
        constexpr char kHex[] = "0123456789ABCDEF";
        std::string shown;
        for (unsigned char b : c.bytes) shown += {'\\', 'x', kHex[b >> 4], kHex[b & 0x0F]};
        SCOPED_TRACE(shown);
        const Utf8Sequence got = decodeUtf8(c.bytes, 0);
        EXPECT_EQ(got.status, c.status);
        EXPECT_EQ(got.length, c.length);
        if (c.status != character) continue;
        EXPECT_EQ(static_cast<std::uint32_t>(got.cp), static_cast<std::uint32_t>(c.cp));
        // The encoder writes the same bytes back.
        std::string encoded;
        appendUtf8(encoded, c.cp);
        EXPECT_EQ(encoded, c.bytes.substr(0, c.length));
    }
}

TEST(Utf8Test, DecodesAtAnyOffset) {
    constexpr std::string_view text = "ał\xE0\x81\x81z";
    static_assert(decodeUtf8(text, 1).cp == 0x142);
    EXPECT_EQ(decodeUtf8(text, 3).status, Utf8Status::malformed);
    EXPECT_EQ(decodeUtf8(text, 4).status, Utf8Status::malformed);  // a stray continuation
    EXPECT_EQ(decodeUtf8(text, 6).cp, U'z');
    EXPECT_EQ(decodeUtf8("a\xC5", 1).status, Utf8Status::incomplete);
}

}  // namespace
}  // namespace zapamix
