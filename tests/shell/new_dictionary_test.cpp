#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "dictionary/host_files.h"
#include "shell/globals.h"
#include "shell/main_loop.h"
#include "support/key_script.h"
#include "support/scripted_backend.h"
#include "support/temp_directory.h"
#include "support/utf8_text.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

namespace fs = std::filesystem;
using testing::boxColours;
using testing::boxText;
using testing::directoryEntries;
using testing::fileBytes;
using testing::padded;
using testing::play;
using testing::repeated;
using testing::textAt;

// The description stary, then one entry: the word house, the meaning dom and two empty meanings.
constexpr std::string_view kOldDictionary = "stary\r\nhouse\r\ndom\r\n\r\n\r\n";
// Row 1 of the screen: 80 columns and the line end that boxText puts after a row.
const std::string kMainBar = " F1: Słowniki     F2: Nauka     F3: Pomoc                          Esc: Wyjście \n";

struct NewDictionaryTest : ::testing::Test {
    // dir comes first, so the test is in its own directory before the rest is set up. con is built
    // from keys, so keys has to be declared before it.
    testing::TempDirectory dir;
    testing::ScriptedBackend keys;
    Console con{keys};

    NewDictionaryTest() {
        resetShellGlobals();
        // The directory is there before start-up, so mainLoop only has to enter it.
        fs::create_directory("slowniki");
    }
    // Takes back an armed search fault, which would otherwise reach into the next test.
    ~NewDictionaryTest() override { failDirectorySearch(0, 0); }
    // exitCodeOf catches the end of the program, be it an exit or a script that ran dry, so the
    // test goes on and can look at con.
    void run() { testing::exitCodeOf([&] { mainLoop(con); }); }
    std::vector<std::string> files() const { return directoryEntries(dir.path() / "slowniki"); }
    std::string hint() const { return textAt(con, 2, 25, 20); }
};

// The name window with its shadow, name in its field.
std::string nameWindow(std::string_view name) {
    // The part before the name takes 13 columns, 26 to 38 on the screen, so the name starts at
    // column 39. With 14 padded columns and the right frame the row is 28 wide, and the shadow
    // brings it to the 30 columns from 26 to 55.
    return "╔══════ Nowy słownik ══════╗▒▒\n"
           "║                          ║▒▒\n"
           "║     Nazwa: " + padded(name, 14) + "║▒▒\n"
           "║            ˙˙˙˙˙˙˙˙      ║▒▒\n"
           "╚══════════════════════════╝▒▒\n"
           "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n";
}
// Its frame brown, the label and field black, the dots dark grey.
const std::string kNameWindowColours =
    "666666666666666666666666666611\n"
    "688888888888888888888888888688\n"
    "688888000000800000000088888688\n"
    "688888888888888888888888888688\n"
    "666666666666666666666666666688\n"
    "118888888888888888888888888888\n";
// The shadow lies one row down and two columns to the right. The last two cells of the first row
// and the first two of the last row are therefore outside it and keep the 7 of the desktop.
const std::string kNameWindowBackgrounds =
    "777777777777777777777777777777\n"
    "777777777777777777777777777700\n"
    "777777777777777777777777777700\n"
    "777777777777777777777777777700\n"
    "777777777777777777777777777700\n"
    "770000000000000000000000000000\n";

// One run of the dialog: typed1, then, typed2 and last are joined in this order behind {^N}. A
// field that the dialog does not reach stays empty.
struct Case {
    const char* what;
    bool oldFile;        // "ABC.dik" exists with one entry beforehand
    std::string typed1;  // into the name field
    std::string then;    // keys after the name
    std::string typed2;  // into the description field, if it opens
    std::string last;
    // The exact names expected in slowniki, so a stray file fails the case too.
    std::vector<std::string> files;
    std::string content;  // of the one file, when there is one
    std::string hint;
};

