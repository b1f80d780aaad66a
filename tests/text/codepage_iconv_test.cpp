// The glyph table against the C library's own code page 852 converter.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cstring>

#include "text/codepage852.h"

namespace zapamix {
namespace {

TEST(CodePage852Test, UpperHalfAgreesWithIconv) {
    iconv_t cd = iconv_open("UTF-32LE", "CP852");
    if (cd == reinterpret_cast<iconv_t>(-1)) cd = iconv_open("UTF-32LE", "IBM852");
    if (cd == reinterpret_cast<iconv_t>(-1)) GTEST_SKIP() << "iconv has no code page 852";
    for (int b = 0x80; b < 0x100; ++b) {
        char in = static_cast<char>(b);
        unsigned char out[4] = {};
        char* inPtr = &in;
        char* outPtr = reinterpret_cast<char*>(out);
        std::size_t inLeft = 1, outLeft = sizeof out;
        ASSERT_NE(iconv(cd, &inPtr, &inLeft, &outPtr, &outLeft), static_cast<std::size_t>(-1)) << b;
        const char32_t cp = static_cast<char32_t>(out[0] | out[1] << 8 | out[2] << 16 | out[3] << 24);
        EXPECT_EQ(static_cast<std::uint32_t>(kCp852Glyphs[static_cast<std::size_t>(b)]), static_cast<std::uint32_t>(cp))
            << "byte 0x" << std::hex << b;
        // And typing the character gives the byte back.
        EXPECT_EQ(unicodeToCp852(cp), static_cast<std::uint8_t>(b));
    }
    iconv_close(cd);
}

}  // namespace
}  // namespace zapamix
