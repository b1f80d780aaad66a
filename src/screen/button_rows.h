// Every button row of the program in one table, so a box and its buttons
// cannot drift apart: callers pass the row by name.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/codepage852.h"
#include "console/console.h"

namespace zapamix {

// Holds the arguments of chooseButton for one row, in screen columns and rows.
struct ButtonRow {
    // The column just after button 1: with 52, the eight characters of kCancelButton cover 44 to
    // 51.
    int right = 0;
    int y = 0;
    std::string_view label1;
    // Blank columns between button 1 and button 2, which lies to its left.
    int gap1 = 0;
    std::string_view label2;
    int gap2 = 0;
    std::string_view label3;
    int fg = 15;
    int idleBg = 0;
    int selBg = 0;
};

// Comes first in each row below, because Esc in chooseButton answers 1.
inline constexpr std::string_view kCancelButton = " Anuluj "_cp;

inline constexpr ButtonRow kExitButtons{52, 13, kCancelButton, 8, " Wyjdź "_cp, 0, {}, 15, 7, 4};
inline constexpr ButtonRow kNewDictionaryExistsButtons{52, 13, kCancelButton, 8, " Zastąp "_cp, 0, {}, 15, 4, 1};
inline constexpr ButtonRow kDeleteDictionaryButtons{52, 15, kCancelButton, 8, " Usuń "_cp, 0, {}, 15, 4, 1};
// The one row with a third button; its buttons start at columns 50, 36 and 22.
inline constexpr ButtonRow kLeaveEditorButtons{58, 16, kCancelButton, 6, " Zapisz "_cp, 6, " Odrzuć "_cp, 15, 1, 4};
inline constexpr ButtonRow kChangedOnDiskButtons{52, 16, kCancelButton, 8, " Zapisz "_cp, 0, {}, 15, 1, 4};
inline constexpr ButtonRow kSaveAsExistsButtons{52, 13, kCancelButton, 8, " Zastąp "_cp, 0, {}, 15, 4, 1};
inline constexpr ButtonRow kDeleteEntryButtons{51, 17, kCancelButton, 6, " Usuń "_cp, 0, {}, 15, 4, 1};
inline constexpr ButtonRow kStopLearningButtons{52, 14, kCancelButton, 8, " Przerwij "_cp, 0, {}, 15, 1, 4};
inline constexpr ButtonRow kPatchSystemFilesButtons{56, 13, kCancelButton, 14, " Edytuj "_cp, 0, {}, 15, 4, 1};

// Reads choice on entry as the preset, so it must be set before the call.
void chooseButton(Console& con, std::uint8_t& choice, const ButtonRow& row);

}  // namespace zapamix
