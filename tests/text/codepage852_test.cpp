#include "text/codepage852.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace zapamix {
namespace {

TEST(Codepage852, UpperCaseCoversTheCasedLettersOfTheCodePage) {
    EXPECT_EQ(cp852ToUpper("abc xyz 09 ąćęłńóśźż äöüß éčřůýđ"_cp),
              std::string("ABC XYZ 09 ĄĆĘŁŃÓŚŹŻ ÄÖÜß ÉČŘŮÝĐ"_cp));
    // Upper case letters, graphics and symbols stay as they are.
    for (int b = 0; b < 256; ++b) {
        auto c = static_cast<std::uint8_t>(b);
        auto upper = cp852ToUpper(c);
        EXPECT_EQ(cp852ToUpper(upper), upper) << b;
    }
    EXPECT_EQ(cp852ToUpper(std::uint8_t{0xC4}), 0xC4);  // ─
}

// What is shown of outside input (file names, arguments) may not steer the
// terminal: C0 and C1 controls and bytes that are no UTF-8 come out as \xNN.
TEST(Codepage852, EscapingLeavesNoControlForTheTerminal) {
    const struct {
        std::string in, out;
    } cases[] = {
        {"słowa.tsv", "słowa.tsv"},
        {"a\x1B[2Jb", "a\\x1b[2Jb"},
        {"\x7F", "\\x7f"},
        {"x\xC2\x9B" "31mx", "x\\xc2\\x9b31mx"},  // U+009B, CSI
        {"\xC2\xA0", "\xC2\xA0"},                   // U+00A0 is text
        {"\x9B", "\\x9b"},                          // no UTF-8: CSI to an 8-bit terminal
        {"\xC0\x9B", "\\xc0\\x9b"},                 // an overlong form of it
        {"ż\xE2\x80", "ż\\xe2\\x80"},                // cut off at the end
    };
    for (const auto& c : cases) EXPECT_EQ(escapeControlBytes(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace zapamix
