// Every button row of the program in one table, so a box and its buttons
// cannot drift apart: callers pass the row by name.
#pragma once

#include <cstdint>
#include <string_view>

#include "console/colours.h"
#include "console/console.h"
#include "text/codepage852.h"

namespace zapamix {

struct ButtonRow {
    int right = 0;
    int y = 0;
    std::string_view label1{};
    int gap1 = 0;
    std::string_view label2{};
    int gap2 = 0;
    std::string_view label3{};
    int fg = colour::white;
    int idleBg = 0;
    int selBg = 0;
};

inline constexpr std::string_view kCancelButton = " Anuluj "_cp;

inline constexpr ButtonRow kExitButtons{.right = 52, .y = 13, .label1 = kCancelButton, .gap1 = 8, .label2 = " Wyjdź "_cp,
                                       .idleBg = colour::lightGrey, .selBg = colour::red};
inline constexpr ButtonRow kDeleteDictionaryButtons{.right = 52, .y = 15, .label1 = kCancelButton, .gap1 = 8,
                                                   .label2 = " Usuń "_cp, .idleBg = colour::red, .selBg = colour::blue};
inline constexpr ButtonRow kLeaveEditorButtons{.right = 58, .y = 16, .label1 = kCancelButton, .gap1 = 6,
                                              .label2 = " Zapisz "_cp, .gap2 = 6, .label3 = " Odrzuć "_cp,
                                              .idleBg = colour::blue, .selBg = colour::red};
inline constexpr ButtonRow kDeleteEntryButtons{.right = 51, .y = 17, .label1 = kCancelButton, .gap1 = 6,
                                              .label2 = " Usuń "_cp, .idleBg = colour::red, .selBg = colour::blue};
inline constexpr ButtonRow kStopLearningButtons{.right = 52, .y = 14, .label1 = kCancelButton, .gap1 = 8,
                                               .label2 = " Przerwij "_cp, .idleBg = colour::blue,
                                               .selBg = colour::red};
inline constexpr ButtonRow kPatchSystemFilesButtons{.right = 56, .y = 13, .label1 = kCancelButton, .gap1 = 14,
                                                   .label2 = " Edytuj "_cp, .idleBg = colour::red,
                                                   .selBg = colour::blue};

void chooseButton(Console& con, std::uint8_t& choice, const ButtonRow& row);

}  // namespace zapamix