TEST_F(NewDictionaryTest, EveryOutcomeAndItsHint) {
    // Both hints are 20 columns long, the width read from row 25; the shorter one is filled up
    // with blanks.
    const std::string created = "Plik utworzony.     ";
    const std::string cancelled = "Procedura anulowana.";
    const std::string old(kOldDictionary);
    // The question opens on Anuluj, so {enter}{enter} keeps the old file, while
    // {enter}{left}{enter} goes over to Zastąp. Even then the old bytes stay until the description
    // is confirmed: Esc there leaves them as they were. A replaced file keeps its spelling ABC.dik
    // although abc was typed. In the last case the bytes are code page 852, where ż is the single
    // byte BE.
    const std::vector<Case> cases = {
        {"Enter on an empty name", false, "", "{enter}", "", "", {}, "", cancelled},
        {"Esc in the name field", false, "abc", "{esc}", "", "", {}, "", cancelled},
        {"created", false, "abc", "{enter}", "Opis", "{enter}", {"abc.dik"}, "Opis\r\n", created},
        {"empty description", false, "abc", "{enter}", "", "{enter}", {"abc.dik"}, "\r\n", created},
        {"Esc in the description", false, "abc", "{enter}", "x", "{esc}", {}, "", cancelled},
        {"replaced, other case", true, "abc", "{enter}{left}{enter}", "nowy", "{enter}", {"ABC.dik"}, "nowy\r\n",
         created},
        {"existing, Anuluj", true, "abc", "{enter}{enter}", "", "", {"ABC.dik"}, old, cancelled},
        {"existing, Esc", true, "abc", "{enter}{left}{esc}", "", "", {"ABC.dik"}, old, cancelled},
        {"replace, then Esc in the description", true, "abc", "{enter}{left}{enter}", "nowy", "{esc}", {"ABC.dik"},
         old, cancelled},
        {"Polish letters", false, "żółw", "{enter}", "Zażółć gęślą", "{enter}", {"żółw.dik"},
         "Za\xBE\xA2\x88\x86 g\xA9\x98l\xA5\r\n", created},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets a directory of its own, so no file of an earlier case can bring up the
        // question.
        testing::TempDirectory fresh;
        fs::create_directory("slowniki");
        if (c.oldFile) testing::writeFileBytes("slowniki/ABC.dik", old);
        testing::ScriptedBackend script;
        Console screen{script};
        // currentDictionary still holds the name typed in the case before.
        resetShellGlobals();
        // The case "created" gives {^N}abc{enter}Opis{enter}.
        play(script, "{^N}" + c.typed1 + c.then + c.typed2 + c.last);
        testing::exitCodeOf([&] { mainLoop(screen); });
        // Keys left over would mean that the program ended before the dialog had taken them.
        EXPECT_EQ(script.keysLeft(), 0u);

        const std::vector<std::string> names = directoryEntries(fresh.path() / "slowniki");
        EXPECT_EQ(names, c.files);
        // The cases that leave no file have no bytes to compare.
        if (names.size() == 1) {
            EXPECT_EQ(fileBytes(fresh.path() / "slowniki" / names[0]), c.content);
        }
        EXPECT_EQ(textAt(screen, 2, 25, 20), c.hint);
        // The typed name stays in currentDictionary, in code page 852 and without .dik, even when
        // the dialog was cancelled.
        EXPECT_EQ(currentDictionary, utf8ToCp852(c.typed1));
        // Every path ends on the plain main screen.
        EXPECT_EQ(boxText(screen, 1, 1, 80, 24), kMainBar + repeated(repeated("▒", 80) + "\n", 23));
        EXPECT_EQ(boxColours(screen, 1, 1, 80, 24), repeated(repeated("1", 80) + "\n", 24));
        // With true as its last argument boxColours gives the backgrounds: 6 for the bar, 7 for
        // the desktop. Row 25 is left out because its hint differs from case to case.
        EXPECT_EQ(boxColours(screen, 1, 1, 80, 24, true),
                  repeated("6", 80) + "\n" + repeated(repeated("7", 80) + "\n", 23));
    }
}

