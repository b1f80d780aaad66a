#include "text/transliteration.h"

#include <gtest/gtest.h>

#include <string>

#include "text/codepage852.h"
#include "text/utf8.h"

namespace zapamix {
namespace {

// The paste's own lookup of the code page agrees with the code page.
TEST(PastedCharacters, EveryCharacterOfTheCodePageIsItsByte) {
    for (int b = 0x20; b <= 0xFE; ++b) {
        if (b == 0x7F) continue;
        const std::string byte(1, static_cast<char>(b));
        EXPECT_EQ(pastedCharacters(cp852ToUtf8(byte)), byte) << b;
    }
    // No learner types the no-break space.
    EXPECT_EQ(pastedCharacters("\u00a0"), " ");
}

// A nearest text made of a character the code page lacks would vanish.
TEST(NearestText, IsAlwaysTextOfTheCodePage) {
    for (char32_t cp = 0; cp <= 0x2FFFF; ++cp) {
        const std::optional<std::string_view> text = nearestText(cp);
        if (!text) continue;
        EXPECT_EQ(cp852ToUtf8(utf8ToCp852(*text)), *text) << static_cast<unsigned>(cp);
        EXPECT_EQ(pastedCharacters(*text), utf8ToCp852(*text)) << static_cast<unsigned>(cp);
    }
}

}  // namespace
}  // namespace zapamix
