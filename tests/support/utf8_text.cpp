/*
 * Builds and measures the texts tests expect on the screen, counting one cell per UTF-8 character
 * instead of per byte, so that blanks line up behind Polish letters.
 */
#include "support/utf8_text.h"

namespace zapamix::testing {

std::string repeated(std::string_view text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

int glyphCount(std::string_view utf8) {
    int glyphs = 0;
    // Bytes of the form 10xxxxxx continue a character and are skipped: "ą" is C4 85 and counts
    // once.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80) ++glyphs;
    return glyphs;
}

std::string padded(std::string_view utf8, int width) {
    // width must be at least glyphCount(utf8), as the difference is cast to an unsigned count.
    return std::string(utf8) + std::string(static_cast<std::size_t>(width - glyphCount(utf8)), ' ');
}

}  // namespace zapamix::testing