TEST_F(NewDictionaryTest, TheNameWindow) {
    // No key closes the window, so it is still open when the script runs out.
    play(keys, "{^N}ab");
    run();
    EXPECT_EQ(boxText(con, 26, 8, 55, 13), nameWindow("ab"));
    EXPECT_EQ(boxColours(con, 26, 8, 55, 13), kNameWindowColours);
    EXPECT_EQ(boxColours(con, 26, 8, 55, 13, true), kNameWindowBackgrounds);
    EXPECT_EQ(textAt(con, 2, 25, 58), "Podaj nazwę słownika, który chcesz utwożyć. (max 8 znaków)");
    // The field starts at column 39 and two letters were typed: 39 + 2 = 41. Row 10 is the third
    // row of the window, whose frame starts at row 8.
    EXPECT_EQ(keys.lastCursorX(), 41);
    EXPECT_EQ(keys.lastCursorY(), 10);
}

TEST_F(NewDictionaryTest, AForbiddenCharacterIsRefusedWithHintSevenAndTheDialogStays) {
    play(keys, "{^N}a.");
    run();
    EXPECT_EQ(textAt(con, 2, 25, 65), "W nazwie pliku nie moga pojawiać się takie znaki jak: \\/:;*?<>|.,");
    // The a typed before the dot is still in the field, so the refusal drops one key and not the
    // name.
    EXPECT_EQ(boxText(con, 26, 8, 55, 13), nameWindow("a"));
    EXPECT_EQ(boxColours(con, 26, 8, 55, 13), kNameWindowColours);
    EXPECT_EQ(boxColours(con, 26, 8, 55, 13, true), kNameWindowBackgrounds);
    EXPECT_TRUE(files().empty());
}

TEST_F(NewDictionaryTest, TheReplaceQuestion) {
    testing::writeFileBytes("slowniki/abc.dik", std::string(kOldDictionary));
    play(keys, "{^N}abc{enter}");
    run();
    EXPECT_EQ(boxText(con, 20, 8, 62, 16),
              "╔════════════════ Uwaga! ═══════════════╗▒▒\n"
              "║                                       ║▒▒\n"
              "║  Plik o podanej nazwie już istnieje.  ║▒▒\n"
              "║        Czy chcesz go zastapić?        ║▒▒\n"
              "║                                       ║▒▒\n"
              "║        Zastąp          Anuluj         ║▒▒\n"
              "║                                       ║▒▒\n"
              "╚═══════════════════════════════════════╝▒▒\n"
              "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n");
    EXPECT_EQ(boxColours(con, 20, 8, 62, 16),
              "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF11\n"
              "F888888888888888888888888888888888888888F88\n"
              "F887777777777777777777777777777777777788F88\n"
              "F888888887777777777777777777777788888888F88\n"
              "F888888888888888888888888888888888888888F88\n"
              "F8888888FFFFFFFF88888888FFFFFFFF88888888F88\n"
              "F888888888888888888888888888888888888888F88\n"
              "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF88\n"
              "1188888888888888888888888888888888888888888\n");
    EXPECT_EQ(boxColours(con, 20, 8, 62, 16, true), testing::redQuestionBackgrounds(44));
}

