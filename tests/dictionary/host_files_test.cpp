#include "dictionary/host_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>

#include "dictionary/dictionary_file.h"
#include "program/program_end.h"
#include "support/dik_bytes.h"
#include "support/temp_directory.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

using testing::dictionaryFileOf;
using testing::TempDirectory;
using testing::fileBytes;
using testing::writeFileBytes;
namespace fs = std::filesystem;

std::optional<std::string> found(std::string_view name) { return orRuntimeError(findDictionaryFile(name)); }

std::vector<DictionaryFile> listed() { return orRuntimeError(listDictionaryFiles()); }

// The file the chooser lists under name.
DictionaryFile listedFile(std::string_view name) {
    for (DictionaryFile& file : listed())
        if (file.name == name) return file;
    ADD_FAILURE() << "no dictionary " << name << " listed";
    return {};
}

struct HostFilesTest : ::testing::Test {
    TempDirectory dir;
    // The destructor body runs before dir is destroyed, so an armed search failure is off before
    // the cleanup and cannot reach the next test.
    ~HostFilesTest() override { failDirectorySearch(0, 0); }
};

std::vector<std::string> sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    return names;
}

TEST(HostNames, RefusesTheFileNameSeparators) {
    std::string refused;
    // The counter is an int because a byte would wrap from 255 to 0 and the loop would never end.
    // Counting upwards leaves the refused characters in byte order, from space (0x20) to | (0x7C),
    // as the expected string has them.
    for (int b = 0; b < 256; ++b)
        if (isRefusedFileNameChar(static_cast<std::uint8_t>(b))) refused.push_back(static_cast<char>(b));
    EXPECT_EQ(refused, " \"*,./:;<>?|");
}

TEST_F(HostFilesTest, FindsAnExistingFileInAnyCaseAndNamesANewOneAsTyped) {
    writeFileBytes("Angielsk.DIK", "");
    writeFileBytes("ąbc.dik", "");
    EXPECT_EQ(found("ANGIELSK"), "Angielsk.DIK");
    EXPECT_EQ(found("Ąbc"_cp), "ąbc.dik");
    EXPECT_EQ(found("ĄBC"_cp), "ąbc.dik");
    EXPECT_EQ(found("abc"), std::nullopt);
    EXPECT_EQ(dictionaryFileOf("angielsk").hostName, "Angielsk.DIK");
    EXPECT_EQ(dictionaryFileOf("Źdźbło"_cp).hostName, "Źdźbło.dik");
    // ß has no upper case, so SS does not match it.
    writeFileBytes("fuß.dik", "");
    EXPECT_EQ(found("FUß"_cp), "fuß.dik");
    EXPECT_EQ(found("FUSS"), std::nullopt);
}

