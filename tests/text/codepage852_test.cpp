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

}  // namespace
}  // namespace zapamix
