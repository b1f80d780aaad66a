#include "shell/main_loop.h"
#include "terminal/run_program.h"

int main() { return zapamix::runOnTerminal(zapamix::mainLoop); }
