#include "shell/command_line.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "support/temp_directory.h"

namespace zapamix {
namespace {

namespace fs = std::filesystem;

struct Answer {
    int code = 0;
    std::string out;
    std::string err;
    CommandLine commandLine;
};

Answer commandLineOf(std::vector<const char*> args, const char* variable = nullptr) {
    // Argument 0 is the program's name, as in a real argv, but no null pointer follows the last
    // argument, so only the count bounds the array.
    args.insert(args.begin(), "zapamix");
    std::ostringstream out, err;
    Answer a;
    a.code = handleCommandLine(static_cast<int>(args.size()), args.data(), variable, out, err, a.commandLine);
    a.out = out.str();
    a.err = err.str();
    return a;
}

TEST(CommandLineTest, HelpAndVersionInLongAndShortFormPrintAndEnd) {
    for (const char* arg : {"--help", "-h"}) {
        const Answer a = commandLineOf({arg}, "/no/such/directory");
        EXPECT_EQ(a.code, 0) << arg;
        EXPECT_EQ(a.out.substr(0, a.out.find('\n')), "Usage: zapamix [-C DIR] [--colours=WHEN] [--mouse=WHEN]") << arg;
        EXPECT_EQ(a.err, "") << arg;
    }
    for (const char* arg : {"--version", "-V"}) {
        const Answer a = commandLineOf({arg});
        EXPECT_EQ(a.code, 0) << arg;
        EXPECT_EQ(a.out.substr(0, 14), "zapamix 1.1.0\n") << arg;
    }
}

TEST(CommandLineTest, TheProgramRunsInTheStartDirectoryWithTheColoursAsGiven) {
    testing::TempDirectory dir;
    fs::create_directory("here");
    Answer a = commandLineOf({"-C", "here", "--colours=16", "--mouse=off"}, "/no/such/directory");
    EXPECT_EQ(a.code, kRunProgram) << a.err;
    EXPECT_EQ(a.commandLine.colours, "16");
    EXPECT_EQ(a.commandLine.mouse, "off");
    EXPECT_EQ(fs::current_path(), dir.path() / "here");

    fs::current_path(dir.path());
    a = commandLineOf({"--mouse", "yes", "--colours", "none"}, "here");
    EXPECT_EQ(a.code, kRunProgram) << a.err;
    EXPECT_EQ(a.commandLine.colours, "none");
    // Whether the word is one is for the terminal's side to say.
    EXPECT_EQ(a.commandLine.mouse, "yes");
    EXPECT_EQ(fs::current_path(), dir.path() / "here");

    fs::current_path(dir.path());
    a = commandLineOf({});
    EXPECT_EQ(a.code, kRunProgram);
    EXPECT_EQ(a.commandLine.colours, std::nullopt);
    EXPECT_EQ(a.commandLine.mouse, std::nullopt);
    EXPECT_EQ(fs::current_path(), dir.path());
}

TEST(CommandLineTest, WrongCommandLinesEndWithTwoBeforeAnythingElse) {
    testing::TempDirectory dir;
    struct Case {
        std::vector<const char*> args;
        const char* variable;
        const char* err;
    };
    const Case cases[] = {
        {{"x\x1b[2Jy"}, nullptr, "zapamix: unknown argument 'x\\x1b[2Jy'; see zapamix --help\n"},
        {{"--help", "--version"}, nullptr, "zapamix: '--help' stands alone; see zapamix --help\n"},
        {{"-C", ".", "-V"}, nullptr, "zapamix: '-V' stands alone; see zapamix --help\n"},
        {{"--colours"}, nullptr, "zapamix: --colours needs a WHEN; see zapamix --help\n"},
        {{"--mouse"}, nullptr, "zapamix: --mouse needs a WHEN; see zapamix --help\n"},
        {{"--mouse-off"}, nullptr, "zapamix: unknown argument '--mouse-off'; see zapamix --help\n"},
        {{"-C"}, nullptr, "zapamix: -C needs a DIR; see zapamix --help\n"},
        {{"--colour=8"}, nullptr, "zapamix: unknown argument '--colour=8'; see zapamix --help\n"},
        {{"-C", "missing"}, nullptr, "zapamix: cannot enter the directory 'missing': No such file or directory\n"},
        {{}, "missing",
         "zapamix: cannot enter the directory 'missing' (ZAPAMIX_DIR): No such file or directory\n"},
    };
    for (const Case& c : cases) {
        const Answer a = commandLineOf(c.args, c.variable);
        EXPECT_EQ(a.code, 2) << c.err;
        EXPECT_EQ(a.err, c.err);
        EXPECT_EQ(a.out, "");
        EXPECT_EQ(fs::current_path(), dir.path());
    }
}

}  // namespace
}  // namespace zapamix
