// Fails, naming each place, when an #include of the tree at argv[1] breaks the
// library table.
#include <cstdio>

#include "layers/include_graph.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: check_includes SOURCE_DIR\n");
        return 2;
    }
    const auto violations = zapamix::layers::checkProgramTree(argv[1]);
    for (const auto& v : violations) std::fprintf(stderr, "%s\n", zapamix::layers::describe(v).c_str());
    return violations.empty() ? 0 : 1;
}
