#include "help/patch_system_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "help/help_screens.h"
#include "program/program_end.h"
#include "support/another_user.h"
#include "support/failing_saves.h"
#include "support/key_script.h"
#include "support/scripted_backend.h"
#include "support/temp_directory.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

namespace fs = std::filesystem;
using testing::boxColours;
using testing::boxText;
using testing::exitCodeOf;
using testing::fileBytes;
using testing::kScriptExhausted;
using testing::play;
using testing::screenDump;
using testing::textAt;
using testing::writeFileBytes;

// Compared byte for byte, so the CR LF ends and the three empty ones in front count too. They
// close the last line of a file that has no line end before the rem line starts.
const std::string kAutoexecBlock =
    "\r\n\r\n\r\n"
    "rem *** Dopisane przez Zapamix ***\r\n"
    "mode con codepage prepare=((852) C:\\WINDOWS\\COMMAND\\ega.cpi)\r\n"
    "mode con codepage select=852\r\n"
    "keyb pl,,C:\\WINDOWS\\COMMAND\\keybrd4.sys\r\n";
const std::string kConfigBlock =
    "\r\n\r\n\r\n"
    "rem *** Dopisane przez Zapamix ***\r\n"
    "Country=048,852,C:\\WINDOWS\\COMMAND\\country.sys\r\n";

// Columns 19 to 63 of rows 8 to 15. The box takes 43 columns; the last two columns and the bottom
// row show page 3's letters beside and below it, so an edit of that page changes this string too.
const std::string kErrorBox =
    "╔═════════════════ Error ═════════════════╗te\n"
    "║                                         ║or\n"
    "║                                         ║st\n"
    "║   Nie odnaleziono plików systemowych.   ║e \n"
    "║                                         ║ut\n"
    "║                                         ║  \n"
    "╚═════════════════════════════════════════╝ie\n"
    "                                             \n";

const std::string kConfirmBox =
    "╔═════════════════════ Uwaga! ═════════════════════╗in\n"
    "║                                                  ║an\n"
    "║                                                  ║, \n"
    "║   Czy napewno chcesz edytować pliki systemowe?   ║ta\n"
    "║                                                  ║. \n"
    "║           Edytuj                Anuluj           ║  \n"
    "║                                                  ║  \n"
    "╚══════════════════════════════════════════════════╝  \n"
    "óć   uwagę,  że  jeśli  Windows'a  masz  zainstalowane\n";

// The test directory stands for drive C:, its dictionary
// directory below it is the current one.
struct PatchSystemFilesTest : ::testing::Test {
    testing::TempDirectory root;
    testing::ScriptedBackend keys;
    Console con{keys};
    // Filled by enterOnPage3, so onPage3Again and the shadow checks mean something only after that
    // call.
    CellGrid page3{};

    PatchSystemFilesTest() {
        fs::create_directory("slowniki");
        fs::current_path("slowniki");
    }

    // Opens the viewer on page 3, keeps the page as drawn, presses Enter and
    // then the given keys; the viewer stays open when they run out.
    int enterOnPage3(std::string_view after = "") {
        // A viewer of its own whose script ends on page 3: running out of keys ends the run and
        // leaves the page in viewer.cells, untouched by Enter.
        testing::ScriptedBackend toPage3;
        play(toPage3, "{pgdn}{pgdn}");
        Console viewer{toPage3};
        exitCodeOf([&] { showBugs(viewer); });
        page3 = viewer.cells;

        play(keys, "{pgdn}{pgdn}{enter}");
        play(keys, after);
        return exitCodeOf([&] { showBugs(con, ".."); });
    }

    // Row 25 is left out because the status line changes. The cells are stored row by row, 80 to a
    // row, so column 1 of row 2 has index 80.
    bool onPage3Again() const {
        for (int y = 1; y <= 24; ++y)
            for (int x = 1; x <= 80; ++x)
                if (!(cellAt(con, x, y) == page3[static_cast<std::size_t>((y - 1) * 80 + x - 1)])) return false;
        return true;
    }
    // The failure hint is 28 characters long. The success hint has 20 and is compared with eight
    // blanks behind it, which shows that nothing of a longer hint is left.
    std::string hint() const { return textAt(con, 2, 25, 28); }
};

