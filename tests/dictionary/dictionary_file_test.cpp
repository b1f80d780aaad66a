#include "dictionary/dictionary_file.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>
#include <sys/file.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <functional>
#include <iostream>
#include <random>
#include <vector>

#include "dictionary/temporary_files.h"
#include "program/file_handles.h"
#include "program/program_end.h"
#include "support/another_user.h"
#include "support/dik_bytes.h"
#include "support/failing_saves.h"
#include "support/scripted_backend.h"
#include "support/temp_directory.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

using testing::dictionaryFileOf;
using testing::directoryEntries;
using testing::exitCodeOf;
using testing::failReplacementSteps;
using testing::StepFault;
using testing::runtimeErrorAsAnotherUser;
using testing::TempDirectory;
using testing::fileBytes;
using testing::writeFileBytes;
namespace fs = std::filesystem;

using Texts = std::array<std::string, 4>;

// Copies the texts out so that two dictionaries can be compared with ==. Slots are numbered from
// 1, and those up to entryCount must hold an entry, since each is dereferenced.
template <typename Entry>
std::vector<Texts> entriesOf(const Dictionary<Entry>& dict) {
    std::vector<Texts> out;
    for (int i = 1; i <= dict.entryCount; ++i) {
        const Entry& e = *dict.entries[i];
        out.push_back({e.word, e.meanings[0], e.meanings[1], e.meanings[2]});
    }
    return out;
}

// Names in the tests are relative and whole listings are compared, so dir has to make an empty
// directory the current one before a test body runs.
struct DictionaryFileTest : ::testing::Test {
    TempDirectory dir;
};

// The program's calls on the file a name leads to, as the program looks it
// up; a failure ends as the program ends, so that exitCodeOf reads it.
template <typename Entry>
void load(std::string_view name, Dictionary<Entry>& dict) {
    orRuntimeError(loadDictionary(dictionaryFileOf(name), dict));
}

void create(std::string_view name, std::string_view description) {
    orRuntimeError(createDictionary(dictionaryFileOf(name), description));
}

bool exists(std::string_view name) { return orRuntimeError(dictionaryExists(name)).exists; }

// A save as save as makes it once the name is settled: 0, else the DOS code.
int save(std::string_view name, const Dictionary<WordEntry>& dict) {
    FileIdentity identity;
    return trySaveDictionary(dictionaryFileOf(name), dict, identity, IfChanged::replace);
}

// Every entry of the current directory as last written seconds ago.
void ageFiles(int seconds) {
    // utimensat takes the access time first and the modification time second; both get the same
    // value.
    const timespec then[2] = {{time(nullptr) - seconds, 0}, {time(nullptr) - seconds, 0}};
    // AT_SYMLINK_NOFOLLOW ages a link itself. Without it the link's target would be aged instead
    // and the link would stay young.
    for (const auto& entry : fs::directory_iterator("."))
        utimensat(AT_FDCWD, entry.path().c_str(), then, AT_SYMLINK_NOFOLLOW);
}

// One input and what every way of reading it must give: the description, then word and three
// meanings for each entry.
struct LoadCase {
    const char* what;
    std::string bytes;
    std::string description;
    std::vector<Texts> entries;
};

