#include "screen/status_line.h"

#include <array>
#include <cstdint>
#include <string_view>

#include "screen/colour_roles.h"
#include "screen/draw.h"
#include "screen/hints.h"
#include "text/codepage852.h"

namespace zapamix {

namespace {

inline constexpr int kStatusRow = 25;
inline constexpr int kStatusFg = kColourRoles.statusLine.fg;
inline constexpr int kStatusBg = kColourRoles.statusLine.bg;
inline constexpr int kCursorColumn = 80;

// One piece of a hint. The window starts at screen column 1, so column is both the window's and
// the screen's column.
struct HintText {
    int column = 0;
    std::string_view text;
};

struct HintRow {
    Hint hint;
    std::array<HintText, 3> texts{};
};

// The texts stop short of column 80, so no write wraps the one-row window.
inline constexpr std::array kHints{
    HintRow{Hint::chooseAnOption, {{{2, "Wybierz którąś z opcji."_cp}}}},
    HintRow{Hint::dictionaryName, {{{2, "Podaj nazwę słownika, który chcesz utwożyć. (max 8 znaków)"_cp}}}},
    HintRow{Hint::noChanges, {{{2, "Nie dokonano zmian."_cp}}}},
    HintRow{Hint::buttons,
            {{{2, "<-, ->: Wybór opcji     Enter: Zatwierdz     Esc: Anuluj"_cp}, {69, "│ Koniec..."_cp}}}},
    HintRow{Hint::fileCreated, {{{2, "Plik utworzony."_cp}}}},
    HintRow{Hint::describeDictionary, {{{2, "Opisz tematykę nowego słownika. (max 40 znaków)"_cp}}}},
    HintRow{Hint::refusedFileNameChar,
            {{{2, "W nazwie pliku nie moga pojawiać się takie znaki jak: \\/:;*?<>|.,"_cp}}}},
    HintRow{Hint::pressAnyKeyHelp, {{{2, "Naciśnij dowolny klawisz."_cp}, {70, "│ Pomoc..."_cp}}}},
    HintRow{Hint::cancelled, {{{2, "Procedura anulowana."_cp}}}},
    HintRow{Hint::chooser,
            {{{2, "Pg_Up, Pg_Down: Przewiń"_cp}, {30, "Del: Usuń"_cp}, {53, "│ Wybierz słownik z listy."_cp}}}},
    HintRow{Hint::changesSaved, {{{2, "OK. Zmiany zapisane."_cp}}}},
    HintRow{Hint::saveFailed, {{{2, "Błąd. Zapis nie powiódł się."_cp}}}},
    HintRow{Hint::editor,
            {{{2, "Pg_Up,Pg_Down: Między słówkami"_cp},
              {34, "Tab,Enter: Między pozycjami"_cp},
              {64, "│ Edytor słówek"_cp}}}},
    HintRow{Hint::answer, {{{2, "Wpisz odpowiedź, poczym zatwierdź klawiszem Enter."_cp}, {72, "│ Nauka"_cp}}}},
    HintRow{Hint::pressAnyKey, {{{2, "Naciśnij dowolny kawisz."_cp}}}},
    HintRow{Hint::pages, {{{2, "Pg_Up: Poprzed. strona    Pg_Down: Nast. strona"_cp}, {70, "│ Pomoc..."_cp}}}},
};

}  // namespace

void showHint(Console& con, Hint hint) {
    setWindow(con, 1, kStatusRow, kScreenColumns, kStatusRow);
    setBackground(con, kStatusBg);
    setForeground(con, kStatusFg);
    clearWindow(con);
    for (const HintRow& row : kHints) {
        if (row.hint != hint) continue;
        for (const HintText& t : row.texts)
            if (!t.text.empty()) writeAt(con, t.column, 1, t.text, WriteMode::relative, kKeepColours);
    }
    // The cursor is parked out of the way, invisible on cyan.
    setForeground(con, kStatusBg);
    writeAt(con, kCursorColumn, 1, ""_cp, WriteMode::relative, kKeepColours);
}

}  // namespace zapamix
