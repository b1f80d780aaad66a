// The numbers of the status line's hints, by what each one says.
#pragma once

namespace zapamix::hint {

inline constexpr int chooseAnOption = 1;      // "Wybierz którąś z opcji."
inline constexpr int dictionaryName = 2;      // name of at most 8 characters
inline constexpr int noChanges = 3;           // "Nie dokonano zmian."
inline constexpr int buttons = 4;             // the choice row's keys
inline constexpr int fileCreated = 5;         // "Plik utworzony."
inline constexpr int describeDictionary = 6;  // description of at most 40 characters
inline constexpr int refusedFileNameChar = 7;
inline constexpr int pressAnyKeyHelp = 8;     // "Naciśnij dowolny klawisz." and "│ Pomoc..."
inline constexpr int cancelled = 9;           // "Procedura anulowana."
inline constexpr int chooser = 10;
inline constexpr int changesSaved = 12;       // "OK. Zmiany zapisane."
inline constexpr int saveFailed = 13;         // "Błąd. Zapis nie powiódł się."
inline constexpr int editor = 21;
inline constexpr int answer = 31;             // the learning run's answer field
inline constexpr int pressAnyKey = 33;        // "Naciśnij dowolny kawisz."
inline constexpr int pages = 81;              // the limitations viewer's page keys

}  // namespace zapamix::hint
