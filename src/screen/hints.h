// The status line's hints, by what each one says; the value is the hint's
// number, which every screen selects it by.
#pragma once

#include <cstdint>

namespace zapamix {

enum class Hint : std::uint8_t {
    chooseAnOption = 1,      // "Wybierz którąś z opcji."
    dictionaryName = 2,      // name of at most 8 characters
    noChanges = 3,           // "Nie dokonano zmian."
    buttons = 4,             // the choice row's keys
    fileCreated = 5,         // "Plik utworzony."
    describeDictionary = 6,  // description of at most 40 characters
    refusedFileNameChar = 7,
    pressAnyKeyHelp = 8,     // "Naciśnij dowolny klawisz." and "│ Pomoc..."
    cancelled = 9,           // "Procedura anulowana."
    chooser = 10,
    changesSaved = 12,       // "OK. Zmiany zapisane."
    saveFailed = 13,         // "Błąd. Zapis nie powiódł się."
    editor = 21,
    answer = 31,             // the learning run's answer field
    pressAnyKey = 33,        // "Naciśnij dowolny kawisz."
    pages = 81,              // the limitations viewer's page keys
};

}  // namespace zapamix
