#include <cstdlib>
#include <iostream>

#include "shell/command_line.h"
#include "shell/main_loop.h"
#include "terminal/run_program.h"

int main(int argc, char** argv) {
    // Answered before the terminal is touched, so it stays as it was.
    zapamix::CommandLine commandLine;
    int code = zapamix::handleCommandLine(argc, argv, std::getenv("ZAPAMIX_DIR"), std::cout, std::cerr, commandLine);
    if (code != zapamix::kRunProgram) return code;
    return zapamix::runOnTerminal(zapamix::mainLoop, commandLine.colours);
}
