/*
 * Checks the include rules on a small tree written to a temporary directory. The fixture lays down
 * a table and files that keep it; a test then adds or overwrites a file or two and compares the
 * complete list of violations as text. A violation too many, one missing or one out of order
 * therefore fails the test just as a wrong message does.
 */
#include "layers/include_graph.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "support/temp_directory.h"

namespace zapamix::layers {
namespace {

using testing::TempDirectory;
using testing::writeFileBytes;

constexpr const char* kTable =
    "# library folder may use\n"
    "text     src/text\n"
    "console  src/console  text\n"
    "screen   src/screen   console text\n"
    "main     src/main.cpp screen\n";

std::vector<std::string> described(const std::vector<Violation>& violations) {
    std::vector<std::string> lines;
    for (const Violation& v : violations) lines.push_back(describe(v));
    return lines;
}

// A small tree that keeps the table; each test breaks it in one place.
class IncludeGraph : public ::testing::Test {
protected:
    IncludeGraph() {
        for (const char* dir : {"cmake", "src/text", "src/console", "src/screen"}) std::filesystem::create_directories(dir);
        writeFileBytes("cmake/layers.txt", kTable);
        writeFileBytes("src/text/cp.h", "#pragma once\n");
        writeFileBytes("src/console/console.h", "#pragma once\n#include \"text/cp.h\"\n");
        writeFileBytes("src/screen/draw.h", "#pragma once\n#include \"console/console.h\"\n");
        // Correct in three ways: its own header is the same module, <string> isn't a quoted
        // include, and the screen row names text itself.
        writeFileBytes("src/screen/draw.cpp", "#include \"screen/draw.h\"\n\n#include <string>\n#include \"text/cp.h\"\n");
        writeFileBytes("src/main.cpp", "#include \"screen/draw.h\"\n");
    }
    std::vector<std::string> check() { return described(checkTree(dir_.path(), {"src"})); }

    TempDirectory dir_;
};

TEST_F(IncludeGraph, AcceptsIncludesThatPointDown) { EXPECT_EQ(check(), std::vector<std::string>{}); }

TEST_F(IncludeGraph, NamesFileLineAndRuleOfAnUpwardInclude) {
    writeFileBytes("src/console/console.cpp", "#include \"console/console.h\"\n\n#include \"screen/draw.h\"\n");
    EXPECT_EQ(check(), std::vector<std::string>{"src/console/console.cpp:3: includes \"screen/draw.h\" of screen, but "
                                                "console may use only text (cmake/layers.txt)"});
}

TEST_F(IncludeGraph, RefusesASkippedLayerThatTheRowDoesNotName) {
    // Permission isn't passed on: screen may use console, but main names only screen.
    writeFileBytes("src/main.cpp", "#include \"screen/draw.h\"\n#include \"console/console.h\"\n");
    EXPECT_EQ(check(), std::vector<std::string>{"src/main.cpp:2: includes \"console/console.h\" of console, but main "
                                                "may use only screen (cmake/layers.txt)"});
}

TEST_F(IncludeGraph, RefusesTwoModulesOfOneLibraryThatIncludeEachOther) {
    writeFileBytes("src/screen/box.h", "#pragma once\n");
    // Neither header includes anything. The cycle exists only because a source and its header
    // count as one module, and it is reported where the walk, going by name, leaves box first.
    writeFileBytes("src/screen/box.cpp", "#include \"screen/box.h\"\n#include \"screen/menu.h\"\n");
    writeFileBytes("src/screen/menu.h", "#pragma once\n");
    writeFileBytes("src/screen/menu.cpp", "#include \"screen/menu.h\"\n#include \"screen/box.h\"\n");
    EXPECT_EQ(check(), std::vector<std::string>{
                           "src/screen/box.cpp:2: modules include each other: src/screen/box -> src/screen/menu -> "
                           "src/screen/box"});
}

TEST_F(IncludeGraph, RefusesFilesAndIncludesOutsideEveryLibrary) {
    std::filesystem::create_directories("src/extra");
    writeFileBytes("src/extra/x.cpp", "\n");
    // The included file doesn't exist and needn't, since only its name is matched with the table.
    writeFileBytes("src/screen/menu.cpp", "#include \"widgets/list.h\"\n");
    EXPECT_EQ(check(), (std::vector<std::string>{"src/extra/x.cpp:1: belongs to no library of cmake/layers.txt",
                                                 "src/screen/menu.cpp:1: includes \"widgets/list.h\", which is in no "
                                                 "library"}));
}

TEST_F(IncludeGraph, RefusesATableRowThatUsesARowBelowIt) {
    // No src/terminal exists either; the row is wrong by itself, without any file that uses it.
    writeFileBytes("cmake/layers.txt", std::string(kTable) + "terminal src/terminal shell\n");
    EXPECT_EQ(check(), std::vector<std::string>{"cmake/layers.txt:6: terminal uses shell, which is no row above it"});
}

}  // namespace
}  // namespace zapamix::layers
