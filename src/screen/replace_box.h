// The question asked before a dictionary is written over one of the same
// name: by the new-dictionary command and by the editor's save as.
#pragma once

#include <array>
#include <cstdint>

#include "console/colours.h"
#include "screen/box.h"
#include "screen/buttons.h"
#include "text/codepage852.h"

namespace zapamix {

inline constexpr ButtonRow kReplaceButtons{.right = 52, .y = 13, .label1 = kCancelButton, .gap1 = 8,
                                           .label2 = " Zastąp "_cp, .colours = kColourRoles.buttonsOnWarning};
inline constexpr std::array<BoxText, 2> kReplaceTexts{{
    {23, 10, "Plik o podanej nazwie już istnieje."_cp, colour::lightGrey},
    {29, 11, "Czy chcesz go zastapić?"_cp, colour::lightGrey},
}};
inline constexpr Box kReplaceBox{.x1 = 20, .y1 = 8, .x2 = 60, .y2 = 15, .title = " Uwaga! "_cp,
                                 .colours = kColourRoles.warning, .texts = kReplaceTexts,
                                 .buttons = &kReplaceButtons};
// runBox's answer for " Zastąp ".
inline constexpr ButtonChoice kReplace = ButtonChoice::second;

}  // namespace zapamix
