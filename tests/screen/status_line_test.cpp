#include "screen/status_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "support/scripted_backend.h"

namespace zapamix {
namespace {

using testing::bgAt;
using testing::boxColours;
using testing::boxText;
using testing::rowText;
using testing::ScriptedBackend;
using testing::textAt;

// A few hints as the status line shows them, whole rows: the parts of
// several columns, Polish letters, the backslash, and numbers without a
// hint, which leave the row blank.
const std::vector<std::pair<int, std::string>> kHintRows = {
    {4, " <-, ->: Wybór opcji     Enter: Zatwierdz     Esc: Anuluj           │ Koniec... "},
    {7, " W nazwie pliku nie moga pojawiać się takie znaki jak: \\/:;*?<>|.,              "},
    {10, " Pg_Up, Pg_Down: Przewiń     Del: Usuń              │ Wybierz słownik z listy.  "},
    {21, " Pg_Up,Pg_Down: Między słówkami  Tab,Enter: Między pozycjami   │ Edytor słówek  "},
    {0, std::string(80, ' ')},
    {11, std::string(80, ' ')},
    {99, std::string(80, ' ')},
};

TEST(ShowHint, HintsAsWholeRowsBlackOnCyan) {
    for (const auto& [number, row] : kHintRows) {
        ScriptedBackend keys;
        Console con{keys};
        showHint(con, static_cast<Hint>(number));
        EXPECT_EQ(boxText(con, 1, 25, 80, 25), row + "\n") << "hint " << number;
        EXPECT_EQ(boxColours(con, 1, 25, 80, 25), std::string(80, '0') + "\n") << "hint " << number;
        EXPECT_EQ(boxColours(con, 1, 25, 80, 25, true), std::string(80, '3') + "\n") << "hint " << number;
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
    showHint(con, Hint::editor);
    showHint(con, Hint::chooseAnOption);
    EXPECT_EQ(textAt(con, 34, 25, 27), std::string(27, ' '));
    const CellGrid once = con.cells;
    showHint(con, Hint::chooseAnOption);
    EXPECT_EQ(con.cells, once);
}

}  // namespace
}  // namespace zapamix
