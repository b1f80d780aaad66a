#include "shell/exit_box.h"

#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>

#include "console/colours.h"
#include "program/program_end.h"
#include "program/program_version.h"
#include "screen/box.h"
#include "screen/draw.h"
#include "screen/hints.h"
#include "screen/menu.h"
#include "screen/status_line.h"
#include "text/codepage852.h"

namespace zapamix {

namespace {

constexpr std::array<BoxText, 1> kExitTexts{{{28, 11, "Czy napewno chcesz wyjść?"_cp, colour::black}}};
constexpr Box kExitBox{.x1 = 20, .y1 = 9, .x2 = 60, .y2 = 15, .title = " Wyjście "_cp, .colours = kColourRoles.window,
                       .texts = kExitTexts, .buttons = &kExitButtons};
constexpr ButtonChoice kLeave = ButtonChoice::second;

// The farewell box casts no shadow.
constexpr std::array<BoxText, 1> kFarewellTexts{{{36, 12, "Zapamix " ZAPAMIX_VERSION, colour::darkGrey}}};
constexpr Box kFarewellBox{.x1 = 30, .y1 = 10, .x2 = 53, .y2 = 14, .title = " Koniec "_cp,
                           .colours = kColourRoles.quietWindow, .texts = kFarewellTexts,
                           .shadow = Shadow::none};

}  // namespace

void confirmExit(Console& con) {
    showMenuBar(con, MenuBar::exit);
    if (runBox(con, kExitBox) == kLeave) quitProgram(con);
    showMenuBar(con, MenuBar::plain);
    closeBox(con, kExitBox);
    showHint(con, Hint::chooseAnOption);
}

void quitProgram(Console& con) {
    resetScreen(con);
    drawBox(con, kFarewellBox);
    // The whole screen becomes the window again, so that row 16, below the farewell box, can be
    // reached.
    setWindow(con, 1, 1, 80, 25);
    setForeground(con, colour::black);
    moveCursor(con, 1, 16);
    if (chdir("..") != 0) {
        // errno is copied at once, before another call can change it.
        const int err = errno;
        runtimeError(err == ENOENT ? dosError::pathNotFound : dosErrorFromErrno(err, FileAccess::reading),
                     "quitProgram");
    }
    endProgram(0);
}

}  // namespace zapamix
