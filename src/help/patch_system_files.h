// Appends the code page and keyboard settings to the DOS configuration files
// once the user confirms, in boxes drawn over the limitations viewer's last
// page.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/console.h"

namespace zapamix {

// The directory that stands for drive C: the file system's root.
inline constexpr std::string_view kDriveC = "/";

// keyCode is the viewer's last key code; it is left as one that keeps the
// viewer open. The files are looked for in the dictionary directory, then in
// driveC.
void patchSystemFiles(Console& con, std::uint8_t& keyCode, std::string_view driveC);

// Paints the area a shadow of the box (x1, y1)-(x2, y2) takes in bg, and
// leaves fg selected for what is written into it next.
void paintBoxShadow(Console& con, int x1, int y1, int x2, int y2, int fg, int bg);

}  // namespace zapamix