// Of files whose names differ only in case, one stands for the name in
// every use, whatever case the name is given in; the others stay as they are.
TEST_F(HostFilesTest, OneFileStandsForNamesThatDifferOnlyInCase) {
    struct Case {
        const char* what;
        std::vector<std::string> files;
        std::string chosen;
    };
    const std::vector<Case> cases = {
        {"the name in upper case", {"abc.DIK", "Abc.Dik", "ABC.dik", "ABC.DIK"}, "ABC.dik"},
        {"else the first in byte order", {"abc.DIK", "aBC.dik", "Abc.Dik"}, "Abc.Dik"},
        {"upper case Polish letters too", {"ąbc.dik", "ĄBC.dik", "Ąbc.dik"}, "ĄBC.dik"},
        {"a single file", {"abc.dik"}, "abc.dik"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory fresh;
        for (const std::string& f : c.files) writeFileBytes(f, f + "\r\n");
        const std::string upper = cp852ToUpper(utf8ToCp852(c.chosen.substr(0, c.chosen.size() - 4)));
        for (const std::string& f : c.files) {
            const std::string name = utf8ToCp852(f.substr(0, f.size() - 4));
            EXPECT_EQ(found(name), c.chosen) << f;
            EXPECT_EQ(dictionaryFileOf(name).hostName, c.chosen) << f;
        }
        const std::vector<DictionaryFile> files = listed();
        ASSERT_EQ(files.size(), 1u);
        EXPECT_EQ(files[0].name, upper);
        EXPECT_EQ(files[0].hostName, c.chosen);
        EXPECT_EQ(readDescription(files[0]), c.chosen);

        Dictionary<WordEntry> dict;
        dict.description = "nowy";
        const std::string& last = c.files.back();
        FileIdentity written;
        EXPECT_EQ(trySaveDictionary(dictionaryFileOf(utf8ToCp852(last.substr(0, last.size() - 4))), dict, written,
                                    IfChanged::replace),
                  0);
        EXPECT_EQ(fileBytes(c.chosen), "nowy\r\n");
        deleteDictionaryFile(files[0]);
        for (const std::string& f : c.files) {
            EXPECT_EQ(fileBytes(f), f == c.chosen ? "<missing>" : f + "\r\n") << f;
        }
    }
}

TEST_F(HostFilesTest, ListsOnlyRegularFilesThatCanBeDictionaries) {
    for (const char* name : {"ANGIELSK.DIK", "niem.dik", "ąbc.dik", "Fuß.Dik", "12345678.dik", "ro.dik",
                             "abcdefghi.dik", "a b.dik", "a.b.dik", ".ukryty.dik", "\xFF\xFE.dik", "€.dik",
                             "ab\x01.dik", "☺.dik", "x.txt", "x.dikk", ".dik", "q?.dik"})
        writeFileBytes(name, "");
    chmod("ro.dik", 0444);
    fs::create_directory("katalog.dik");
    fs::create_symlink("niem.dik", "link.dik");
    fs::create_symlink("katalog.dik", "linkkat.dik");
    fs::create_symlink("nic.dik", "zerwany.dik");

    std::vector<std::string> names;
    for (const DictionaryFile& file : listed()) {
        names.push_back(file.name);
        if (file.name == "ANGIELSK") {
            EXPECT_EQ(file.hostName, "ANGIELSK.DIK");
        }
    }
    EXPECT_EQ(sorted(names),
              sorted({"ANGIELSK", "NIEM", std::string("ĄBC"_cp), std::string("FUß"_cp), "12345678", "RO", "LINK"}));
}

TEST_F(HostFilesTest, ListsNothingInAnEmptyDirectory) {
    EXPECT_TRUE(listed().empty());
}

TEST_F(HostFilesTest, DeletesExactlyTheOneMatchingFile) {
    writeFileBytes("Angielsk.DIK", "");
    writeFileBytes("angielsk.txt", "");
    writeFileBytes("ab.dik", "");
    deleteDictionaryFile(listedFile("ANGIELSK"));
    EXPECT_FALSE(fs::exists("Angielsk.DIK"));
    EXPECT_TRUE(fs::exists("angielsk.txt"));
    EXPECT_TRUE(fs::exists("ab.dik"));

    writeFileBytes("x.dik", "");
    writeFileBytes("X.DIK", "");
    deleteDictionaryFile(listedFile("X"));
    EXPECT_EQ(fs::exists("x.dik") + fs::exists("X.DIK"), 1);
}

// The file the chooser listed may have gone or changed by the time it is
// deleted.
TEST_F(HostFilesTest, FailedDeletesAreSilent) {
    deleteDictionaryFile({"BRAK", "brak.dik"});
    fs::create_directory("kat.dik");
    deleteDictionaryFile({"KAT", "kat.dik"});
    EXPECT_TRUE(fs::is_directory("kat.dik"));
    // A read-only file stays, as DOS leaves it.
    writeFileBytes("ro.dik", "x");
    chmod("ro.dik", 0444);
    deleteDictionaryFile(listedFile("RO"));
    EXPECT_EQ(fileBytes("ro.dik"), "x");
}

TEST_F(HostFilesTest, FindsAFileInADirectoryWithoutRegardToCase) {
    fs::create_directory("sub");
    writeFileBytes("CONFIG.SYS", "");
    writeFileBytes("sub/autoexec.bat", "");
    writeFileBytes("sub/Autoexec.bat", "");
    // The target is resolved from the directory holding the link, hence the leading ../ to reach
    // CONFIG.SYS.
    fs::create_symlink("../CONFIG.SYS", "sub/config.sys");
    fs::create_directory("Dir.sys");
    fs::create_symlink("nowhere", "dangling.sys");
    // A FIFO is not a regular file, and opening one to read can block until a writer comes, so it
    // must not be found.
    mkfifo("fifo.sys", 0644);
    EXPECT_EQ(findFileAnyCase(".", "Config.sys"), "CONFIG.SYS");
    EXPECT_EQ(findFileAnyCase("sub", "Autoexec.bat"), "sub/Autoexec.bat");  // the exact name wins
    EXPECT_EQ(findFileAnyCase("sub/", "Autoexec.bat"), "sub/Autoexec.bat");  // a root such as "/" takes no second slash
    EXPECT_EQ(findFileAnyCase("sub", "CONFIG.SYS"), "sub/config.sys");      // a link to a file counts
    EXPECT_EQ(findFileAnyCase(".", "dir.sys"), std::nullopt);
    EXPECT_EQ(findFileAnyCase(".", "Dangling.sys"), std::nullopt);
    EXPECT_EQ(findFileAnyCase(".", "FIFO.SYS"), std::nullopt);
    EXPECT_EQ(findFileAnyCase(".", "Config.sy"), std::nullopt);
    // A directory that does not exist gives no match rather than a runtime error.
    EXPECT_EQ(findFileAnyCase("missing", "Config.sys"), std::nullopt);
}

template <typename T>
std::optional<StorageFailure> failureOf(const StorageResult<T>& result) {
    if (result.ok()) return std::nullopt;
    return result.failure();
}

// A directory search that fails is a failure, never "no such dictionary":
// the file is not taken for missing, so nothing is written beside it.
TEST_F(HostFilesTest, AFailedDirectorySearchFailsAtItsPlace) {
    writeFileBytes("ABC.DIK", "Stary\r\n");
    struct Case {
        const char* what;
        std::function<std::optional<StorageFailure>()> run;
        std::string_view place;
    };
    const std::vector<Case> cases = {
        {"exists", [] { return failureOf(dictionaryExists("abc")); }, "dictionaryExists"},
        {"find", [] { return failureOf(findDictionaryFile("abc")); }, "findDictionaryFile"},
        {"list", [] { return failureOf(listDictionaryFiles()); }, "chooseDictionary"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        failDirectorySearch(1, EMFILE);
        const std::optional<StorageFailure> failure = c.run();
        ASSERT_TRUE(failure.has_value());
        EXPECT_EQ(failure->dosCode, dosError::tooManyOpenFiles);
        EXPECT_EQ(failure->place, c.place);
        EXPECT_EQ(fileBytes("ABC.DIK"), "Stary\r\n");
        EXPECT_EQ(testing::directoryEntries(), std::vector<std::string>{"ABC.DIK"});
    }
    // The seam counts searches: the second one fails, the first still works.
    failDirectorySearch(2, EMFILE);
    EXPECT_EQ(found("abc"), "ABC.DIK");
    EXPECT_FALSE(findDictionaryFile("abc").ok());
    EXPECT_EQ(found("abc"), "ABC.DIK");
}

}  // namespace
}  // namespace zapamix