TEST_F(DictionaryFileTest, SplitsBytesIntoDescriptionAndEntries) {
    const std::string polish = std::string("ąęł"_cp);
    const std::vector<LoadCase> cases = {
        {"empty file", "", "", {}},
        {"description only", "Opis\r\n", "Opis", {}},
        {"description without line end", "Opis", "Opis", {}},
        {"one entry", "D\r\nw\r\nm1\r\nm2\r\nm3\r\n", "D", {{"w", "m1", "m2", "m3"}}},
        {"trailing empty line", "D\r\nw\r\nm1\r\nm2\r\nm3\r\n\r\n", "D", {{"w", "m1", "m2", "m3"}, {"", "", "", ""}}},
        {"ends after the word", "D\r\nw\r\n", "D", {{"w", "", "", ""}}},
        {"ends inside the word", "D\r\nw", "D", {{"w", "", "", ""}}},
        {"ends after meaning 1", "D\r\nw\r\nm1\r\n", "D", {{"w", "m1", "", ""}}},
        {"ends after meaning 2", "D\r\nw\r\nm1\r\nm2", "D", {{"w", "m1", "m2", ""}}},
        {"40-character word", "D\r\n" + std::string(40, 'a') + "\r\nm1\r\n\r\n\r\n", "D",
         {{std::string(30, 'a'), "m1", "", ""}}},
        {"300-byte description", std::string(300, '\xA5') + "\r\nw\r\nm\r\n\r\n\r\n", std::string(255, '\xA5'),
         {{"w", "m", "", ""}}},
        {"LF-only lines", "D\nw\nm\n", "D\nw\nm\n", {}},
        {"LF-only lines past 255 bytes", std::string(200, 'x') + "\n" + std::string(100, 'y') + "\n",
         std::string(200, 'x') + "\n" + std::string(54, 'y'), {}},
        {"0x1A in the middle", "D\r\nw\r\nm1\x1Alost\r\nx\r\ny\r\n", "D", {{"w", "m1", "", ""}}},
        {"0x1A behind the last entry", "D\r\nw\r\nm1\r\nm2\r\nm3\r\n\x1A", "D", {{"w", "m1", "m2", "m3"}}},
        {"0x1A right after the description", "D\r\n\x1A" "w\r\nm\r\n", "D", {}},
        {"0x1A in the cut-off part of a line", "D\r\n" + std::string(35, 'a') + "\x1A" "b\r\nm\r\n", "D",
         {{std::string(30, 'a'), "", "", ""}}},
        {"CR CR", "D\r\rw\r\n", "D", {{"", "w", "", ""}}},
        {"CR LF LF", "D\r\n\nw\r\n", "D", {{"\nw", "", "", ""}}},
        {"binary bytes", std::string("\x00\xFF\n\x01\r\n\x80\x7F\x1B", 9) + "\r\n",
         std::string("\x00\xFF\n\x01", 4), {{"\x80\x7F\x1B", "", "", ""}}},
        {"code page 852 letters", "S\xB3owa\r\n" + polish + "\r\n" + polish + "\r\n\r\n\r\n", "S\xB3owa",
         {{polish, polish, "", ""}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        writeFileBytes("t.dik", c.bytes);
        Dictionary<WordEntry> words;
        load("t", words);
        EXPECT_EQ(words.description, c.description);
        EXPECT_EQ(entriesOf(words), c.entries);
        EXPECT_EQ(readDescription(dictionaryFileOf("t")), c.description);

        Dictionary<LearnEntry> learn;
        load("t", learn);
        EXPECT_EQ(learn.description, c.description);
        EXPECT_EQ(entriesOf(learn), c.entries);

        // The same bytes in memory read the same.
        Dictionary<WordEntry> fromBytes;
        loadDictionaryFromBytes(c.bytes, fromBytes);
        EXPECT_EQ(fromBytes.description, c.description);
        EXPECT_EQ(entriesOf(fromBytes), c.entries);
        Dictionary<LearnEntry> learnFromBytes;
        loadDictionaryFromBytes(c.bytes, learnFromBytes);
        EXPECT_EQ(entriesOf(learnFromBytes), c.entries);
    }
}

TEST_F(DictionaryFileTest, KeepsTheLastEntryOfALongFileInSlot100) {
    std::string bytes = "D\r\n";
    for (int i = 1; i <= 103; ++i) bytes += "w" + std::to_string(i) + "\r\nm\r\n\r\n\r\n";
    writeFileBytes("t.dik", bytes);
    Dictionary<LearnEntry> dict;
    load("t", dict);
    ASSERT_EQ(dict.entryCount, 100);
    for (int i = 1; i <= 99; ++i) EXPECT_EQ(dict.entries[i]->word, "w" + std::to_string(i));
    EXPECT_EQ(dict.entries[100]->word, "w103");
    EXPECT_FALSE(dict.entries[100]->learned);
}

TEST_F(DictionaryFileTest, LoadingReplacesWhatTheDictionaryHeld) {
    writeFileBytes("t.dik", "D\r\nw\r\nm\r\n\r\n\r\n");
    Dictionary<LearnEntry> dict;
    dict.entryCount = 2;
    dict.entries[1] = std::make_unique<LearnEntry>();
    dict.entries[1]->learned = true;
    dict.entries[2] = std::make_unique<LearnEntry>();
    load("t", dict);
    ASSERT_EQ(dict.entryCount, 1);
    EXPECT_FALSE(dict.entries[1]->learned);
    EXPECT_EQ(dict.entries[2], nullptr);
}

TEST_F(DictionaryFileTest, LoadsAHugeFileWithoutLineEnds) {
    writeFileBytes("big.dik", std::string(16 << 20, 'x'));
    Dictionary<WordEntry> dict;
    load("big", dict);
    EXPECT_EQ(dict.description, std::string(255, 'x'));
    EXPECT_EQ(dict.entryCount, 0);
}

// Loading is work on the file and fails loudly; a description is only shown,
// so one that cannot be read is empty.
TEST_F(DictionaryFileTest, MissingOrUnreadableFilesEndLoadingButGiveEmptyDescriptions) {
    fs::create_directory("katalog.dik");
    ASSERT_EQ(mkfifo("fifo.dik", 0644), 0);
    writeFileBytes("zamkniety.dik", "Opis\r\n");
    chmod("zamkniety.dik", 0);
    struct Case {
        const char* name;
        int loadError;
    };
    std::vector<Case> cases = {{"brak", dosError::fileNotFound}, {"katalog", dosError::accessDenied},
                               {"fifo", dosError::accessDenied}};
    // Root reads a file of mode 000 all the same.
    if (geteuid() != 0) cases.push_back({"zamkniety", dosError::accessDenied});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Dictionary<WordEntry> words;
        Dictionary<LearnEntry> learn;
        EXPECT_EQ(exitCodeOf([&] { load(c.name, words); }), c.loadError);
        EXPECT_EQ(exitCodeOf([&] { load(c.name, learn); }), c.loadError);
        EXPECT_EQ(readDescription(DictionaryFile{c.name, std::string(c.name) + ".dik"}), "");
    }
    std::string endText;
    Dictionary<WordEntry> dict;
    exitCodeOf([&] { load("brak", dict); }, &endText);
    EXPECT_EQ(endText, "Runtime error 2 at loadDictionary.\r\n");
}

// Builds a dictionary in memory with a fixed description. entryCount is raised before it is used
// as the index, so the first entry goes to slot 1. The slots are not checked here; callers pass
// 100 entries at most.
Dictionary<WordEntry> sampleDictionary(const std::vector<Texts>& entries) {
    Dictionary<WordEntry> dict;
    dict.description = std::string("Słówka"_cp);
    for (const auto& t : entries) {
        auto e = std::make_unique<WordEntry>();
        e->word = t[0];
        e->meanings = {t[1], t[2], t[3]};
        dict.entries[++dict.entryCount] = std::move(e);
    }
    return dict;
}

TEST_F(DictionaryFileTest, SavesCrLfLinesAndDropsEntriesWithoutWordOrMeaning1) {
    auto dict = sampleDictionary({{"dom", "house", "", ""},
                                  {"kot", "", "cat", "tomcat"},
                                  {"", "dog", "", ""},
                                  {std::string("ząb"_cp), "tooth", "fang", "cog"}});
    ASSERT_EQ(save("zapis", dict), 0);
    EXPECT_EQ(fileBytes("zapis.dik"), std::string("Słówka\r\ndom\r\nhouse\r\n\r\n\r\nząb\r\ntooth\r\nfang\r\ncog\r\n"_cp));
    EXPECT_EQ(dictionaryBytes(dict), fileBytes("zapis.dik"));

    Dictionary<WordEntry> again;
    load("zapis", again);
    EXPECT_EQ(again.description, dict.description);
    EXPECT_EQ(entriesOf(again), (std::vector<Texts>{{"dom", "house", "", ""}, {std::string("ząb"_cp), "tooth", "fang", "cog"}}));
}

TEST_F(DictionaryFileTest, CreatesTheDescriptionLineAlone) {
    create("nowy", "Opis");
    EXPECT_EQ(fileBytes("nowy.dik"), "Opis\r\n");
    writeFileBytes("stary.dik", "Stary\r\nw\r\nm\r\n\r\n\r\n");
    create("stary", "");
    EXPECT_EQ(fileBytes("stary.dik"), "\r\n");
}

TEST_F(DictionaryFileTest, ReplacingKeepsPermissionsAndLeavesNoTemporary) {
    writeFileBytes("t.dik", "Stary\r\n");
    chmod("t.dik", 0640);
    ASSERT_EQ(save("t", sampleDictionary({{"a", "b", "", ""}})), 0);
    struct stat st {};
    ASSERT_EQ(stat("t.dik", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"t.dik"});

    mode_t old = umask(027);
    create("nowy", "x");
    umask(old);
    ASSERT_EQ(stat("nowy.dik", &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(directoryEntries(), (std::vector<std::string>{"nowy.dik", "t.dik"}));
}

// Root replacing another user's dictionary gives it back to that user.
TEST_F(DictionaryFileTest, ReplacingKeepsTheOwnerAndGroup) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can give a file to another user";
    writeFileBytes("t.dik", "Stary\r\n");
    ASSERT_EQ(chown("t.dik", 65534, 65533), 0);
    chmod("t.dik", 0640);
    ASSERT_EQ(save("t", sampleDictionary({{"a", "b", "", ""}})), 0);
    create("T", "nowy");
    struct stat st {};
    ASSERT_EQ(stat("t.dik", &st), 0);
    EXPECT_EQ(st.st_uid, 65534u);
    EXPECT_EQ(st.st_gid, 65533u);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(fileBytes("t.dik"), "nowy\r\n");
}

TEST_F(DictionaryFileTest, ReadOnlyFileIsNotReplaced) {
    writeFileBytes("ro.dik", "Stary\r\n");
    chmod("ro.dik", 0444);
    EXPECT_EQ(save("ro", sampleDictionary({{"a", "b", "", ""}})), dosError::accessDenied);
    EXPECT_EQ(exitCodeOf([] { create("RO", "nowy"); }), dosError::accessDenied);
    EXPECT_EQ(fileBytes("ro.dik"), "Stary\r\n");
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"ro.dik"});
}

