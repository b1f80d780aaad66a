#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "console/keys.h"
#include "dictionary/host_files.h"
#include "shell/globals.h"
#include "shell/main_loop.h"
#include "support/scripted_backend.h"
#include "support/temp_directory.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

namespace fs = std::filesystem;
using testing::bgAt;
using testing::fgAt;
using testing::fileBytes;
using testing::textAt;

constexpr std::string_view kOldDictionary = "stary\r\nhouse\r\ndom\r\n\r\n\r\n";

struct NewDictionaryTest : ::testing::Test {
    testing::TempDirectory dir;
    testing::ScriptedBackend keys;
    Console con{keys};

    NewDictionaryTest() {
        resetShellGlobals();
        fs::create_directory("slowniki");
    }
    ~NewDictionaryTest() override { failDirectorySearch(0, 0); }
    void run() { testing::exitCodeOf([&] { mainLoop(con); }); }
    std::vector<std::string> files() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir.path() / "slowniki")) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string hint() const { return textAt(con, 2, 25, 20); }
};

struct Step {
    bool isExtended;
    std::uint8_t code;
};
Step k(std::uint8_t code) { return {false, code}; }
Step ext(std::uint8_t code) { return {true, code}; }

struct Case {
    const char* what;
    bool oldFile;             // "ABC.dik" exists with one entry beforehand
    std::string_view typed1;  // into the name field
    std::vector<Step> then;   // keys after the name
    std::string_view typed2;  // into the description field, if it opens
    std::vector<Step> last;
    std::vector<std::string> files;
    std::string content;  // of the one file, when there is one
    std::string hint;
};

TEST_F(NewDictionaryTest, EveryOutcomeAndItsHint) {
    const std::string created = "Plik utworzony.     ";
    const std::string cancelled = "Procedura anulowana.";
    const std::string old(kOldDictionary);
    const std::vector<Case> cases = {
        {"Enter on an empty name", false, "", {k(key::enter)}, "", {}, {}, "", cancelled},
        {"Esc in the name field", false, "abc", {k(key::esc)}, "", {}, {}, "", cancelled},
        {"created", false, "abc", {k(key::enter)}, "Opis", {k(key::enter)}, {"abc.dik"}, "Opis\r\n", created},
        {"empty description", false, "abc", {k(key::enter)}, "", {k(key::enter)}, {"abc.dik"}, "\r\n", created},
        {"Esc in the description", false, "abc", {k(key::enter)}, "x", {k(key::esc)}, {}, "", cancelled},
        {"replaced, other case", true, "abc", {k(key::enter), ext(scan::left), k(key::enter)}, "nowy",
         {k(key::enter)}, {"ABC.dik"}, "nowy\r\n", created},
        {"existing, Anuluj", true, "abc", {k(key::enter), k(key::enter)}, "", {}, {"ABC.dik"}, old, cancelled},
        {"existing, Esc", true, "abc", {k(key::enter), ext(scan::left), k(key::esc)}, "", {}, {"ABC.dik"}, old,
         cancelled},
        {"replace, then Esc in the description", true, "abc", {k(key::enter), ext(scan::left), k(key::enter)},
         "nowy", {k(key::esc)}, {"ABC.dik"}, old, cancelled},
        {"Polish letters", false, "żółw"_cp, {k(key::enter)},
         "Zażółć gęślą"_cp, {k(key::enter)}, {"żółw.dik"}, "Za\xBE\xA2\x88\x86 g\xA9\x98l\xA5\r\n", created},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        testing::TempDirectory fresh;
        fs::create_directory("slowniki");
        if (c.oldFile) testing::writeFileBytes("slowniki/ABC.dik", old);
        testing::ScriptedBackend script;
        Console screen{script};
        resetShellGlobals();
        script.press(key::ctrlN).type(c.typed1);
        for (auto s : c.then) s.isExtended ? script.extended(s.code) : script.press(s.code);
        script.type(c.typed2);
        for (auto s : c.last) s.isExtended ? script.extended(s.code) : script.press(s.code);
        testing::exitCodeOf([&] { mainLoop(screen); });
        EXPECT_EQ(script.keysLeft(), 0u);

        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(fresh.path() / "slowniki")) names.push_back(e.path().filename());
        EXPECT_EQ(names, c.files);
        if (names.size() == 1) {
            EXPECT_EQ(fileBytes(fresh.path() / "slowniki" / names[0]), c.content);
        }
        EXPECT_EQ(textAt(screen, 2, 25, 20), c.hint);
        EXPECT_EQ(currentDictionary, c.typed1);
        // Every path ends on the plain main screen.
        EXPECT_EQ(textAt(screen, 30, 10, 1), "▒");
        EXPECT_EQ(textAt(screen, 56, 16, 1), "▒");
        EXPECT_EQ(bgAt(screen, 68, 1), 6);
    }
}

