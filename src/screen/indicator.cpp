#include "screen/indicator.h"

#include <string>

#include "screen/draw.h"

namespace zapamix {

void writeIndicator(Console& con, int lastColumn, int row, int position, int count, Colours colours,
                    std::string_view lead) {
    const std::string text = std::string(lead) + "[" + std::to_string(position) + "/" + std::to_string(count) + "]";
    setForeground(con, colours.fg);
    writeAt(con, lastColumn + 1 - static_cast<int>(text.size()), row, text, WriteMode::absolute, colours.bg);
}

}  // namespace zapamix