// Saving replaces by renaming, which the directory allows; a file this user
// may not write must still stay as it is, as when written in place.
TEST_F(DictionaryFileTest, FileTheUserMayNotWriteIsNotReplaced) {
    writeFileBytes("t.dik", "Stary\r\n");
    if (geteuid() == 0) {
        chmod(".", 0777);
        chmod("t.dik", 0644);
    } else {
        chmod("t.dik", 0464);
    }
    EXPECT_EQ(runtimeErrorAsAnotherUser([] { create("T", "nowy"); }), dosError::accessDenied);
    EXPECT_EQ(runtimeErrorAsAnotherUser([] {
                  if (const int code = save("t", sampleDictionary({{"a", "b", "", ""}}))) runtimeError(code, "save");
              }),
              dosError::accessDenied);
    EXPECT_EQ(fileBytes("t.dik"), "Stary\r\n");
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"t.dik"});
}

TEST_F(DictionaryFileTest, DirectoryNamedLikeTheFileIsNotReplaced) {
    fs::create_directory("k.dik");
    EXPECT_EQ(exitCodeOf([] { create("k", "x"); }), dosError::accessDenied);
    EXPECT_TRUE(fs::is_directory("k.dik"));
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"k.dik"});
}

// A file size limit makes the write fail halfway, as a full disk would.
TEST_F(DictionaryFileTest, FailedWriteLeavesTheOldFileWhole) {
    writeFileBytes("t.dik", "Stary\r\nw\r\nm\r\n\r\n\r\n");
    std::vector<Texts> many(50, Texts{"slowo", "znaczenie", "", ""});
    auto dict = sampleDictionary(many);

    int code = 0;
    {
        testing::FileSizeLimit fullDisk(100);
        code = save("t", dict);
    }

    EXPECT_EQ(code, dosError::diskWriteError);
    EXPECT_EQ(fileBytes("t.dik"), "Stary\r\nw\r\nm\r\n\r\n\r\n");
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"t.dik"});
}

TEST_F(DictionaryFileTest, UnwritableDirectoryLeavesTheOldFileWhole) {
    writeFileBytes("t.dik", "Stary\r\n");
    chmod("t.dik", 0666);
    chmod(".", 0555);
    int code = runtimeErrorAsAnotherUser([] { create("t", "nowy"); });
    chmod(".", 0755);
    EXPECT_EQ(code, dosError::accessDenied);
    EXPECT_EQ(fileBytes("t.dik"), "Stary\r\n");
}

struct SeveralFilesCase {
    const char* what;
    std::vector<StepFault> faults;
    std::function<void()> meanwhile;  // another program, between the look and the replacement
    int code;
    std::size_t failed;
    std::size_t renamed;
};

