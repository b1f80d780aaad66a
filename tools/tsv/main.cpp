#include <cstdlib>
#include <iostream>
#include <string>
#include <vector>

#include "options/start_directory.h"
#include "tools/tsv/tsv_command.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    return zapamix::runTsv(args, std::cin, std::cout, std::cerr, std::getenv(zapamix::kStartDirectoryVariable));
}
