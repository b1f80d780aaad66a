// The program's libraries and what each may include, read from the table the
// build links them by, and every #include of the tree held to it.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zapamix::layers {

struct Layer {
    std::string name;
    std::string folder;  // from the root: "src/screen", "tools/tsv", or one file
    std::vector<std::string> uses;
};

struct Violation {
    std::string file;  // from the root
    int line = 0;
    std::string rule;
};

// "FILE:LINE: RULE", as compilers report.
std::string describe(const Violation& v);

inline constexpr std::string_view kTablePath = "cmake/layers.txt";

// Every .h and .cpp below the roots checked: each belongs to a library, each
// #include "..." names a file of its own library or of one its row uses, and
// no two files of one library include each other, however indirectly.
std::vector<Violation> checkTree(const std::filesystem::path& root, const std::vector<std::string>& roots);

// The tree's own table and the folders the program is built from.
std::vector<Violation> checkProgramTree(const std::filesystem::path& root);

}  // namespace zapamix::layers
