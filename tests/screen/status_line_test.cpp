#include "screen/status_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/scripted_backend.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

using testing::bgAt;
using testing::fgAt;
using testing::rowText;
using testing::ScriptedBackend;
using testing::textAt;

struct HintCase {
    int number;
    std::vector<std::pair<int, std::string>> texts;  // column, UTF-8
};

// The row as it must look: blanks with the texts at their columns.
std::string expectedRow(const HintCase& c) {
    std::string row(80, ' ');
    for (const auto& [column, text] : c.texts) {
        const std::string bytes = utf8ToCp852(text);
        row.replace(static_cast<std::size_t>(column - 1), bytes.size(), bytes);
    }
    return cp852ToUtf8(row);
}

const std::vector<HintCase> kHintCases = {
    {1, {{2, "Wybierz którąś z opcji."}}},
    {2, {{2, "Podaj nazwę słownika, który chcesz utwożyć. (max 8 znaków)"}}},
    {3, {{2, "Nie dokonano zmian."}}},
    {4, {{2, "<-, ->: Wybór opcji     Enter: Zatwierdz     Esc: Anuluj"}, {69, "│ Koniec..."}}},
    {5, {{2, "Plik utworzony."}}},
    {6, {{2, "Opisz tematykę nowego słownika. (max 40 znaków)"}}},
    {7, {{2, "W nazwie pliku nie moga pojawiać się takie znaki jak: \\/:;*?<>|.,"}}},
    {8, {{2, "Naciśnij dowolny klawisz."}, {70, "│ Pomoc..."}}},
    {9, {{2, "Procedura anulowana."}}},
    {10, {{2, "Pg_Up, Pg_Down: Przewiń"}, {30, "Del: Usuń"}, {53, "│ Wybierz słownik z listy."}}},
    {12, {{2, "OK. Zmiany zapisane."}}},
    {13, {{2, "Błąd. Zapis nie powiódł się."}}},
    {21, {{2, "Pg_Up,Pg_Down: Między słówkami"}, {34, "Tab,Enter: Między pozycjami"}, {64, "│ Edytor słówek"}}},
    {31, {{2, "Wpisz odpowiedź, poczym zatwierdź klawiszem Enter."}, {72, "│ Nauka"}}},
    {33, {{2, "Naciśnij dowolny kawisz."}}},
    {81, {{2, "Pg_Up: Poprzed. strona    Pg_Down: Nast. strona"}, {70, "│ Pomoc..."}}},
    {0, {}},
    {11, {}},
    {99, {}},
};

TEST(ShowHint, EveryHintAtItsColumnsBlackOnCyan) {
    for (const HintCase& c : kHintCases) {
        ScriptedBackend keys;
        Console con{keys};
        showHint(con, c.number);
        EXPECT_EQ(rowText(con, 25), expectedRow(c)) << "hint " << c.number;
        for (int x = 1; x <= 80; ++x) {
            EXPECT_EQ(bgAt(con, x, 25), 3) << "hint " << c.number << " column " << x;
            if (cellAt(con, x, 25).glyph != ' ') {
                EXPECT_EQ(fgAt(con, x, 25), 0) << "hint " << c.number << " column " << x;
            }
        }
        // Nothing above the status line.
        EXPECT_EQ(rowText(con, 24), std::string(80, ' '));
        EXPECT_EQ(bgAt(con, 80, 24), 0);

        // Window row 25, cursor at its column 80, cyan on cyan.
        EXPECT_EQ(con.window.x1, 1);
        EXPECT_EQ(con.window.y1, 25);
        EXPECT_EQ(con.window.x2, 80);
        EXPECT_EQ(con.window.y2, 25);
        EXPECT_EQ(con.cursorX, 80);
        EXPECT_EQ(con.cursorY, 1);
        EXPECT_EQ(con.attr, 0x33);
    }
}

TEST(ShowHint, ReplacesThePreviousHintAndRepeatsIdentically) {
    ScriptedBackend keys;
    Console con{keys};
    showHint(con, 21);
    showHint(con, 1);
    EXPECT_EQ(textAt(con, 34, 25, 27), std::string(27, ' '));
    const CellGrid once = con.cells;
    showHint(con, 1);
    EXPECT_EQ(con.cells, once);
}

}  // namespace
}  // namespace zapamix