// Every cell of the shadow that the box leaves visible shows page 3's
// character there, dark grey on black.
void expectSeeThroughShadow(const Console& con, const CellGrid& page3, int x1, int y1, int x2, int y2) {
    // The shadow lies two columns to the right and one row down. For the box from 19,8 to 61,14
    // the loops cover columns 21 to 63 of rows 9 to 15 and check 55 cells: two beside the box in
    // each of six rows, and 43 below it.
    for (int y = y1 + 1; y <= y2 + 1; ++y) {
        for (int x = x1 + 2; x <= x2 + 2; ++x) {
            if (y <= y2 && x <= x2) continue;
            const Cell& cell = cellAt(con, x, y);
            EXPECT_EQ(cell.glyph, page3[static_cast<std::size_t>((y - 1) * 80 + x - 1)].glyph) << x << "," << y;
            EXPECT_EQ(cell.foreground(), 8) << x << "," << y;
            EXPECT_EQ(cell.background(), 0) << x << "," << y;
            EXPECT_FALSE(cell.blinking()) << x << "," << y;
        }
    }
}

TEST_F(PatchSystemFilesTest, MissingFilesShowTheErrorBoxOverPage3) {
    EXPECT_EQ(enterOnPage3(), kScriptExhausted);
    EXPECT_EQ(boxText(con, 19, 8, 63, 15), kErrorBox) << screenDump(con);
    EXPECT_EQ(boxColours(con, 23, 11, 57, 11), std::string(35, 'F') + "\n");
    EXPECT_EQ(boxColours(con, 19, 11, 61, 11, true), std::string(43, '4') + "\n");
    expectSeeThroughShadow(con, page3, 19, 8, 61, 14);
    EXPECT_EQ(hint(), "Błąd. Zapis nie powiódł się.");
}

TEST_F(PatchSystemFilesTest, OnlyEscClosesTheErrorBoxAndTheViewerStaysOnPage3) {
    // The box has to swallow the first three keys. If one of them closed it, the keys after that
    // one would go to the viewer.
    EXPECT_EQ(enterOnPage3("x{enter}{left}{esc}"), kScriptExhausted);
    EXPECT_TRUE(onPage3Again()) << screenDump(con);
    EXPECT_EQ(textAt(con, 2, 25, 5), "Pg_Up");
}

TEST_F(PatchSystemFilesTest, OneFileAloneOrNamesThatAreNoFilesWriteNothing) {
    struct Case {
        const char* name;
        void (*setUp)();
    };
    const std::vector<Case> cases{
        {"only Config.sys", [] { writeFileBytes("Config.sys", "c"); }},
        {"only Autoexec.bat, on C:", [] { writeFileBytes("../Autoexec.bat", "a"); }},
        {"Config.sys a directory",
         [] {
             fs::create_directory("Config.sys");
             writeFileBytes("Autoexec.bat", "a");
         }},
        {"Config.sys a FIFO",
         [] {
             // Opening a FIFO can block until another process opens the other end, so a name that
             // merely exists must not pass for a file.
             mkfifo("CONFIG.SYS", 0644);
             writeFileBytes("Autoexec.bat", "a");
         }},
        {"Config.sys a dangling link",
         [] {
             fs::create_symlink("nowhere", "config.sys");
             writeFileBytes("Autoexec.bat", "a");
         }},
    };
    for (const Case& c : cases) {
        // A new directory for each case keeps a file of one case from completing the pair in the
        // next.
        testing::TempDirectory caseRoot;
        fs::create_directory("slowniki");
        fs::current_path("slowniki");
        c.setUp();
        testing::ScriptedBackend caseKeys;
        play(caseKeys, "{pgdn}{pgdn}{enter}");
        Console screen{caseKeys};
        EXPECT_EQ(exitCodeOf([&] { showBugs(screen, ".."); }), kScriptExhausted) << c.name;
        EXPECT_EQ(textAt(screen, 23, 11, 35), "Nie odnaleziono plików systemowych.") << c.name;
        for (const char* file : {"Config.sys", "Autoexec.bat", "../Autoexec.bat"})
            if (fs::is_regular_file(file)) {
                EXPECT_EQ(fileBytes(file).size(), 1u) << c.name << " " << file;
            }
    }
}

