#include "shell/exit_box.h"

#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "console/codepage852.h"
#include "console/program_end.h"
#include "screen/button_rows.h"
#include "screen/buttons.h"
#include "screen/draw.h"
#include "screen/menu.h"
#include "screen/status_line.h"

namespace zapamix {

void confirmExit(Console& con) {
    showMenuBar(con, 4);
    drawWindow(con, 20, 9, 60, 15, " Wyjście "_cp, 2, 4, 7, 1);
    setForeground(con, 0);
    writeAt(con, 28, 11, "Czy napewno chcesz wyjść?"_cp, kAbsolute, kKeepColours);
    std::uint8_t choice = 1;
    chooseButton(con, choice, kExitButtons);
    if (choice == 2) quitProgram(con);
    showMenuBar(con, 0);
    closeWindow(con, 20, 9, 60, 15);
    showHint(con, 1);
}

void quitProgram(Console& con) {
    resetScreen(con);
    drawWindow(con, 30, 10, 53, 14, " Koniec "_cp, 2, 8, 7, 3);
    writeAt(con, 36, 12, "Zapamix 1.1.0", kAbsolute, kKeepColours);
    setWindow(con, 1, 1, 80, 25);
    setForeground(con, 0);
    moveCursor(con, 1, 16);
    if (chdir("..") != 0) {
        const int err = errno;
        runtimeError(err == ENOENT ? dosError::pathNotFound : dosErrorFromErrno(err, FileAccess::reading),
                     "quitProgram");
    }
    endProgram(0);
}

}  // namespace zapamix
