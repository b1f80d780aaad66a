#include "shell/main_loop.h"

namespace zapamix {

void mainLoop(Console& con) {
    while (getKey(con) != 12) {
    }
}

}  // namespace zapamix
