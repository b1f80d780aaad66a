#include "options/start_directory.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/temp_directory.h"

namespace zapamix {
namespace {

namespace fs = std::filesystem;

std::string joined(const std::vector<std::string>& words) {
    std::string s;
    for (const std::string& w : words) s += "[" + w + "]";
    return s;
}

TEST(StartDirectoryTest, DirectoryOptionsAreTakenOutInEveryForm) {
    struct Case {
        std::vector<std::string> args;
        std::vector<std::string> rest;
        std::vector<std::string> directories;
    };
    const Case cases[] = {
        {{}, {}, {}},
        {{"export", "A"}, {"export", "A"}, {}},
        {{"-C", "d", "export", "A"}, {"export", "A"}, {"d"}},
        {{"-Cd"}, {}, {"d"}},
        {{"--directory=d"}, {}, {"d"}},
        {{"--directory", "d"}, {}, {"d"}},
        {{"--directory="}, {}, {""}},
        {{"export", "-C", "a", "-C", "b", "A"}, {"export", "A"}, {"a", "b"}},
        {{"-C", "--", "x"}, {"x"}, {"--"}},
        {{"x", "--", "-C", "d"}, {"x", "--", "-C", "d"}, {}},
        {{"--directoryd", "-c", "d"}, {"--directoryd", "-c", "d"}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = c.args;
        std::vector<std::string> directories;
        std::string error;
        EXPECT_TRUE(takeDirectoryOptions(args, directories, error)) << joined(c.args) << error;
        EXPECT_EQ(args, c.rest) << joined(c.args);
        EXPECT_EQ(directories, c.directories) << joined(c.args);
    }
    for (const char* last : {"-C", "--directory"}) {
        std::vector<std::string> args = {"export", "A", last};
        std::vector<std::string> directories;
        std::string error;
        EXPECT_FALSE(takeDirectoryOptions(args, directories, error));
        EXPECT_EQ(error, std::string(last) + " needs a DIR");
    }
}

TEST(StartDirectoryTest, TheOptionsGoBeforeTheVariableAndAFailureSaysWhichDirectory) {
    testing::TempDirectory dir;
    fs::create_directories("a/b");
    fs::create_directory("c");
    testing::writeFileBytes("file", "");
    struct Case {
        std::vector<std::string> directories;
        const char* variable;
        fs::path entered;  // relative to dir; empty when it fails
        std::string error;
    };
    const Case cases[] = {
        {{}, nullptr, ".", ""},
        {{}, "", ".", ""},
        {{}, "a", "a", ""},
        {{"c"}, "a", "c", ""},
        // Each from the one before, as make -C and git -C go.
        {{"a", "b"}, nullptr, "a/b", ""},
        {{"a", "../c"}, nullptr, "c", ""},
        {{"x"}, "a", "", "cannot enter the directory 'x': No such file or directory"},
        {{"file"}, nullptr, "", "cannot enter the directory 'file': Not a directory"},
        {{""}, nullptr, "", "cannot enter the directory '': No such file or directory"},
        {{}, "x\x1b[2J", "", "cannot enter the directory 'x\\x1b[2J' (ZAPAMIX_DIR): No such file or directory"},
    };
    for (const Case& c : cases) {
        fs::current_path(dir.path());
        std::string error;
        const bool entered = enterStartDirectory(c.directories, c.variable, error);
        const std::string shown = joined(c.directories) + " ZAPAMIX_DIR=" + (c.variable ? c.variable : "(unset)");
        EXPECT_EQ(entered, c.error.empty()) << shown;
        EXPECT_EQ(error, c.error) << shown;
        if (entered) {
            EXPECT_EQ(fs::current_path(), fs::weakly_canonical(dir.path() / c.entered)) << shown;
        }
    }
}

}  // namespace
}  // namespace zapamix
