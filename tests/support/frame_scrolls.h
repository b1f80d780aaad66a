// Whether a frame's bytes moved rows with a scrolling region. Header-only:
// programs that link the terminal library alone use it too.
#pragma once

#include <string_view>

#include "renderer/scrolled_rows.h"

namespace zapamix {

// The scrolling region set back, other than before a whole repaint (which
// homes the cursor next).
inline bool frameScrolled(std::string_view bytes) {
    constexpr std::string_view kHome = "\x1B[H";
    const std::size_t at = bytes.find(kWholeScreenRegion);
    return at != std::string_view::npos && bytes.substr(at + kWholeScreenRegion.size(), kHome.size()) != kHome;
}

}  // namespace zapamix
