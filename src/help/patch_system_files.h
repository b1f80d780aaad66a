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

}  // namespace zapamix