// Several files replaced as one: none is renamed until every one is written
// and synced and every check passed, so a failure before the first rename
// leaves every old file and no temporary; the directory is synced once.
TEST_F(DictionaryFileTest, SeveralFilesAreRenamedOnlyOnceAllAreWritten) {
    const std::vector<std::string> names = {"x.dik", "y.dik", "z.dik"};
    const std::vector<SeveralFilesCase> cases = {
        {"all written", {{ReplacementStep::syncDirectory, 2, EIO}}, [] {}, 0, 0, 3},
        {"the second cannot be written", {{ReplacementStep::write, 2, ENOSPC}}, [] {}, dosError::diskWriteError, 1, 0},
        {"the third cannot be synced", {{ReplacementStep::sync, 3, EIO}}, [] {}, dosError::diskWriteError, 2, 0},
        {"the third is read-only", {}, [] { chmod("z.dik", 0444); }, dosError::accessDenied, 2, 0},
        {"the directory cannot be opened", {{ReplacementStep::openDirectory, 1, EMFILE}}, [] {},
         dosError::tooManyOpenFiles, 0, 0},
        {"another program saved the third", {},
         [] {
             writeFileBytes("other", "Inny\r\n");
             fs::rename("other", "z.dik");
         },
         kChangedOnDisk, 2, 0},
        {"the second rename fails", {{ReplacementStep::rename, 2, EBUSY}}, [] {}, dosError::accessDenied, 1, 1},
        {"the directory cannot be synced", {{ReplacementStep::syncDirectory, 1, EIO}}, [] {},
         dosError::diskWriteError, 0, 3},
    };
    for (const SeveralFilesCase& c : cases) {
        SCOPED_TRACE(c.what);
        for (const auto& f : directoryEntries()) fs::remove(f);
        std::vector<FileReplacement> files;
        for (const std::string& name : names) {
            writeFileBytes(name, "Stary " + name + "\r\n");
            files.push_back({name, "Nowy " + name + "\r\n", IfChanged::refuse, fileIdentity(name), {}});
        }
        const std::string otherBytes = c.code == kChangedOnDisk ? "Inny\r\n" : "Stary z.dik\r\n";
        c.meanwhile();
        const FileIdentity third = fileIdentity("z.dik");
        failReplacementSteps(c.faults);
        const ReplacementOutcome outcome = replaceFiles(files);
        clearReplacementFaults();
        chmod("z.dik", 0644);
        EXPECT_EQ(outcome.code, c.code);
        EXPECT_EQ(outcome.failed, c.failed);
        EXPECT_EQ(outcome.renamed, c.renamed);
        for (std::size_t i = 0; i < names.size(); ++i) {
            const std::string old = i == 2 ? otherBytes : "Stary " + names[i] + "\r\n";
            EXPECT_EQ(fileBytes(names[i]), i < c.renamed ? "Nowy " + names[i] + "\r\n" : old) << names[i];
            if (i < c.renamed) {
                EXPECT_EQ(files[i].identity, fileIdentity(names[i])) << names[i];
            }
        }
        if (c.code == kChangedOnDisk) {
            EXPECT_EQ(files[2].found, third);
        }
        EXPECT_EQ(directoryEntries(), names);  // no temporary left
    }
}

// A fault names the step, which call of that step fails, and the errno it fails with. Faults of
// one case are armed together.
struct DetourCase {
    const char* what;
    std::vector<StepFault> faults;
};

// Failures a replacement goes around: the file is replaced all the same,
// keeps its permissions and leaves nothing beside it.
TEST_F(DictionaryFileTest, AReplacementGoesAroundCallsThatNeedNotSucceed) {
    const std::vector<DetourCase> cases = {
        {"no unnamed files here", {{ReplacementStep::createUnnamed, 1, EOPNOTSUPP}}},
        {"the unnamed file cannot be named", {{ReplacementStep::link, 1, EPERM}}},
        {"no /proc to name it through", {{ReplacementStep::link, 1, ENOENT}}},
        {"its first name is taken", {{ReplacementStep::link, 1, EEXIST}}},
        {"the owner cannot be kept", {{ReplacementStep::chown, 1, EPERM}}},
        {"a write is interrupted", {{ReplacementStep::write, 1, EINTR}}},
        {"the directory cannot be synced", {{ReplacementStep::syncDirectory, 1, EINVAL}}},
        {"the directory is locked for a moment", {{ReplacementStep::lockDirectory, 1, EWOULDBLOCK}}},
        {"the file system keeps no locks", {{ReplacementStep::lockDirectory, 1, ENOLCK}}},
        {"no unnamed files, and a write interrupted",
         {{ReplacementStep::createUnnamed, 1, EOPNOTSUPP}, {ReplacementStep::write, 1, EINTR}}},
    };
    const auto dict = sampleDictionary({{"a", "b", "", ""}});
    for (const DetourCase& c : cases) {
        writeFileBytes("t.dik", "Stary\r\n");
        chmod("t.dik", 0640);
        failReplacementSteps(c.faults);
        EXPECT_EQ(save("t", dict), 0) << c.what;
        clearReplacementFaults();
        EXPECT_EQ(fileBytes("t.dik"), std::string("Słówka\r\na\r\nb\r\n\r\n\r\n"_cp)) << c.what;
        struct stat st {};
        ASSERT_EQ(stat("t.dik", &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u) << c.what;
        EXPECT_EQ(directoryEntries(), std::vector<std::string>{"t.dik"}) << c.what;
    }
}

// Kills a process that replaces the file over and over, each time at a random
// moment: the file is always the old or the new content, and hardly anything
// is left beside it. ZAPAMIX_SAVE_KILLS sets the number of kills for a longer
// measurement.
TEST_F(DictionaryFileTest, AKilledReplacementLeavesTheOldOrTheNewFileAndNoLitter) {
    const char* wanted = std::getenv("ZAPAMIX_SAVE_KILLS");
    const int kills = wanted ? std::atoi(wanted) : 50;
    const auto small = sampleDictionary({{"a", "b", "", ""}});
    const auto large = sampleDictionary(std::vector<Texts>(100, Texts{"slowo", "znaczenie", "drugie", "trzecie"}));
    ASSERT_EQ(save("t", small), 0);
    const std::string smallBytes = fileBytes("t.dik");
    ASSERT_EQ(save("t", large), 0);
    const std::string largeBytes = fileBytes("t.dik");

    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    for (int round = 0; round < kills; ++round) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (bool flip = false;; flip = !flip)
                if (save("t", flip ? small : large) != 0) _exit(1);
        }
        usleep(static_cast<useconds_t>(delayUs(random)));
        kill(child, SIGKILL);
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process ended by itself, status " << status;
        const std::string bytes = fileBytes("t.dik");
        ASSERT_TRUE(bytes == smallBytes || bytes == largeBytes) << "round " << round << ": a mixed file";
    }
    const std::size_t leftovers = directoryEntries().size() - 1;
    // The next start of the program, a while later, finds them abandoned.
    ageFiles(60);
    removeAbandonedTemporaries();
    std::cout << "leftover files after " << kills << " kills: " << leftovers << ", after a restart: "
              << directoryEntries().size() - 1 << "\n";
    // A kill can catch one save at most, and how many it catches between the
    // temporary's creation and its rename depends on the machine's speed.
    EXPECT_LE(leftovers, static_cast<std::size_t>(kills));
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"t.dik"});
}

