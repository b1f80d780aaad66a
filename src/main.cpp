#include <cstdlib>
#include <iostream>
#include <string>

#include "shell/command_line.h"
#include "shell/main_loop.h"
#include "terminal/run_program.h"
#include "terminal/terminal_facts.h"

int main(int argc, char** argv) {
    // Answered before the terminal is touched, so it stays as it was.
    zapamix::CommandLine commandLine;
    const char* startDirectory = std::getenv(zapamix::kStartDirectoryVariable);
    int code = zapamix::handleCommandLine(argc, argv, startDirectory, std::cout, std::cerr, commandLine);
    if (code != zapamix::kRunProgram) return code;
    zapamix::TerminalChoices choices;
    std::string error;
    if (!zapamix::chooseColours(commandLine.colours, std::getenv(zapamix::kColoursVariable), choices.colours,
                                error) ||
        !zapamix::chooseMouse(commandLine.mouse, std::getenv(zapamix::kMouseVariable), choices.mouse, error))
        return zapamix::refuseCommandLine(std::cerr, error);
    return zapamix::runOnTerminal(zapamix::mainLoop, choices);
}