TEST_F(PatchSystemFilesTest, BothFilesAskFirst) {
    writeFileBytes("Config.sys", "");
    writeFileBytes("Autoexec.bat", "");
    EXPECT_EQ(enterOnPage3(), kScriptExhausted);
    EXPECT_EQ(boxText(con, 15, 8, 68, 16), kConfirmBox) << screenDump(con);
    EXPECT_EQ(boxColours(con, 18, 11, 62, 11), std::string(45, '7') + "\n");
    // " Anuluj " selected on blue, " Edytuj " on red, both white.
    EXPECT_EQ(boxColours(con, 25, 13, 56, 13, true), "4" + std::string(8, '4') + std::string(14, '4') +
                                                         std::string(8, '1') + "4\n");
    EXPECT_EQ(boxColours(con, 26, 13, 33, 13) + boxColours(con, 48, 13, 55, 13), "FFFFFFFF\nFFFFFFFF\n");
    expectSeeThroughShadow(con, page3, 15, 8, 66, 15);
    EXPECT_EQ(textAt(con, 2, 25, 10), "<-, ->: Wy");
}

TEST_F(PatchSystemFilesTest, CancellingWritesNothing) {
    // Enter cancels because Anuluj is selected when the box opens. The last script moves to Edytuj
    // and types a letter first, so Esc has to cancel from there as well.
    for (const char* keysToCancel : {"{esc}", "{enter}", "{left}x{esc}"}) {
        testing::TempDirectory caseRoot;
        fs::create_directory("slowniki");
        fs::current_path("slowniki");
        writeFileBytes("Config.sys", "c\r\n");
        writeFileBytes("../AUTOEXEC.BAT", "a\r\n");
        testing::ScriptedBackend caseKeys;
        play(caseKeys, std::string("{pgdn}{pgdn}{enter}") + keysToCancel);
        Console screen{caseKeys};
        EXPECT_EQ(exitCodeOf([&] { showBugs(screen, ".."); }), kScriptExhausted);
        EXPECT_EQ(textAt(screen, 2, 25, 19), "Nie dokonano zmian.");
        EXPECT_EQ(textAt(screen, 12, 6, 10), "Na 99% wpi") << screenDump(screen);
        EXPECT_EQ(fileBytes("Config.sys"), "c\r\n");
        EXPECT_EQ(fileBytes("../AUTOEXEC.BAT"), "a\r\n");
    }
}

TEST_F(PatchSystemFilesTest, EditAppendsBothBlocksAndTheViewerStaysOnPage3) {
    writeFileBytes("../CONFIG.SYS", "FILES=30\r\n");
    writeFileBytes("../autoexec.bat", "@echo off\r\n");
    EXPECT_EQ(enterOnPage3("{left}{enter}"), kScriptExhausted);
    EXPECT_EQ(fileBytes("../CONFIG.SYS"), "FILES=30\r\n" + kConfigBlock);
    EXPECT_EQ(fileBytes("../autoexec.bat"), "@echo off\r\n" + kAutoexecBlock);
    EXPECT_EQ(hint(), "OK. Zmiany zapisane.        ");
    // Page 3 as before, but for the status line.
    EXPECT_TRUE(onPage3Again()) << screenDump(con);
}

// Every confirmed run appends again; Enter on page 3 works a second time in a row.
TEST_F(PatchSystemFilesTest, ConfirmingTwiceAppendsTwice) {
    writeFileBytes("config.sys", "");
    writeFileBytes("autoexec.bat", "x");
    // enterOnPage3 has already pressed the first Enter. The third key here opens the box again,
    // and Left is needed once more because the new box starts on Anuluj.
    EXPECT_EQ(enterOnPage3("{left}{enter}{enter}{left}{enter}"), kScriptExhausted);
    EXPECT_EQ(fileBytes("config.sys"), kConfigBlock + kConfigBlock);
    EXPECT_EQ(fileBytes("autoexec.bat"), "x" + kAutoexecBlock + kAutoexecBlock);
    EXPECT_EQ(hint(), "OK. Zmiany zapisane.        ");
}

TEST_F(PatchSystemFilesTest, TheDictionaryDirectoryComesBeforeDriveC) {
    writeFileBytes("Config.sys", "here");
    writeFileBytes("../Config.sys", "on c");
    writeFileBytes("../Autoexec.bat", "on c");
    // A directory of the right name doesn't end the search, so Autoexec.bat is taken from drive C:
    // while Config.sys comes from here. Each file is looked for by itself.
    fs::create_directory("Autoexec.bat");
    EXPECT_EQ(enterOnPage3("{left}{enter}"), kScriptExhausted);
    EXPECT_EQ(fileBytes("Config.sys"), "here" + kConfigBlock);
    EXPECT_EQ(fileBytes("../Config.sys"), "on c");
    EXPECT_EQ(fileBytes("../Autoexec.bat"), "on c" + kAutoexecBlock);
}