// Two processes that read the same file save it at the same instant, each
// refusing to overwrite a change: one of them writes, the other is told, and
// the file is the one that reported success. ZAPAMIX_SAVE_RACES sets the
// number of rounds for a longer measurement.
TEST_F(DictionaryFileTest, TwoSavesAtTheSameInstantNeverBothWrite) {
    const char* wanted = std::getenv("ZAPAMIX_SAVE_RACES");
    const int rounds = wanted ? std::atoi(wanted) : 100;
    const std::array<Dictionary<WordEntry>, 2> versions = {sampleDictionary({{"a", "b", "", ""}}),
                                                           sampleDictionary({{"c", "d", "", ""}})};
    int bothWrote = 0;
    for (int round = 0; round < rounds; ++round) {
        writeFileBytes("t.dik", "Stary\r\n");
        const FileIdentity loaded = fileIdentity("t.dik");
        std::array<int, 2> go{}, answers{};
        ASSERT_EQ(pipe(go.data()), 0);
        ASSERT_EQ(pipe(answers.data()), 0);
        std::array<pid_t, 2> children{};
        for (int k = 0; k < 2; ++k) {
            children[k] = fork();
            ASSERT_GE(children[k], 0);
            if (children[k] == 0) {
                char start = 0;
                if (read(go[0], &start, 1) != 1) _exit(2);
                FileIdentity identity = loaded;
                const int code = trySaveDictionary({"T", "t.dik"}, versions[k], identity, IfChanged::refuse);
                const std::array<char, 2> answer = {static_cast<char>('0' + k),
                                                    code == 0 ? 'w' : code == kChangedOnDisk ? 'c' : 'f'};
                _exit(write(answers[1], answer.data(), 2) == 2 ? k : 3);
            }
        }
        close(go[0]);
        close(answers[1]);
        // Both wake from one write.
        ASSERT_EQ(write(go[1], "gg", 2), 2);
        close(go[1]);
        for (int k = 0; k < 2; ++k) {
            int status = 0;
            waitpid(children[k], &status, 0);
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == k) << "round " << round;
        }
        std::array<char, 4> told{};
        ASSERT_EQ(read(answers[0], told.data(), 4), 4);
        close(answers[0]);
        std::array<char, 2> said{};  // by child
        for (int i = 0; i < 4; i += 2) said[static_cast<std::size_t>(told[i] - '0')] = told[i + 1];
        ASSERT_TRUE((said[0] == 'w' || said[0] == 'c') && (said[1] == 'w' || said[1] == 'c'))
            << "round " << round << ": a save failed";
        if (said[0] == 'w' && said[1] == 'w') {
            ++bothWrote;
        } else {
            ASSERT_TRUE(said[0] == 'w' || said[1] == 'w') << "round " << round << ": neither wrote";
            EXPECT_EQ(fileBytes("t.dik"), dictionaryBytes(versions[said[0] == 'w' ? 0 : 1])) << "round " << round;
        }
    }
    std::cout << "rounds: " << rounds << ", both reported success: " << bothWrote << "\n";
    EXPECT_EQ(bothWrote, 0);
    EXPECT_EQ(directoryEntries(), std::vector<std::string>{"t.dik"});
}