TEST_F(NewDictionaryTest, TheNameWindow) {
    keys.press(key::ctrlN).type("ab");
    run();
    EXPECT_EQ(textAt(con, 26, 8, 7), "╔══════");
    EXPECT_EQ(textAt(con, 33, 8, 14), " Nowy słownik ");
    EXPECT_EQ(fgAt(con, 33, 8), 6);
    EXPECT_EQ(bgAt(con, 33, 8), 7);
    EXPECT_EQ(textAt(con, 32, 10, 6), "Nazwa:");
    EXPECT_EQ(fgAt(con, 32, 10), 0);
    EXPECT_EQ(textAt(con, 39, 10, 9), "ab       ");
    EXPECT_EQ(textAt(con, 39, 11, 9), "˙˙˙˙˙˙˙˙ ");
    EXPECT_EQ(fgAt(con, 39, 11), 8);
    EXPECT_EQ(textAt(con, 54, 9, 2), "▒▒");  // shadow
    EXPECT_EQ(bgAt(con, 54, 9), 0);
    EXPECT_EQ(textAt(con, 2, 25, 58), "Podaj nazwę słownika, który chcesz utwożyć. (max 8 znaków)");
    EXPECT_EQ(keys.lastCursorX(), 41);
    EXPECT_EQ(keys.lastCursorY(), 10);
}

TEST_F(NewDictionaryTest, AForbiddenCharacterIsRefusedWithHintSevenAndTheDialogStays) {
    keys.press(key::ctrlN).type("a.");
    run();
    EXPECT_EQ(textAt(con, 2, 25, 65), "W nazwie pliku nie moga pojawiać się takie znaki jak: \\/:;*?<>|.,");
    EXPECT_EQ(textAt(con, 39, 10, 2), "a ");
    EXPECT_EQ(textAt(con, 33, 8, 14), " Nowy słownik ");
    EXPECT_TRUE(files().empty());
}

TEST_F(NewDictionaryTest, TheReplaceQuestion) {
    testing::writeFileBytes("slowniki/abc.dik", std::string(kOldDictionary));
    keys.press(key::ctrlN).type("abc").press(key::enter);
    run();
    EXPECT_EQ(textAt(con, 37, 8, 8), " Uwaga! ");
    EXPECT_EQ(fgAt(con, 37, 8), 15);
    EXPECT_EQ(bgAt(con, 37, 8), 4);
    EXPECT_EQ(textAt(con, 23, 10, 35), "Plik o podanej nazwie już istnieje.");
    EXPECT_EQ(fgAt(con, 23, 10), 7);
    EXPECT_EQ(textAt(con, 29, 11, 23), "Czy chcesz go zastapić?");
    EXPECT_EQ(textAt(con, 28, 13, 8), " Zastąp ");
    EXPECT_EQ(bgAt(con, 28, 13), 4);
    EXPECT_EQ(textAt(con, 44, 13, 8), " Anuluj ");
    EXPECT_EQ(bgAt(con, 44, 13), 1);
}

// A directory search that fails is no answer to "does it exist": the first
// ends the program and leaves the old file; after the question, the replace
// writes the file the question was about without searching again.
TEST_F(NewDictionaryTest, AFailedDirectorySearchNeverOverwritesOrWritesBeside) {
    const std::string old(kOldDictionary);
    testing::writeFileBytes("slowniki/ABC.DIK", old);
    failDirectorySearch(1, EMFILE);
    keys.press(key::ctrlN).type("abc").press(key::enter).type("nowy").press(key::enter);
    std::string endText;
    EXPECT_EQ(testing::exitCodeOf([&] { mainLoop(con); }, &endText), 4);
    EXPECT_EQ(endText, "Runtime error 4 at dictionaryExists.\r\n");
    EXPECT_EQ(files(), std::vector<std::string>{"ABC.DIK"});
    EXPECT_EQ(fileBytes(dir.path() / "slowniki" / "ABC.DIK"), old);

    fs::current_path(dir.path());
    testing::ScriptedBackend script;
    Console screen{script};
    resetShellGlobals();
    failDirectorySearch(2, EMFILE);
    script.press(key::ctrlN).type("abc").press(key::enter).extended(scan::left).press(key::enter);
    script.type("nowy").press(key::enter);
    testing::exitCodeOf([&] { mainLoop(screen); });
    failDirectorySearch(0, 0);
    EXPECT_EQ(script.keysLeft(), 0u);
    EXPECT_EQ(files(), std::vector<std::string>{"ABC.DIK"});
    EXPECT_EQ(fileBytes(dir.path() / "slowniki" / "ABC.DIK"), "nowy\r\n");
    EXPECT_EQ(textAt(screen, 2, 25, 15), "Plik utworzony.");
}

TEST_F(NewDictionaryTest, TheNextUseStartsWithTheLastNameAndDescription) {
    keys.press(key::ctrlN).type("abc").press(key::enter).type("Opis").press(key::enter);
    keys.press(key::ctrlN);
    run();
    EXPECT_EQ(textAt(con, 39, 10, 4), "abc ");

    testing::TempDirectory fresh;
    fs::create_directory("slowniki");
    testing::ScriptedBackend script;
    Console screen{script};
    resetShellGlobals();
    script.press(key::ctrlN).type("abc").press(key::enter).type("Opis").press(key::enter);
    script.press(key::ctrlN).extended(scan::del).type("x").press(key::enter);
    testing::exitCodeOf([&] { mainLoop(screen); });
    EXPECT_EQ(textAt(screen, 38, 8, 6), " Opis ");
    EXPECT_EQ(textAt(screen, 20, 10, 5), "Opis ");
    EXPECT_EQ(textAt(screen, 2, 25, 47), "Opisz tematykę nowego słownika. (max 40 znaków)");
}

}  // namespace
}  // namespace zapamix
