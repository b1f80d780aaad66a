// Appends the code page and keyboard settings to the DOS configuration files
// once the user confirms, in boxes drawn over the limitations viewer's last
// page.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/colours.h"
#include "console/console.h"
#include "screen/buttons.h"
#include "text/codepage852.h"

namespace zapamix {

// The question's buttons; " Edytuj " is button 2.
inline constexpr ButtonRow kPatchSystemFilesButtons{.right = 56, .y = 13, .label1 = kCancelButton, .gap1 = 14,
                                                   .label2 = " Edytuj "_cp, .colours = kColourRoles.buttonsOnWarning};

// The directory that stands for drive C: the file system's root.
inline constexpr std::string_view kDriveC = "/";

// The files are looked for in the dictionary directory, then in driveC.
// Returns with the viewer's page 3 drawn again.
void patchSystemFiles(Console& con, std::string_view driveC);

}  // namespace zapamix