// The lock another copy holds from its check to its rename: one held far
// longer than a save takes fails the save, which then writes nothing; one
// whose process was killed is gone with it.
TEST_F(DictionaryFileTest, ALockHeldTooLongFailsTheSaveAndAKilledHoldersLockIsGone) {
    writeFileBytes("t.dik", "Stary\r\n");
    const auto dict = sampleDictionary({{"a", "b", "", ""}});
    {
        const FileDescriptor held(open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ASSERT_EQ(flock(held.get(), LOCK_EX), 0);
        std::vector<FileReplacement> files{{"t.dik", dictionaryBytes(dict), IfChanged::replace, {}, {}}};
        const ReplacementOutcome outcome = replaceFiles(files);
        EXPECT_EQ(outcome.code, dosError::accessDenied);
        EXPECT_EQ(outcome.refusal, Refusal::busy);
        EXPECT_EQ(outcome.failed, 0U);
        EXPECT_EQ(fileBytes("t.dik"), "Stary\r\n");
        EXPECT_EQ(directoryEntries(), std::vector<std::string>{"t.dik"});
    }

    std::array<int, 2> locked{};
    ASSERT_EQ(pipe(locked.data()), 0);
    const pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        const int here = open(".", O_RDONLY | O_DIRECTORY);
        if (here < 0 || flock(here, LOCK_EX) != 0 || write(locked[1], "l", 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    char said = 0;
    ASSERT_EQ(read(locked[0], &said, 1), 1);
    kill(holder, SIGKILL);
    waitpid(holder, nullptr, 0);
    close(locked[0]);
    close(locked[1]);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(save("t", dict), 0);
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(2)) << "it waited for the lock";
    EXPECT_EQ(fileBytes("t.dik"), dictionaryBytes(dict));
}

struct CleanupWay {
    const char* what;
    fs::path directory;            // where the temporaries lie
    std::function<void()> cleanUp;  // from the dictionary directory
};

// What the start of a program removes from the dictionary directory, and a
// save through a link from its file's directory: only this user's regular
// files named exactly as this program names its temporaries, of a process
// that is gone, last written a while ago; at start those of any dictionary
// file, through a link those of its file alone.
TEST_F(DictionaryFileTest, OnlyAbandonedTemporariesAreRemoved) {
    const pid_t gone = [] {
        const pid_t child = fork();
        if (child == 0) _exit(0);
        waitpid(child, nullptr, 0);
        return child;
    }();
    const std::string dead = std::to_string(gone);
    const std::string mark = ".zapamix-tmp.";
    struct Case {
        std::string name;
        bool atStart;
        bool throughLink;  // removed by a save through a link to ang.dik
    };
    const std::vector<Case> cases = {
        {".ang.dik" + mark + dead + ".aB3xYz", true, true},
        {".ang.dik" + mark + std::to_string(getpid()) + ".qwerty", true, true},  // an earlier process of this number
        {".ANG.DIK" + mark + dead + ".000000", true, false},
        {".inny.dik" + mark + dead + ".aB3xYz", true, false},
        {".ang.dik" + mark + "1.aB3xYz", false, false},  // there is always a first process
        // A user's own backups, and what an older version of the program named its temporaries.
        {".ANG.dik.20240101.backup", false, false},
        {".ANG.dik.2024.backup", false, false},
        {".ang.dik." + dead + ".aB3xYz", false, false},
        {".ang.dik" + mark + "aB3xYz", false, false},
        {".ang.dik" + mark + dead + ".aB3xY", false, false},
        {".ang.dik" + mark + dead + ".aB3x-z", false, false},
        {".ang.dik" + mark + "0" + dead + ".aB3xYz", false, false},
        {".ang.dik" + mark + dead + "x.aB3xYz", false, false},
        {".ang.txt" + mark + dead + ".aB3xYz", false, false},
        {mark + dead + ".aB3xYz", false, false},
        {"ang.dik" + mark + dead + ".aB3xYz", false, false},  // not hidden
    };
    const std::string directoryNamedLikeOne = ".kat.dik" + mark + dead + ".aB3xYz";
    const std::string linkNamedLikeOne = ".ang.dik" + mark + dead + ".linkYz";
    const std::string young = ".ang.dik" + mark + dead + ".youngY";
    const std::string anotherUsers = ".ang.dik" + mark + dead + ".otherY";
    const auto dict = sampleDictionary({{"a", "b", "", ""}});
    const std::vector<CleanupWay> ways = {
        {"at start", "slowniki", [] { removeAbandonedTemporaries(); }},
        {"through a link", "sync", [&] { EXPECT_EQ(save("ANG", dict), 0); }},
    };
    for (const CleanupWay& way : ways) {
        SCOPED_TRACE(way.what);
        TempDirectory fresh;
        fs::create_directories("slowniki");
        fs::create_directories("sync");
        writeFileBytes("sync/ang.dik", "Stary\r\n");
        fs::create_symlink("../sync/ang.dik", "slowniki/ANG.dik");
        fs::current_path(way.directory);
        for (const Case& c : cases) writeFileBytes(c.name, "x");
        fs::create_directory(directoryNamedLikeOne);
        fs::create_symlink("ang.dik", linkNamedLikeOne);
        // Only root can make a file another user's.
        const bool asRoot = geteuid() == 0;
        if (asRoot) {
            writeFileBytes(anotherUsers, "x");
            ASSERT_EQ(chown(anotherUsers.c_str(), 65534, 65534), 0);
        }
        ageFiles(60);
        writeFileBytes(young, "x");
        fs::current_path(fresh.path() / "slowniki");

        way.cleanUp();
        fs::current_path(fresh.path() / way.directory);
        for (const Case& c : cases)
            EXPECT_EQ(fs::exists(c.name), !(way.directory == "sync" ? c.throughLink : c.atStart)) << c.name;
        EXPECT_TRUE(fs::exists(young));
        EXPECT_TRUE(fs::is_directory(directoryNamedLikeOne));
        EXPECT_TRUE(fs::is_symlink(linkNamedLikeOne));
        if (asRoot) {
            EXPECT_TRUE(fs::exists(anotherUsers));
        }
    }
}

// A temporary carries this program's mark and the process that writes it.
TEST_F(DictionaryFileTest, TemporariesNameTheirProgramAndProcess) {
    std::minstd_rand random(1);
    const std::string name = temporaryFileName("dir/", "ANG.dik", random);
    const std::string start = "dir/.ANG.dik.zapamix-tmp." + std::to_string(getpid()) + ".";
    EXPECT_EQ(name.substr(0, start.size()), start);
    EXPECT_EQ(name.size(), start.size() + 6);
    EXPECT_EQ(temporaryFilePattern("", "a.dik"), ".a.dik.zapamix-tmp." + std::to_string(getpid()) + ".XXXXXX");
}

// A save that refuses to overwrite a file another program changed: the
// identity from loading, or from the last save, must still be the file's.
TEST_F(DictionaryFileTest, ASaveCanRefuseAFileThatChangedSinceItWasRead) {
    const auto ours = sampleDictionary({{"a", "b", "", ""}});
    const std::string oursBytes = dictionaryBytes(ours);
    struct Case {
        const char* what;
        std::function<void()> change;
        int answer;
        std::string left;  // what the file holds afterwards
    };
    const std::vector<Case> cases = {
        {"unchanged", [] {}, 0, oursBytes},
        {"another program's save", [] { save("t", sampleDictionary({{"x", "y", "", ""}})); },
         kChangedOnDisk, std::string("Słówka\r\nx\r\ny\r\n\r\n\r\n"_cp)},
        {"replaced by a file of the same bytes",
         [] {
             writeFileBytes("other", "Stary\r\n");
             fs::rename("other", "t.dik");
         },
         kChangedOnDisk, "Stary\r\n"},
        {"removed", [] { fs::remove("t.dik"); }, kChangedOnDisk, "<missing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeFileBytes("t.dik", "Stary\r\n");
        const DictionaryFile file = dictionaryFileOf("T");
        Dictionary<WordEntry> loaded;
        FileIdentity identity = orRuntimeError(loadDictionary(file, loaded));
        EXPECT_EQ(file.hostName, "t.dik");
        EXPECT_EQ(identity, fileIdentity("t.dik"));
        c.change();
        const FileIdentity before = identity;
        const FileIdentity changed = fileIdentity("t.dik");
        FileIdentity found;
        EXPECT_EQ(trySaveDictionary(file, ours, identity, IfChanged::refuse, &found), c.answer);
        EXPECT_EQ(fileBytes("t.dik"), c.left);
        EXPECT_EQ(directoryEntries().size(), c.left == "<missing>" ? 0u : 1u);  // no temporary left
        if (c.answer != 0) {
            EXPECT_EQ(identity, before);
            // What the file was when the save refused it: a save allowed to
            // overwrite that version overwrites it, and nothing newer.
            EXPECT_EQ(found, changed);
            FileIdentity asked = found;
            EXPECT_EQ(trySaveDictionary(file, ours, asked, IfChanged::refuse), 0);
            EXPECT_EQ(fileBytes("t.dik"), oursBytes);
            EXPECT_EQ(trySaveDictionary(file, ours, found, IfChanged::refuse), kChangedOnDisk);
            // Replacing regardless is the user's choice.
            EXPECT_EQ(trySaveDictionary(file, ours, identity, IfChanged::replace), 0);
        }
        // From the last save on, the file is ours again.
        EXPECT_EQ(identity, fileIdentity("t.dik"));
        EXPECT_EQ(trySaveDictionary(file, ours, identity, IfChanged::refuse), 0);
        EXPECT_EQ(trySaveDictionary(file, ours, identity, IfChanged::refuse), 0);
        EXPECT_EQ(fileBytes("t.dik"), oursBytes);
    }
    // A dictionary that did not exist must not have come into being either.
    FileIdentity none;
    writeFileBytes("neu.dik", "Stary\r\n");
    EXPECT_EQ(trySaveDictionary({"NEU", "neu.dik"}, ours, none, IfChanged::refuse), kChangedOnDisk);
    EXPECT_EQ(fileBytes("neu.dik"), "Stary\r\n");
}

// A dictionary that is a symbolic link, say into a synced folder, has its
// file replaced where it lies, and stays a link; a link to nothing or a loop
// of links is a failure that writes nothing.
TEST_F(DictionaryFileTest, ALinkedDictionaryIsReplacedWhereItsFileLies) {
    const auto ours = sampleDictionary({{"a", "b", "", ""}});
    const std::string oursBytes = dictionaryBytes(ours);
    struct Case {
        const char* what;
        std::vector<std::pair<std::string, std::string>> links;  // name, what it points to
        int answer;
    };
    const std::vector<Case> cases = {
        {"a relative link", {{"ANG.dik", "../sync/ang.dik"}}, 0},
        {"an absolute link", {{"ANG.dik", "/SYNC/ang.dik"}}, 0},  // /SYNC: the sync folder's own path
        {"a chain of links", {{"ANG.dik", "pos.dik"}, {"pos.dik", "../sync/link"}, {"../sync/link", "ang.dik"}}, 0},
        {"a link to nothing", {{"ANG.dik", "../sync/brak.dik"}}, dosError::fileNotFound},
        {"a link into no directory", {{"ANG.dik", "../brak/ang.dik"}}, dosError::fileNotFound},
        {"a loop", {{"ANG.dik", "pos.dik"}, {"pos.dik", "ANG.dik"}}, dosError::pathNotFound},
        {"a link to itself", {{"ANG.dik", "ANG.dik"}}, dosError::pathNotFound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own directory, since links left by one case would collide with the
        // names of the next.
        TempDirectory fresh;
        fs::create_directories("slowniki");
        fs::create_directories("sync");
        // Relative targets such as ../sync/ang.dik are resolved from here. The links lie in one
        // directory and the real file in another.
        fs::current_path("slowniki");
        writeFileBytes("../sync/ang.dik", "Stary\r\n");
        chmod("../sync/ang.dik", 0640);
        std::vector<std::pair<std::string, std::string>> links = c.links;
        for (auto& [name, target] : links) {
            // substr(5) cuts off /SYNC and keeps /ang.dik. The real path is known only now,
            // because the directory is made for each case.
            if (target.starts_with("/SYNC")) target = (fs::current_path().parent_path() / "sync").string() + target.substr(5);
            // A link may be made before its target exists, so chains and loops can be built in the
            // listed order.
            fs::create_symlink(target, name);
        }

        FileIdentity identity = fileIdentity("ANG.dik");
        EXPECT_EQ(trySaveDictionary({"ANG", "ANG.dik"}, ours, identity, IfChanged::refuse), c.answer);
        for (const auto& [name, target] : links) {
            // Renaming onto the name ANG.dik itself would put a plain file in place of the link,
            // so both the link and its target text are checked.
            EXPECT_TRUE(fs::is_symlink(name)) << name;
            EXPECT_EQ(fs::read_symlink(name), target) << name;
        }
        EXPECT_EQ(fileBytes("../sync/ang.dik"), c.answer == 0 ? oursBytes : "Stary\r\n");
        // A link to nothing must not make the save create the file it points to.
        EXPECT_EQ(fileBytes("../sync/brak.dik"), "<missing>");
        struct stat st {};
        ASSERT_EQ(stat("../sync/ang.dik", &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        // Nothing beside the files, here or there.
        const auto inSync = std::count_if(links.begin(), links.end(), [](const auto& l) { return l.first.starts_with("../"); });
        // The chain has three links, one of them in sync: two names remain here, and sync holds
        // that link and ang.dik. A temporary in either place would raise a count.
        EXPECT_EQ(std::ssize(directoryEntries()), std::ssize(links) - inSync);
        EXPECT_EQ(std::distance(fs::directory_iterator("../sync"), fs::directory_iterator()), 1 + inSync);
        if (c.answer == 0) {
            EXPECT_EQ(identity, fileIdentity("../sync/ang.dik"));
            // Saving again through the link shows that the identity kept is that of the file
            // behind it and not of the link.
            EXPECT_EQ(trySaveDictionary({"ANG", "ANG.dik"}, ours, identity, IfChanged::refuse), 0);
        }
    }
}

struct SharedLinkCase {
    const char* what;
    mode_t mode;         // of the directory that holds the links
    bool directoryIsTheirs;
    std::vector<std::pair<std::string, bool>> links;  // name, made by the other user; the first is ANG.dik
    bool followed;
};

// In a sticky directory anyone may write, as a class's shared one, another
// user may plant ANG.dik pointing at any file of this user's: a link there
// is followed only when this user or the directory's owner made it, as the
// kernel's rule for such directories has it. Elsewhere links are followed.
TEST_F(DictionaryFileTest, ALinkAnotherUserPlantedInASharedDirectoryIsNotFollowed) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can act as a second user";
    const std::vector<SharedLinkCase> cases = {
        {"planted by another user", 01777, false, {{"ANG.dik", true}}, false},
        {"made by this user", 01777, false, {{"ANG.dik", false}}, true},
        {"made by the directory's owner", 01777, true, {{"ANG.dik", true}}, true},
        {"planted further down a chain", 01777, false, {{"ANG.dik", false}, {"pos.dik", true}}, false},
        {"in a directory anyone may write, not sticky", 0777, false, {{"ANG.dik", true}}, true},
        {"in a sticky directory only its group may write", 01775, false, {{"ANG.dik", true}}, true},
    };
    const auto dict = sampleDictionary({{"a", "b", "", ""}});
    for (const SharedLinkCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempDirectory fresh;
        chmod(".", 0755);
        fs::create_directories("victim");
        writeFileBytes("victim/.bashrc", "alias ls='ls -F'\n");
        const fs::path victim = fresh.path() / "victim/.bashrc";
        fs::create_directories("shared");
        chmod("shared", 01777);
        if (c.directoryIsTheirs) {
            ASSERT_EQ(chown("shared", 65534, 65534), 0);
        }
        fs::current_path("shared");
        for (std::size_t i = 0; i < c.links.size(); ++i) {
            const std::string target = i + 1 < c.links.size() ? c.links[i + 1].first : victim.string();
            const std::string name = c.links[i].first;
            if (c.links[i].second) {
                ASSERT_TRUE(testing::asAnotherUser([&] {
                    if (symlink(target.c_str(), name.c_str()) != 0) _exit(1);
                }));
            } else {
                fs::create_symlink(target, name);
            }
        }
        chmod(".", c.mode);

        std::vector<FileReplacement> files{{"ANG.dik", dictionaryBytes(dict), IfChanged::replace, {}, {}}};
        const ReplacementOutcome outcome = replaceFiles(files);
        const int created = exitCodeOf([] { create("ANG", "nowy"); });
        if (c.followed) {
            EXPECT_EQ(outcome.code, 0);
            EXPECT_EQ(created, testing::kReturned);
            EXPECT_EQ(fileBytes(victim), "nowy\r\n");
        } else {
            EXPECT_EQ(outcome.code, dosError::accessDenied);
            EXPECT_EQ(outcome.refusal, Refusal::foreignLink);
            EXPECT_EQ(outcome.link, c.links.back().first);
            EXPECT_EQ(outcome.linkOwner, 65534u);
            EXPECT_EQ(outcome.directoryMode, 01777u);
            EXPECT_EQ(created, dosError::accessDenied);
            EXPECT_EQ(fileBytes(victim), "alias ls='ls -F'\n");
        }
        for (const auto& [name, theirs] : c.links) EXPECT_TRUE(fs::is_symlink(name)) << name;
        EXPECT_EQ(directoryEntries().size(), c.links.size());
        EXPECT_EQ(directoryEntries(fresh.path() / "victim"), std::vector<std::string>{".bashrc"});
    }
}

// Hard links are not kept: the name saved to gets the new file, the other
// name keeps the old one (as the manual page says).
TEST_F(DictionaryFileTest, AHardLinkKeepsTheOldFile) {
    writeFileBytes("t.dik", "Stary\r\n");
    fs::create_hard_link("t.dik", "u.dik");
    ASSERT_EQ(save("t", sampleDictionary({{"a", "b", "", ""}})), 0);
    EXPECT_EQ(fileBytes("t.dik"), std::string("Słówka\r\na\r\nb\r\n\r\n\r\n"_cp));
    EXPECT_EQ(fileBytes("u.dik"), "Stary\r\n");
}

TEST_F(DictionaryFileTest, FindsTheFileWhateverTheCaseOfItsName) {
    writeFileBytes("Angielsk.DIK", "Angielski\r\nw\r\nm\r\n\r\n\r\n");
    writeFileBytes("ąbc.dik", "Polski\r\n");
    EXPECT_TRUE(exists("ANGIELSK"));
    EXPECT_TRUE(exists("angielsk"));
    EXPECT_TRUE(exists("Ąbc"_cp));
    EXPECT_EQ(readDescription(dictionaryFileOf("ĄBC"_cp)), "Polski");
    Dictionary<WordEntry> dict;
    load("ANGIELSK", dict);
    EXPECT_EQ(dict.description, "Angielski");

    ASSERT_EQ(save("ANGIELSK", dict), 0);
    create("ĄBC"_cp, "Nowy");
    create("Nowy", "x");
    EXPECT_EQ(fileBytes("ąbc.dik"), "Nowy\r\n");
    EXPECT_EQ(directoryEntries(), (std::vector<std::string>{"Angielsk.DIK", "Nowy.dik", "ąbc.dik"}));
}

TEST_F(DictionaryFileTest, OnlyRegularFilesExist) {
    fs::create_directory("kat.dik");
    writeFileBytes(".ukryty.dik", "");
    writeFileBytes("ro.dik", "");
    chmod("ro.dik", 0444);
    fs::create_symlink("ro.dik", "link.dik");
    fs::create_symlink("kat.dik", "linkkat.dik");
    fs::create_symlink("nic.dik", "zerwany.dik");
    EXPECT_FALSE(exists("kat"));
    EXPECT_TRUE(exists(".ukryty"));
    EXPECT_TRUE(exists("RO"));
    EXPECT_TRUE(exists("link"));
    EXPECT_FALSE(exists("linkkat"));
    EXPECT_FALSE(exists("zerwany"));
    EXPECT_FALSE(exists("brak"));
}

}  // namespace
}  // namespace zapamix