// A directory search that fails is no answer to "does it exist": the first
// ends the program and leaves the old file; after the question, the replace
// writes the file the question was about without searching again.
TEST_F(NewDictionaryTest, AFailedDirectorySearchNeverOverwritesOrWritesBeside) {
    const std::string old(kOldDictionary);
    testing::writeFileBytes("slowniki/ABC.DIK", old);
    // The first search is the one that looks for an existing file, as the end text below shows.
    failDirectorySearch(1, EMFILE);
    // The script goes on past the failure, so a program that took it for a missing file would
    // write nowy into an abc.dik beside the old one.
    play(keys, "{^N}abc{enter}nowy{enter}");
    std::string endText;
    EXPECT_EQ(testing::exitCodeOf([&] { mainLoop(con); }, &endText), 4);
    EXPECT_EQ(endText, "Runtime error 4 at dictionaryExists.\r\n");
    EXPECT_EQ(files(), std::vector<std::string>{"ABC.DIK"});
    EXPECT_EQ(fileBytes(dir.path() / "slowniki" / "ABC.DIK"), old);

    // Start-up went into slowniki; the second run has to begin in the directory that holds it.
    fs::current_path(dir.path());
    testing::ScriptedBackend script;
    Console screen{script};
    resetShellGlobals();
    // Now the first search finds ABC.DIK and a second one would fail. Since the replacement does
    // without it, the fault is still armed after the run and is taken back before the directory is
    // read.
    failDirectorySearch(2, EMFILE);
    play(script, "{^N}abc{enter}{left}{enter}nowy{enter}");
    testing::exitCodeOf([&] { mainLoop(screen); });
    failDirectorySearch(0, 0);
    EXPECT_EQ(script.keysLeft(), 0u);
    // The new bytes sit under the old spelling, and no abc.dik appears next to them.
    EXPECT_EQ(files(), std::vector<std::string>{"ABC.DIK"});
    EXPECT_EQ(fileBytes(dir.path() / "slowniki" / "ABC.DIK"), "nowy\r\n");
    EXPECT_EQ(textAt(screen, 2, 25, 15), "Plik utworzony.");
}

TEST_F(NewDictionaryTest, TheNextUseStartsWithTheLastNameAndDescription) {
    play(keys, "{^N}abc{enter}Opis{enter}{^N}");
    run();
    // Four columns are read, so the blank after abc shows that nothing follows the name.
    EXPECT_EQ(textAt(con, 39, 10, 4), "abc ");

    // In a directory without abc.dik the first name is new again, and the script meets no
    // question.
    testing::TempDirectory fresh;
    fs::create_directory("slowniki");
    testing::ScriptedBackend script;
    Console screen{script};
    resetShellGlobals();
    // {del}x changes the remembered name, so the second use does not run into the abc.dik made by
    // the first and goes straight on to the description.
    play(script, "{^N}abc{enter}Opis{enter}{^N}{del}x{enter}");
    testing::exitCodeOf([&] { mainLoop(screen); });
    // Opis in the frame is the title, Opis in the field the remembered description. The field
    // starts at column 20 and its 40 dots reach column 59, one for each character allowed.
    EXPECT_EQ(boxText(screen, 10, 8, 72, 13),
              "╔═══════════════════════════ Opis ══════════════════════════╗▒▒\n"
              "║                                                           ║▒▒\n"
              "║         Opis                                              ║▒▒\n"
              "║         ˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙˙          ║▒▒\n"
              "╚═══════════════════════════════════════════════════════════╝▒▒\n"
              "▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒▒\n");
    EXPECT_EQ(boxColours(screen, 10, 8, 72, 13),
              "666666666666666666666666666666666666666666666666666666666666611\n"
              "688888888888888888888888888888888888888888888888888888888888688\n"
              "688888888800000000000000000000000000000000000000000888888888688\n"
              "688888888888888888888888888888888888888888888888888888888888688\n"
              "666666666666666666666666666666666666666666666666666666666666688\n"
              "118888888888888888888888888888888888888888888888888888888888888\n");
    EXPECT_EQ(boxColours(screen, 10, 8, 72, 13, true),
              "777777777777777777777777777777777777777777777777777777777777777\n"
              "777777777777777777777777777777777777777777777777777777777777700\n"
              "777777777777777777777777777777777777777777777777777777777777700\n"
              "777777777777777777777777777777777777777777777777777777777777700\n"
              "777777777777777777777777777777777777777777777777777777777777700\n"
              "770000000000000000000000000000000000000000000000000000000000000\n");
    EXPECT_EQ(textAt(screen, 2, 25, 47), "Opisz tematykę nowego słownika. (max 40 znaków)");
}

}  // namespace
}  // namespace zapamix