TEST_F(PatchSystemFilesTest, TheBlockReplacesAnEndOfFileMarkAmongTheLast128Bytes) {
    // The b's are a string of their own because b is a hex digit and would be read as part of the
    // escape. The mark has index 1 in 130 bytes, which makes it 129th from the end; one b less
    // makes it 128th.
    const std::string far = "a\x1A" + std::string(128, 'b');   // 129th byte from the end
    const std::string near = "a\x1A" + std::string(127, 'b');  // 128th byte from the end
    struct Case {
        const char* name;
        std::string before;
        std::string kept;
    };
    // DOS takes byte 1A as the end of a text file, so a block behind it could go unread. In the
    // last case the final 128 of 301 bytes begin at offset 173; the mark is at 127 within them,
    // and the cut has to fall at 300.
    const std::vector<Case> cases{
        {"empty", "", ""},
        {"no line end", "echo", "echo"},
        {"mark at the end", "echo\r\n\x1A", "echo\r\n"},
        {"the first of two marks", "echo\x1A\r\nx\x1A", "echo"},
        {"mark just too far", far, far},
        {"mark just near enough", near, "a"},
        {"mark near a long file's end", std::string(300, 'z') + "\x1A", std::string(300, 'z')},
    };
    for (const Case& c : cases) {
        testing::TempDirectory caseRoot;
        fs::create_directory("slowniki");
        fs::current_path("slowniki");
        writeFileBytes("Config.sys", c.before);
        writeFileBytes("Autoexec.bat", c.before);
        testing::ScriptedBackend caseKeys;
        play(caseKeys, "{pgdn}{pgdn}{enter}{left}{enter}");
        Console screen{caseKeys};
        EXPECT_EQ(exitCodeOf([&] { showBugs(screen, ".."); }), kScriptExhausted) << c.name;
        EXPECT_EQ(fileBytes("Config.sys"), c.kept + kConfigBlock) << c.name;
        EXPECT_EQ(fileBytes("Autoexec.bat"), c.kept + kAutoexecBlock) << c.name;
    }
}

// A file size limit cuts Config.sys's write short, as a full disk would:
// Autoexec.bat keeps its whole block, Config.sys is as it was, mark and all.
TEST_F(PatchSystemFilesTest, AFailedWriteEndsTheProgramAndLeavesNoHalfBlock) {
    // With the 90 bytes of its block in place of the mark, Config.sys would grow to 390, over the
    // limit of 350, so its write stops partway. Autoexec.bat's block has 175 bytes and fits.
    const std::string config = std::string(300, 'c') + "\x1A";
    writeFileBytes("Config.sys", config);
    writeFileBytes("Autoexec.bat", "");

    int code = 0;
    {
        testing::FileSizeLimit fullDisk(350);
        code = enterOnPage3("{left}{enter}");
    }

    EXPECT_EQ(code, dosError::diskWriteError);
    EXPECT_EQ(fileBytes("Autoexec.bat"), kAutoexecBlock);
    EXPECT_EQ(fileBytes("Config.sys"), config);
}

TEST_F(PatchSystemFilesTest, AFileThatCannotBeOpenedEndsTheProgramBeforeTheOtherIsTouched) {
    writeFileBytes("Config.sys", "c");
    writeFileBytes("Autoexec.bat", "a");
    chmod("Autoexec.bat", 0444);
    // Other users need read and search permission on both directories to find the files at all.
    chmod(".", 0755);
    chmod("..", 0755);
    // Root may write whatever the permission bits say, so the viewer has to run as another user
    // for the 0444 to count.
    const int code = testing::runtimeErrorAsAnotherUser([&] {
        play(keys, "{pgdn}{pgdn}{enter}{left}{enter}");
        showBugs(con, "..");
    });
    EXPECT_EQ(code, dosError::accessDenied);
    EXPECT_EQ(fileBytes("Config.sys"), "c");
    EXPECT_EQ(fileBytes("Autoexec.bat"), "a");
}

}  // namespace
}  // namespace zapamix
