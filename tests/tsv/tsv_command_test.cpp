#include "tools/tsv/tsv_command.h"

#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>

#include <filesystem>
#include <functional>
#include <sstream>

#include "dictionary/dictionary_file.h"
#include "dictionary/host_files.h"
#include "dictionary/replacement_steps.h"
#include "program/file_handles.h"
#include "support/another_user.h"
#include "support/failing_saves.h"
#include "support/temp_directory.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

using testing::fileBytes;
using testing::StepFault;
using testing::TempDirectory;
using testing::writeAbandonedTemporary;
using testing::writeFileBytes;
namespace fs = std::filesystem;

// What one run left behind; code stays -1 until runTsv has returned.
struct TsvRun {
    int code = -1;
    std::string out;
    std::string err;
};

// input is what a FILE of "-" reads. startDirectoryVariable plays the part of ZAPAMIX_DIR, with
// nullptr for unset; handing it over as an argument spares the tests from changing the
// environment.
TsvRun tsv(const std::vector<std::string>& args, const std::string& input = "",
           const char* startDirectoryVariable = nullptr) {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    TsvRun run;
    run.code = runTsv(args, in, out, err, startDirectoryVariable);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// Comparisons by index or with a list of several names count on the entries coming sorted. Checks
// that no temporary stays behind count on the list holding more than dictionaries.
std::vector<std::string> dictionaryFiles() { return testing::directoryEntries("slowniki"); }

// Has no description line, so entry i stands on line i. A caller that puts a description in front
// moves each entry down by one.
std::string numberedList(int count) {
    std::string text;
    for (int i = 1; i <= count; ++i) text += "w" + std::to_string(i) + "\tm" + std::to_string(i) + "\n";
    return text;
}

// GoogleTest builds a new fixture for each test, so no test sees the files of another.
struct TsvCommandTest : ::testing::Test {
    TempDirectory dir;
};

// An entry is a word and three meanings. Empty meanings have to stay as empty lines in the
// dictionary, or the entries after them would shift.
TEST_F(TsvCommandTest, RoundTripKeepsLettersEmptyMeaningsAndTheDikBytes) {
    const std::string text =
        "#description:Niemiecki – łatwe słówka\n"
        "schön\tładny\tpiękny\t\n"
        "Straße\tulica\t\t\n"
        "Ärger\tzłość\tgniew\tirytacja\n";
    writeFileBytes("lista.tsv", text);
    TsvRun imported = tsv({"import", "lista.tsv", "Niem"});
    // One character outside the code page refuses the whole list, here the en dash in the
    // description.
    EXPECT_EQ(imported.code, kTsvInputProblem) << "the dash is not in code page 852: " << imported.err;
    EXPECT_EQ(imported.err,
              "zapamix-tsv: lista.tsv:1: the description holds \"–\" (U+2013), which code page 852 lacks; "
              "--transliterate writes it as \"-\"\n"
              "zapamix-tsv: nothing written\n");
    EXPECT_EQ(dictionaryFiles(), std::vector<std::string>{});

    // Swaps only the first line and keeps the entries. Their trailing tabs are already what export
    // writes, so the export below can be compared with this text unchanged.
    const std::string good = "#description:Niemiecki - łatwe słówka\n" + text.substr(text.find('\n') + 1);
    writeFileBytes("lista.tsv", good);
    imported = tsv({"import", "lista.tsv", "Niem"});
    ASSERT_EQ(imported.code, kTsvDone) << imported.err;
    EXPECT_EQ(imported.err, "zapamix-tsv: wrote slowniki/Niem.dik, 3 entries\n");
    // The expected file spelled out: the description, then four lines for each entry, all ended by
    // CR LF and encoded in code page 852 by _cp.
    const std::string dik = std::string(
        "Niemiecki - łatwe słówka\r\n"
        "schön\r\nładny\r\npiękny\r\n\r\n"
        "Straße\r\nulica\r\n\r\n\r\n"
        "Ärger\r\nzłość\r\ngniew\r\nirytacja\r\n"_cp);
    EXPECT_EQ(fileBytes("slowniki/Niem.dik"), dik);

    // Names are looked up without regard to case: NIEM finds Niem.dik, and the import as niem
    // below replaces that file under its old spelling.
    TsvRun exported = tsv({"export", "NIEM"});
    ASSERT_EQ(exported.code, kTsvDone) << exported.err;
    EXPECT_EQ(exported.out, good);
    EXPECT_EQ(exported.err, "");

    // Back in from standard input, over the old file: the same bytes.
    TsvRun again = tsv({"--force", "import", "-", "niem"}, exported.out);
    ASSERT_EQ(again.code, kTsvDone) << again.err;
    EXPECT_EQ(fileBytes("slowniki/Niem.dik"), dik);
    EXPECT_EQ(dictionaryFiles(), std::vector<std::string>{"Niem.dik"});
}

// A dictionary from DOS may hold control bytes; they travel as the glyphs the
// program shows and come back as the same bytes. Not 0x15, whose glyph is
// the code page's own section sign, and comes back as that.
TEST_F(TsvCommandTest, ControlBytesSurviveTheRoundTripAsTheirGlyphs) {
    std::string controls;
    // CR is left out because it ends a line, and 0x1A because it marks the end of a DOS text file.
    // Tab and LF stay in, so a lone LF must be read as part of a word. That makes 28 bytes.
    for (int b = 0x01; b < 0x20; ++b)
        if (b != '\r' && b != 0x1A && b != 0x15) controls.push_back(static_cast<char>(b));
    // One entry: the word takes the first 15 control bytes, the first meaning the other 13 and
    // 0x7F. Both stay below the limit of 30 characters. The second meaning holds a tab, which must
    // not split it on the way back.
    const std::string dik = "opis\x07\r\n" + controls.substr(0, 15) + "\r\n" + controls.substr(15) +
                            "\x7F\r\nb\tc\r\n\r\n";
    std::filesystem::create_directory("slowniki");
    writeFileBytes("slowniki/dos.dik", dik);
    TsvRun exported = tsv({"export", "dos"});
    ASSERT_EQ(exported.code, kTsvDone) << exported.err;
    // Tab and LF are not searched for, since they separate the cells and lines of the exported
    // text.
    EXPECT_EQ(exported.out.find_first_of("\x01\x07\x7F"), std::string::npos) << "controls go out as glyphs";
    // The 21 are bytes: 13 for "#description:", 4 for "opis", 3 for the bullet in UTF-8 and 1 for
    // the line feed.
    EXPECT_EQ(exported.out.substr(0, 21), "#description:opis•\n");
    TsvRun again = tsv({"--force", "import", "-", "dos"}, exported.out);
    ASSERT_EQ(again.code, kTsvDone) << again.err;
    EXPECT_EQ(fileBytes("slowniki/dos.dik"), dik);
}

// A list as another program wrote it, imported from a copy beside the test
// with the options given.
TsvRun importFixture(const std::string& file, const std::string& name, std::vector<std::string> args) {
    // The second import in a test finds the copy already there. Without the check copy_file would
    // throw, as by default it does not overwrite.
    if (!fs::exists(file)) fs::copy_file(fs::path(ZAPAMIX_TSV_FIXTURES) / file, file);
    // The options end up in front of the command word.
    args.insert(args.end(), {"import", file, name});
    return tsv(args);
}

TEST_F(TsvCommandTest, AnAnkiExportWithHeadersHtmlAndTags) {
    TsvRun refused = importFixture("anki-notes.txt", "FRANC", {});
    EXPECT_EQ(refused.code, kTsvInputProblem);
    // rfind with position 0 tests whether the text starts with this message, so problems reported
    // after it do not matter.
    EXPECT_EQ(refused.err.rfind("zapamix-tsv: anki-notes.txt:9: the word holds \"ê\" (U+00EA), which code page 852 "
                                "lacks; --transliterate writes it as \"e\"\n",
                                0),
              0u)
        << refused.err;
    EXPECT_EQ(dictionaryFiles(), std::vector<std::string>{});

    TsvRun imported = importFixture("anki-notes.txt", "FRANC", {"--transliterate"});
    ASSERT_EQ(imported.code, kTsvDone) << imported.err;
    // Replaced characters are notices and do not stop the import. The expected text has one notice
    // for a character, with the line it was met on.
    EXPECT_EQ(imported.err,
              "zapamix-tsv: anki-notes.txt:9: \"ê\" (U+00EA) written as \"e\"\n"
              "zapamix-tsv: anki-notes.txt:10: \"’\" (U+2019) written as \"'\"\n"
              "zapamix-tsv: anki-notes.txt:10: \"œ\" (U+0153) written as \"oe\"\n"
              "zapamix-tsv: anki-notes.txt:11: \"è\" (U+00E8) written as \"e\"\n"
              "zapamix-tsv: anki-notes.txt:16: \"à\" (U+00E0) written as \"a\"\n"
              "zapamix-tsv: wrote slowniki/FRANC.dik, 10 entries\n");
    // Only letters the code page lacks are changed: "a bientôt" loses the accent of its first
    // letter but keeps its ô. One character may become two, as in "l'oeuvre".
    EXPECT_EQ(tsv({"export", "FRANC"}).out,
              "#description:\n"
              "chien\tpies\t\t\n"
              "chat\tkot domowy\t\t\n"
              "la fenetre\tokno okienko\t\t\n"
              "l'oeuvre\tdzieło\t\t\n"
              "le frere\tbrat\t\t\n"
              "rouge\tczerwony\t\t\n"
              "etre\tbyć & istnieć\t\t\n"
              "tres\tbardzo\t\t\n"
              "l'eau\twoda\t\t\n"
              "a bientôt\tdo zobaczenia (pożegnanie)\t\t\n");
}

TEST_F(TsvCommandTest, ASpreadsheetsQuotedCsvWithCommasAndLineBreaksInCells) {
    TsvRun imported = importFixture("libreoffice-slowka.csv", "ANG", {"--transliterate", "--cut"});
    ASSERT_EQ(imported.code, kTsvDone) << imported.err;
    // Guessing the separator is reported too, so a list split at the wrong character can be
    // traced.
    EXPECT_EQ(imported.err,
              "zapamix-tsv: libreoffice-slowka.csv:1: no tab in the first line: read as separated by commas "
              "(--separator=CHAR sets another)\n"
              "zapamix-tsv: libreoffice-slowka.csv:7: \"ï\" (U+00EF) written as \"i\"\n"
              "zapamix-tsv: libreoffice-slowka.csv:9: cut meaning 2 to 30 characters\n"
              "zapamix-tsv: wrote slowniki/ANG.dik, 12 entries\n");
    // The cut counts characters, not bytes: "cieszyć się na (coś, co nastąp" has exactly 30.
    // Quotes inside a cell, as in 12" record, go out bare; a cell that begins with one is quoted,
    // as a later test shows.
    EXPECT_EQ(tsv({"export", "ANG"}).out,
              "#description:\n"
              "to get\tdostać, otrzymać\tstać się\t\n"
              "to get up\twstawać (z łóżka)\t\t\n"
              "well, well\tno, no\tproszę, proszę\t\n"
              "the \"Big Apple\"\tNowy Jork\t\t\n"
              "café\tkawiarnia\t\t\n"
              "naive\tnaiwny\tłatwowierny\t\n"
              "résumé\tCV, życiorys\tstreszczenie\t\n"
              "to look forward to\tnie móc się doczekać\tcieszyć się na (coś, co nastąp\t\n"
              "rock 'n' roll\trock and roll\t\t\n"
              "12\" record\tpłyta 12-calowa\t\t\n"
              "to and fro\ttam i z powrotem\tw tę; i we w tę\t\n"
              "fiancé\tnarzeczony\t\t\n");
}

TEST_F(TsvCommandTest, APolishSpreadsheetsWindows1250CsvWithItsHeaderRow) {
    TsvRun refused = importFixture("excel-slowka.csv", "ANG", {});
    EXPECT_EQ(refused.code, kTsvInputProblem);
    EXPECT_EQ(refused.err,
              "zapamix-tsv: excel-slowka.csv is not UTF-8 (line 1, byte 2); it reads without fault as Windows-1250: "
              "try --encoding=windows-1250\n"
              "zapamix-tsv: nothing written\n");
    EXPECT_EQ(dictionaryFiles(), std::vector<std::string>{});

    TsvRun imported = importFixture("excel-slowka.csv", "ANG", {"--encoding=windows-1250", "--header"});
    ASSERT_EQ(imported.code, kTsvDone) << imported.err;
    EXPECT_EQ(imported.err,
              "zapamix-tsv: excel-slowka.csv:1: no tab in the first line: read as separated by semicolons "
              "(--separator=CHAR sets another)\n"
              "zapamix-tsv: wrote slowniki/ANG.dik, 12 entries\n");
    EXPECT_EQ(tsv({"export", "ANG"}).out,
              "#description:\n"
              "to get\tdostać\totrzymać\t\n"
              "the apple\tjabłko\t\t\n"
              "to look forward to\tcieszyć się na coś\tnie móc się doczekać\t\n"
              "well; well\tno, no\t\t\n"
              "a piece of cake\tbułka z masłem\tłatwizna\t\n"
              "the hedgehog\tjeż\t\t\n"
              "the branch\tgałąź\tkonar\t\n"
              "badly\tźle\tniedobrze\t\n"
              "the price\tcena\tkoszt\t\n"
              "12\" record\tpłyta 12-calowa\t\t\n"
              "Poland\tPolska\t\t\n"
              "the bee\tpszczoła\t\t\n");
}

// "zażółć\tgęślą jaźń" as each encoding writes it.
const std::string kPangramCp1250 = "za\xBF\xF3\xB3\xE6\tg\xEA\x9Cl\xB9 ja\x9F\xF1\n";
const std::string kPangramLatin2 = "za\xBF\xF3\xB3\xE6\tg\xEA\xB6l\xB1 ja\xBC\xF1\n";
const std::string kPangramCp852 = "za\xBE\xA2\x88\x86\tg\xA9\x98l\xA5 ja\xAB\xE4\n";

TEST_F(TsvCommandTest, AListThatIsNotUtf8GetsOneMessageNamingTheEncodingsItReadsAs) {
    struct Case {
        const char* what;
        std::string bytes;
        std::vector<std::string> options;
        std::string message;  // after the file's name
    };
    const std::vector<Case> cases = {
        {"Windows-1250 with letters that are controls in ISO-8859-2", kPangramCp1250, {},
         "is not UTF-8 (line 1, byte 3); it reads without fault as Windows-1250: try --encoding=windows-1250"},
        {"letters both encodings share", "d\xB3o\xF1\tr\xEAka\n", {},
         "is not UTF-8 (line 1, byte 2); it reads without fault as Windows-1250 or ISO-8859-2: "
         "try --encoding=windows-1250"},
        {"the reading with more Polish letters first", kPangramLatin2, {},
         "is not UTF-8 (line 1, byte 3); it reads without fault as ISO-8859-2 or Windows-1250: "
         "try --encoding=iso-8859-2"},
        {"code page 852", kPangramCp852, {},
         "is not UTF-8 (line 1, byte 3); it reads without fault as code page 852: try --encoding=cp852"},
        {"the line and byte", "kot\tcat\r\npies\tdog\r\nw\xEA\xBF\tsnake\r\n", {},
         "is not UTF-8 (line 3, byte 2); it reads without fault as Windows-1250 or ISO-8859-2: "
         "try --encoding=windows-1250"},
        {"UTF-16 by its byte order mark", std::string("\xFF\xFEk\0o\0t\0\t\0c\0a\0t\0\n\0", 18), {},
         "is not UTF-8 (line 1, byte 1); it reads without fault as UTF-16: try --encoding=utf-16"},
        {"none fits", std::string("a\0\xFF\tb\n", 6), {},
         "is not UTF-8 (line 1, byte 3); nor does it read without fault as Windows-1250, ISO-8859-2 or code page "
         "852: --encoding=NAME takes any encoding that iconv -l lists"},
        {"UTF-8 named", kPangramCp1250, {"--encoding=UTF8"},
         "is not UTF-8 (line 1, byte 3); it reads without fault as Windows-1250: try --encoding=windows-1250"},
        {"a byte the encoding named lacks", kPangramCp852, {"--encoding=windows-1250"},
         "does not read as Windows-1250 (line 1, byte 5: 0x88 stands for no character in it); it reads without "
         "fault as code page 852: try --encoding=cp852"},
        {"a control character in the encoding named", kPangramCp1250, {"--encoding=latin2"},
         "does not read as ISO-8859-2 (line 1, byte 10: 0x9C stands for a control character in it); it reads "
         "without fault as Windows-1250: try --encoding=windows-1250"},
        {"UTF-8 read as Windows-1250", "Łóź\tmiasto\n", {"--encoding=cp1250"},
         "does not read as Windows-1250 (line 1, byte 2: 0x81 stands for no character in it); it reads without "
         "fault as UTF-8: try --encoding=utf-8"},
    };
    for (const Case& c : cases) {
        writeFileBytes("lista.csv", c.bytes);
        std::vector<std::string> args = c.options;
        args.insert(args.end(), {"import", "lista.csv", "A"});
        TsvRun run = tsv(args);
        EXPECT_EQ(run.code, kTsvInputProblem) << c.what;
        EXPECT_EQ(run.err, "zapamix-tsv: lista.csv " + c.message + "\nzapamix-tsv: nothing written\n") << c.what;
    }
    EXPECT_EQ(tsv({"import", "-", "A"}, kPangramCp1250).err.rfind("zapamix-tsv: the standard input is not UTF-8", 0),
              0u);
    EXPECT_EQ(dictionaryFiles(), std::vector<std::string>{});
    // Where nothing is read from them, such bytes stay as harmless as before.
    writeFileBytes("anki.txt", "#tags column:3\nkot\tcat\tzwierz\xEA\n");
    EXPECT_EQ(tsv({"import", "anki.txt", "A"}).code, kTsvDone);
}

TEST_F(TsvCommandTest, EncodingsByTheirUsualNamesInAnyCaseOrAsIconvNamesThem) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"utf-8", "zażółć\tgęślą jaźń\n"}, {"UTF8", "zażółć\tgęślą jaźń\n"}, {"windows-1250", kPangramCp1250},
        {"CP1250", kPangramCp1250}, {"ISO-8859-2", kPangramLatin2}, {"Latin2", kPangramLatin2},
        {"cp852", kPangramCp852}, {"IBM852", kPangramCp852},
    };
    for (const auto& [name, bytes] : cases) {
        writeFileBytes("p.txt", bytes);
        TsvRun run = tsv({"--force", "--encoding=" + name, "import", "p.txt", "P"});
        ASSERT_EQ(run.code, kTsvDone) << name << run.err;
        EXPECT_EQ(tsv({"export", "P"}).out, "#description:\nzażółć\tgęślą jaźń\t\t\n") << name;
    }
    writeFileBytes("fr.txt", "caf\xE9\tkawiarnia\n");
    ASSERT_EQ(tsv({"--encoding=windows-1252", "import", "fr.txt", "FR"}).code, kTsvDone);
    EXPECT_EQ(tsv({"export", "FR"}).out, "#description:\ncafé\tkawiarnia\t\t\n");
    EXPECT_EQ(tsv({"--encoding=klingon", "import", "fr.txt", "FR"}).err,
              "zapamix-tsv: unknown encoding 'klingon': --encoding takes utf-8, windows-1250, iso-8859-2, cp852 or "
              "another encoding that iconv -l lists; see zapamix-tsv --help\n");
}

// The same list is tried twice: without options it is refused for what it holds, with
// --transliterate and --cut it goes in with notices.
TEST_F(TsvCommandTest, AFreeDictDictionaryConvertedToTabSeparatedText) {
    TsvRun refused = importFixture("freedict-fra-pol.tsv", "FRAPOL", {});
    EXPECT_EQ(refused.code, kTsvInputProblem);
    EXPECT_NE(refused.err.find("zapamix-tsv: freedict-fra-pol.tsv:6: meaning 1 has 33 characters, more than 30 "
                               "(--cut cuts it)\n"),
              std::string::npos);
    // The list of problems is cut short and ends with the number left out, so a large bad list
    // does not flood the terminal.
    EXPECT_NE(refused.err.find("zapamix-tsv: ... and 43 more\nzapamix-tsv: nothing written\n"), std::string::npos);

    TsvRun imported = importFixture("freedict-fra-pol.tsv", "FRAPOL", {"--transliterate", "--cut"});
    ASSERT_EQ(imported.code, kTsvDone) << imported.err;
    EXPECT_EQ(imported.err,
              "zapamix-tsv: freedict-fra-pol.tsv:1: \"à\" (U+00E0) written as \"a\"\n"
              "zapamix-tsv: freedict-fra-pol.tsv:6: cut meaning 1 to 30 characters\n"
              "zapamix-tsv: freedict-fra-pol.tsv:7: cut the word to 30 characters\n"
              "zapamix-tsv: freedict-fra-pol.tsv:7: cut meaning 1 to 30 characters\n"
              "zapamix-tsv: freedict-fra-pol.tsv:8: \"œ\" (U+0153) written as \"oe\"\n"
              "zapamix-tsv: freedict-fra-pol.tsv:20: \"è\" (U+00E8) written as \"e\"\n"
              "zapamix-tsv: freedict-fra-pol.tsv:25: \"’\" (U+2019) written as \"'\"\n"
              "zapamix-tsv: freedict-fra-pol.tsv:44: cut the word to 30 characters\n"
              "zapamix-tsv: freedict-fra-pol.tsv:44: cut meaning 1 to 30 characters\n"
              "zapamix-tsv: freedict-fra-pol.tsv:45: cut meaning 1 to 30 characters\n"
              "zapamix-tsv: freedict-fra-pol.tsv:53: \"ê\" (U+00EA) written as \"e\"\n"
              "zapamix-tsv: wrote slowniki/FRAPOL.dik, 56 entries\n");
    const std::string out = tsv({"export", "FRAPOL"}).out;
    // 57 lines are the description and 56 entries.
    EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 57);
    EXPECT_NE(out.find("\na l'oeil nu\tgołym okiem\t\t\n"), std::string::npos);
    EXPECT_NE(out.find("\na peine\tledwie\tledwo\t\n"), std::string::npos);
    // Both cells are cut to exactly 30 characters. The meaning ends in a space because the cut
    // does not trim what it leaves.
    EXPECT_NE(out.find("\na cheval donné on ne regarde p\tdarowanemu koniowi w zeby nie \t\t\n"), std::string::npos);
}

// Whatever the program reads from a dictionary, export writes and import
// takes back: a description as long as a dictionary holds, with a note where
// the screens show less of it.
TEST_F(TsvCommandTest, ADescriptionLongerThanTheScreensShowComesBack) {
    fs::create_directory("slowniki");
    // 250 letters and the 5 of "pisów" make 255 characters. In code page 852 that is 255 bytes, in
    // UTF-8 256, so a limit counted on the UTF-8 text would refuse it.
    const std::string description = std::string(250, 'o') + "pisów";
    const std::string dik = std::string(utf8ToCp852(description)) + "\r\n\"a\"\r\nb\r\n\r\n\r\n";
    writeFileBytes("slowniki/dlugi.dik", dik);
    TsvRun exported = tsv({"export", "dlugi"});
    ASSERT_EQ(exported.code, kTsvDone) << exported.err;
    // A word that begins with a quote is exported as a quoted cell: its own quotes are doubled and
    // a pair is put around them, which turns "a" into """a""".
    EXPECT_EQ(exported.out, "#description:" + description + "\n\"\"\"a\"\"\"\tb\t\t\n");
    TsvRun again = tsv({"--force", "import", "-", "dlugi"}, exported.out);
    ASSERT_EQ(again.code, kTsvDone) << again.err;
    // The length is only noted, and the description is stored whole, as the byte comparison below
    // shows.
    EXPECT_EQ(again.err,
              "zapamix-tsv: -:1: the description has 255 characters; the program's screens show its first 40\n"
              "zapamix-tsv: wrote slowniki/dlugi.dik, 1 entry\n");
    EXPECT_EQ(fileBytes("slowniki/dlugi.dik"), dik);
}

TEST_F(TsvCommandTest, FirstWordWithAHashSurvivesTheRoundTrip) {
    // The blank line makes no entry, and the # that follows must be read as a word, not as the
    // start of a header or comment.
    writeFileBytes("a.tsv", "#description:Znaki\n\n#\tkrzyżyk\n");
    ASSERT_EQ(tsv({"import", "a.tsv", "ZNAKI"}).code, kTsvDone);
    const std::string dik = fileBytes("slowniki/ZNAKI.dik");
    EXPECT_EQ(dik, "Znaki\r\n#\r\n" + std::string("krzyżyk"_cp) + "\r\n\r\n\r\n");
    TsvRun exported = tsv({"export", "znaki"});
    // What export writes for such a word is not pinned here, only that import reads it back to the
    // same bytes.
    ASSERT_EQ(tsv({"import", "--force", "-", "ZNAKI"}, exported.out).code, kTsvDone);
    EXPECT_EQ(fileBytes("slowniki/ZNAKI.dik"), dik);
}

TEST_F(TsvCommandTest, SixteenThousandLinesAreRefusedOrSplitIntoHundreds) {
    writeFileBytes("duza.tsv", "#description:Duża lista\n" + numberedList(16000));
    TsvRun refused = tsv({"import", "duza.tsv", "DUZA"});
    EXPECT_EQ(refused.code, kTsvInputProblem);
    EXPECT_EQ(refused.err,
              "zapamix-tsv: duza.tsv:102: entry 101: a dictionary holds at most 100 entries (--split writes several)\n"
              "zapamix-tsv: nothing written\n");
    // The refusal comes before the directory is made.
    EXPECT_FALSE(fs::exists("slowniki"));

    // 16000 entries make 160 parts, which need three digits. With the 7 letters of ABCDEFG that is
    // 10 characters, over the 8 a name may have; DUZA with three digits has 7.
    TsvRun tooLong = tsv({"--split", "import", "duza.tsv", "ABCDEFG"});
    EXPECT_EQ(tooLong.code, kTsvInputProblem);
    EXPECT_EQ(tooLong.err,
              "zapamix-tsv: the name ABCDEFG001 would be longer than 8 characters: choose a shorter NAME; "
              "nothing written\n");
    EXPECT_FALSE(fs::exists("slowniki"));

    // The parts sort in order, and one sync of the directory puts them all
    // on disk: a second one would fail here.
    failReplacementStep(ReplacementStep::syncDirectory, 2, EIO);
    TsvRun split = tsv({"import", "duza.tsv", "DUZA", "--split"});
    // Cleared before the assertion, which would leave the test on failure and keep the fault set
    // for later ones.
    clearReplacementFaults();
    ASSERT_EQ(split.code, kTsvDone) << split.err;
    const std::vector<std::string> files = dictionaryFiles();
    ASSERT_EQ(files.size(), 160u);
    EXPECT_EQ(files[0], "DUZA001.dik");
    // The leading zeros make the order by name the order of the parts.
    EXPECT_EQ(files[9], "DUZA010.dik");
    EXPECT_EQ(files[159], "DUZA160.dik");
    const std::string first = fileBytes("slowniki/DUZA001.dik");
    // The first 24 bytes are the description and the whole first entry: 10 + 2, then 4 for "w1", 4
    // for "m1" and 4 for two empty meanings.
    EXPECT_EQ(first.substr(0, 24), std::string("Duża lista\r\nw1\r\nm1\r\n\r\n\r\n"_cp).substr(0, 24));
    TsvRun last = tsv({"export", "duza160"});
    // Each of the last two lines is 16 bytes long, hence 32.
    EXPECT_EQ(last.out.substr(last.out.size() - 32), "w15999\tm15999\t\t\nw16000\tm16000\t\t\n");
    // The description line and 100 entries; the last part is full.
    EXPECT_EQ(std::count(last.out.begin(), last.out.end(), '\n'), 101);
}

// 150 entries make two parts, so a single digit is enough. The failing sync comes after both files
// are in place: they stay and are reported as written, yet the exit code tells of a problem.
TEST_F(TsvCommandTest, PartsAreNumberedAsWideAsTheirCountAndAFailedSyncIsReported) {
    writeFileBytes("a.tsv", numberedList(150));
    failReplacementStep(ReplacementStep::syncDirectory, 1, EIO);
    TsvRun split = tsv({"--split", "import", "a.tsv", "abc"});
    clearReplacementFaults();
    EXPECT_EQ(split.code, kTsvInputProblem);
    EXPECT_EQ(split.err,
              "zapamix-tsv: wrote slowniki/abc1.dik, 100 entries\n"
              "zapamix-tsv: wrote slowniki/abc2.dik, 50 entries\n"
              "zapamix-tsv: syncing the directory slowniki: write error (Runtime error 101 at saveDictionary.)\n");
    EXPECT_EQ(dictionaryFiles(), (std::vector<std::string>{"abc1.dik", "abc2.dik"}));
}

TEST_F(TsvCommandTest, NoMoreDictionariesThanTheProgramLists) {
    fs::create_directory("slowniki");
    // 249 files leave room for exactly one more, so the import of NOWY tests that the limit of 250
    // itself is allowed.
    for (int i = 1; i <= 249; ++i) writeFileBytes("slowniki/D" + std::to_string(i) + ".dik", "\r\n");
    writeFileBytes("a.tsv", "a\tb\n");
    ASSERT_EQ(tsv({"import", "a.tsv", "NOWY"}).code, kTsvDone);
    // The count is still 250 here. A check that counted a replaced dictionary as new would refuse
    // this.
    ASSERT_EQ(tsv({"import", "--force", "a.tsv", "D1"}).code, kTsvDone) << "a replaced one adds none";
    TsvRun refused = tsv({"import", "a.tsv", "NOWSZY"});
    EXPECT_EQ(refused.code, kTsvInputProblem);
    EXPECT_EQ(refused.err,
              "zapamix-tsv: slowniki would hold 251 dictionaries, more than the 250 the program lists; "
              "nothing written\n");
    EXPECT_EQ(dictionaryFiles().size(), 250u);
}

// The match ignores the case of the name and of the extension. On a file system that tells case
// apart, a plain lookup would miss the old file and put a second one beside it.
TEST_F(TsvCommandTest, ExistingDictionaryInAnyCaseIsReplacedOnlyWithForce) {
    fs::create_directory("slowniki");
    writeFileBytes("slowniki/Angielsk.DIK", "Stary\r\nold\r\nstary\r\n\r\n\r\n");
    writeFileBytes("a.tsv", "#description:Nowy\nnew\tnowy\n");
    TsvRun refused = tsv({"import", "a.tsv", "ANGIELSK"});
    EXPECT_EQ(refused.code, kTsvInputProblem);
    EXPECT_EQ(refused.err,
              "zapamix-tsv: the dictionary ANGIELSK exists (slowniki/Angielsk.DIK); --force replaces it\n"
              "zapamix-tsv: nothing written\n");
    EXPECT_EQ(fileBytes("slowniki/Angielsk.DIK"), "Stary\r\nold\r\nstary\r\n\r\n\r\n");

    TsvRun forced = tsv({"import", "--force", "a.tsv", "angielsk"});
    ASSERT_EQ(forced.code, kTsvDone) << forced.err;
    // The content is new but the file keeps its old spelling, whatever was typed.
    EXPECT_EQ(fileBytes("slowniki/Angielsk.DIK"), "Nowy\r\nnew\r\nnowy\r\n\r\n\r\n");
    EXPECT_EQ(dictionaryFiles(), std::vector<std::string>{"Angielsk.DIK"});
}

TEST_F(TsvCommandTest, ImportAndExportUseTheDirectoryWhateverTheCaseOfItsName) {
    fs::create_directory("SLOWNIKI");
    writeFileBytes("lista.tsv", "pies\tdog\n");
    TsvRun imported = tsv({"import", "lista.tsv", "ANG"});
    ASSERT_EQ(imported.code, kTsvDone) << imported.err;
    // This tells something only where the file system distinguishes case; elsewhere the name would
    // find SLOWNIKI.
    EXPECT_FALSE(fs::exists("slowniki"));
    // A list without a description gives a dictionary whose first line is empty.
    EXPECT_EQ(fileBytes("SLOWNIKI/ANG.dik"), "\r\npies\r\ndog\r\n\r\n\r\n");
    EXPECT_EQ(tsv({"export", "ANG"}).out, "#description:\npies\tdog\t\t\n");
}

TEST_F(TsvCommandTest, FailedWriteLeavesTheOldDictionaryWhole) {
    fs::create_directory("slowniki");
    writeFileBytes("slowniki/ang.dik", "Stary\r\n");
    // On POSIX a rename over a read-only file needs only a writable directory, so the refusal has
    // to come from the file's own mode.
    chmod("slowniki/ang.dik", 0444);
    writeFileBytes("a.tsv", "new\tnowy\n");
    TsvRun failed = tsv({"import", "--force", "a.tsv", "ANG"});
    EXPECT_EQ(failed.code, kTsvInputProblem);
    EXPECT_EQ(failed.err,
              "zapamix-tsv: writing slowniki/ANG.dik: access denied (Runtime error 5 at saveDictionary.)\n");
    EXPECT_EQ(fileBytes("slowniki/ang.dik"), "Stary\r\n");
    // No temporary file may remain after the failure.
    EXPECT_EQ(dictionaryFiles(), std::vector<std::string>{"ang.dik"});
}

TEST_F(TsvCommandTest, WrongCommandLinesEndWithTwoAndTouchNothing) {
    writeFileBytes("a.tsv", "a\tb\n");
    const std::vector<std::vector<std::string>> cases = {
        {}, {"import", "a.tsv"}, {"import", "a.tsv", "A", "B"}, {"export"}, {"frob"}, {"--bogus", "export", "A"},
        {"export", "--cut", "A"}, {"import", "a.tsv", "NINECHARS"}, {"import", "a.tsv", "a.b"},
        {"import", "a.tsv", ""}, {"import", "a.tsv", "€"}, {"import", "a.tsv", "a\tb"}, {"--help", "export", "A"},
        {"--separator=ab", "import", "a.tsv", "A"}, {"--separator=\"", "import", "a.tsv", "A"},
        {"--separator=", "import", "a.tsv", "A"}, {"--separator=ż", "import", "a.tsv", "A"},
        {"--transliterate", "export", "A"}, {"--separator=tab", "export", "A"},
        {"--encoding=klingon", "import", "a.tsv", "A"}, {"--encoding=", "import", "a.tsv", "A"},
        {"--encoding=latin2//TRANSLIT", "import", "a.tsv", "A"}, {"--separator", "ab", "import", "a.tsv", "A"},
        {"--encoding=cp852", "export", "A"}, {"--header", "export", "A"},
    };
    for (const auto& args : cases) {
        TsvRun run = tsv(args);
        std::string shown;
        for (const auto& a : args) shown += "[" + a + "]";
        EXPECT_EQ(run.code, kTsvWrongCommandLine) << shown;
        EXPECT_NE(run.err.find("see zapamix-tsv --help"), std::string::npos) << shown << run.err;
        EXPECT_EQ(run.err.find('\t'), std::string::npos) << "control bytes are shown escaped";
    }
    EXPECT_FALSE(fs::exists("slowniki"));
    EXPECT_EQ(tsv({"--version"}).out, "zapamix-tsv 1.1.0\nCopyright (c) The Zapamix developers. MIT (Expat) licence.\n");
    EXPECT_EQ(tsv({"--help"}).code, kTsvDone);
    EXPECT_EQ(tsv({"-V"}).out, tsv({"--version"}).out);
    EXPECT_EQ(tsv({"-h"}).out, tsv({"--help"}).out);
}

TEST_F(TsvCommandTest, AnOptionsValueFollowsAnEqualsSignOrComesAsTheNextArgument) {
    // Commas and semicolons, so that the separator given is the one read.
    writeFileBytes("p.csv", "\xBF\xF3\xB3w,turtle;tortoise;x\n");
    const std::vector<std::vector<std::string>> spellings = {
        {"--separator=,", "--encoding=windows-1250"},
        {"--separator", ",", "--encoding", "windows-1250"},
        {"--encoding", "cp1250", "--separator=comma"},
        {"import", "p.csv", "P", "--separator", ",", "--encoding", "windows-1250"},
    };
    for (const auto& options : spellings) {
        std::vector<std::string> args = {"--force"};
        args.insert(args.end(), options.begin(), options.end());
        if (options[0] != "import") args.insert(args.end(), {"import", "p.csv", "P"});
        const TsvRun run = tsv(args);
        EXPECT_EQ(run.code, kTsvDone) << options[0] << " " << options[1] << ": " << run.err;
        EXPECT_EQ(tsv({"export", "P"}).out, "#description:\nżółw\tturtle;tortoise;x\t\t\n") << options[1];
    }
    // The next argument is the value whatever it looks like.
    writeFileBytes("d.txt", "kot-cat\n");
    ASSERT_EQ(tsv({"--separator", "-", "import", "d.txt", "D"}).code, kTsvDone);
    EXPECT_EQ(tsv({"export", "D"}).out, "#description:\nkot\tcat\t\t\n");

    const std::pair<std::vector<std::string>, std::string> refusals[] = {
        {{"import", "p.csv", "Q", "--separator"}, "--separator needs a CHAR"},
        {{"import", "p.csv", "Q", "--encoding"}, "--encoding needs a NAME"},
        {{"--separator", "--", "import", "p.csv", "Q"},
         "--separator takes one ASCII character but the double quote, or tab, comma, semicolon, space, pipe or "
         "colon"},
    };
    for (const auto& [args, why] : refusals) {
        const TsvRun run = tsv(args);
        EXPECT_EQ(run.code, kTsvWrongCommandLine) << why;
        EXPECT_EQ(run.err, "zapamix-tsv: " + why + "; see zapamix-tsv --help\n");
    }
    EXPECT_EQ(dictionaryFiles(), (std::vector<std::string>{"D.dik", "P.dik"}));
}

TEST_F(TsvCommandTest, ExportNeedsTheDictionaryAndCreatesNothing) {
    TsvRun noDirectory = tsv({"export", "ANG"});
    EXPECT_EQ(noDirectory.code, kTsvInputProblem);
    // The end of the message is the system's own text, so this comparison expects English
    // messages.
    EXPECT_EQ(noDirectory.err, "zapamix-tsv: cannot enter the directory slowniki here: No such file or directory\n");
    EXPECT_FALSE(fs::exists("slowniki"));
    fs::create_directory("slowniki");
    // With the directory present the message changes: it is now the dictionary that is missing.
    TsvRun missing = tsv({"export", "ANG"});
    EXPECT_EQ(missing.code, kTsvInputProblem);
    EXPECT_EQ(missing.err, "zapamix-tsv: there is no dictionary ANG in slowniki\n");
    TsvRun unreadable = tsv({"import", "brak.tsv", "ANG"});
    EXPECT_EQ(unreadable.code, kTsvInputProblem);
    EXPECT_EQ(unreadable.err, "zapamix-tsv: cannot read brak.tsv: No such file or directory\n");
    EXPECT_EQ(dictionaryFiles(), std::vector<std::string>{});
}

// A leftover must go whether the run reads or writes, so it is planted anew for each command, and
// both have to succeed despite it.
TEST_F(TsvCommandTest, EitherCommandRemovesWhatAKilledSaveLeft) {
    fs::create_directory("slowniki");
    writeFileBytes("slowniki/ANG.dik", "Opis\r\n");
    writeFileBytes("a.tsv", "a\tb\n");
    for (const std::vector<std::string>& args : {std::vector<std::string>{"export", "ANG"},
                                                  std::vector<std::string>{"import", "--force", "a.tsv", "ANG"}}) {
        writeAbandonedTemporary("slowniki", "ANG.dik");
        EXPECT_EQ(tsv(args).code, kTsvDone) << args[0];
        EXPECT_EQ(dictionaryFiles(), std::vector<std::string>{"ANG.dik"}) << args[0];
    }
}

// Runs the command in a child process while this one holds the lock of the
// dictionary directory, as another copy of the program between its check
// and its rename would; once the command has written its temporaries,
// meanwhile runs, and the lock is let go.
TsvRun tsvWhileLocked(const std::vector<std::string>& args, std::size_t temporaries,
                      const std::function<void()>& meanwhile) {
    const FileDescriptor directory(open("slowniki", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    flock(directory.get(), LOCK_EX);
    std::array<int, 2> report{};
    if (pipe(report.data()) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        const TsvRun run = tsv(args);
        const bool told = write(report[1], run.err.data(), run.err.size()) == static_cast<ssize_t>(run.err.size());
        _exit(told ? run.code : 99);
    }
    close(report[1]);
    const auto waiting = [] {
        const std::vector<std::string> names = dictionaryFiles();
        return static_cast<std::size_t>(std::count_if(names.begin(), names.end(), [](const std::string& name) {
            return name.find(".zapamix-tmp.") != std::string::npos;
        }));
    };
    for (int i = 0; i < 20000 && waiting() < temporaries; ++i) usleep(100);
    meanwhile();
    flock(directory.get(), LOCK_UN);
    TsvRun run;
    std::array<char, 4096> buffer{};
    for (ssize_t got; (got = read(report[0], buffer.data(), buffer.size())) > 0;)
        run.err.append(buffer.data(), static_cast<std::size_t>(got));
    close(report[0]);
    int status = 0;
    waitpid(child, &status, 0);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The editor saving a dictionary between the import's look at it and its
// replacement keeps its save, and no part of the import is written.
TEST_F(TsvCommandTest, ADictionaryThatChangedWhileTheImportRanIsNotOverwritten) {
    fs::create_directory("slowniki");
    writeFileBytes("a.tsv", numberedList(150));
    writeFileBytes("b.tsv", numberedList(1));
    for (const bool several : {false, true}) {
        SCOPED_TRACE(several ? "two parts" : "one");
        writeFileBytes("slowniki/ANG.dik", "Stary\r\n");
        writeFileBytes("slowniki/ANG1.dik", "Stary 1\r\n");
        writeFileBytes("slowniki/ANG2.dik", "Stary 2\r\n");
        const fs::path changed = dir.path() / "slowniki" / (several ? "ANG2.dik" : "ANG.dik");
        const std::vector<std::string> args = several ? std::vector<std::string>{"import", "--split", "--force", "a.tsv", "ANG"}
                                                      : std::vector<std::string>{"import", "--force", "b.tsv", "ANG"};
        const TsvRun run = tsvWhileLocked(args, several ? 2 : 1, [&] {
            writeFileBytes(changed.string() + ".new", "Z edytora\r\n");
            fs::rename(changed.string() + ".new", changed);
        });
        EXPECT_EQ(run.code, kTsvInputProblem);
        EXPECT_EQ(run.err, several ? "zapamix-tsv: slowniki/ANG2.dik changed while the import ran; nothing written, "
                                     "no dictionary changed\n"
                                   : "zapamix-tsv: slowniki/ANG.dik changed while the import ran; it was not written\n");
        EXPECT_EQ(fileBytes("slowniki/ANG.dik"), several ? "Stary\r\n" : "Z edytora\r\n");
        EXPECT_EQ(fileBytes("slowniki/ANG1.dik"), "Stary 1\r\n");
        EXPECT_EQ(fileBytes("slowniki/ANG2.dik"), several ? "Z edytora\r\n" : "Stary 2\r\n");
        EXPECT_EQ(dictionaryFiles(), (std::vector<std::string>{"ANG.dik", "ANG1.dik", "ANG2.dik"}));
    }
}

// A lock held far longer than a save takes: the import names the file it
// did not write and leaves it as it was.
TEST_F(TsvCommandTest, ADirectoryLockedTooLongIsReportedAndWritesNothing) {
    fs::create_directory("slowniki");
    writeFileBytes("slowniki/ANG.dik", "Stary\r\n");
    writeFileBytes("b.tsv", numberedList(1));
    const FileDescriptor held(open("slowniki", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    ASSERT_EQ(flock(held.get(), LOCK_EX), 0);
    const TsvRun run = tsv({"import", "--force", "b.tsv", "ANG"});
    EXPECT_EQ(run.code, kTsvInputProblem);
    EXPECT_EQ(run.err, "zapamix-tsv: writing slowniki/ANG.dik: another program kept its directory locked; try again\n");
    EXPECT_EQ(fileBytes("slowniki/ANG.dik"), "Stary\r\n");
    EXPECT_EQ(dictionaryFiles(), std::vector<std::string>{"ANG.dik"});
}

struct SplitFailureCase {
    const char* what;
    StepFault fault;
    std::size_t written;  // parts that stand new
    std::string report;
};

// A split import that fails part way, as on a full disk: up to the first
// rename every old part stays as it was and no temporary is left; a rename
// that fails later leaves the parts before it new, and says so.
TEST_F(TsvCommandTest, ASplitImportThatFailsLeavesEveryOldPartOrSaysWhichAreNew) {
    using enum ReplacementStep;
    const std::vector<SplitFailureCase> cases = {
        {"the seventh part does not fit", {write, 7, ENOSPC}, 0,
         "zapamix-tsv: writing slowniki/ANG07.dik: write error (Runtime error 101 at saveDictionary.); nothing "
         "written, no dictionary changed\n"},
        {"the last part cannot be synced", {sync, 15, EIO}, 0,
         "zapamix-tsv: writing slowniki/ANG15.dik: write error (Runtime error 101 at saveDictionary.); nothing "
         "written, no dictionary changed\n"},
        {"the third rename fails", {rename, 3, EIO}, 2,
         "zapamix-tsv: wrote slowniki/ANG01.dik, 100 entries\n"
         "zapamix-tsv: wrote slowniki/ANG02.dik, 100 entries\n"
         "zapamix-tsv: writing slowniki/ANG03.dik: write error (Runtime error 101 at saveDictionary.); it and the "
         "parts after it were not written\n"},
    };
    fs::create_directory("slowniki");
    writeFileBytes("a.tsv", numberedList(1500));
    for (const SplitFailureCase& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> old;
        for (int part = 1; part <= 15; ++part) {
            old.push_back((part < 10 ? "ANG0" : "ANG") + std::to_string(part) + ".dik");
            writeFileBytes("slowniki/" + old.back(), "Stary " + std::to_string(part) + "\r\n");
        }
        testing::failReplacementSteps({c.fault});
        const TsvRun run = tsv({"import", "--split", "--force", "a.tsv", "ANG"});
        clearReplacementFaults();
        EXPECT_EQ(run.code, kTsvInputProblem);
        EXPECT_EQ(run.err, c.report);
        for (std::size_t i = 0; i < old.size(); ++i) {
            const std::string bytes = fileBytes("slowniki/" + old[i]);
            if (i < c.written) {
                EXPECT_EQ(bytes.substr(0, 2), "\r\n") << old[i];
            } else {
                EXPECT_EQ(bytes, "Stary " + std::to_string(i + 1) + "\r\n") << old[i];
            }
        }
        EXPECT_EQ(dictionaryFiles(), old);
    }
}

// In a shared directory anyone may write, a link another user planted is
// not followed: the victim's file stays, and the command says why.
TEST_F(TsvCommandTest, ALinkAnotherUserPlantedInASharedDirectoryIsNamedAndNotFollowed) {
    if (geteuid() != 0) GTEST_SKIP() << "only root can act as a second user";
    chmod(".", 0755);
    fs::create_directory("slowniki");
    chmod("slowniki", 01777);
    writeFileBytes(".bashrc", "alias ls='ls -F'\n");
    const std::string victim = (dir.path() / ".bashrc").string();
    ASSERT_TRUE(testing::asAnotherUser([&] {
        if (symlink(victim.c_str(), "slowniki/ANG.dik") != 0) _exit(1);
    }));
    writeFileBytes("l.tsv", "pies\tdog\n");
    const TsvRun run = tsv({"--force", "import", "l.tsv", "ANG"});
    EXPECT_EQ(run.code, kTsvInputProblem);
    EXPECT_EQ(run.err,
              "zapamix-tsv: writing slowniki/ANG.dik: the link slowniki/ANG.dik is not followed: it belongs to user "
              "65534 in a directory anyone may write (mode 1777), where only your own links and those of the "
              "directory's owner are followed\n");
    EXPECT_EQ(fileBytes(".bashrc"), "alias ls='ls -F'\n");
    EXPECT_TRUE(fs::is_symlink("slowniki/ANG.dik"));
    EXPECT_EQ(dictionaryFiles(), std::vector<std::string>{"ANG.dik"});
}

TEST_F(TsvCommandTest, FailedDirectorySearchWritesNothing) {
    writeFileBytes("a.tsv", "a\tb\n");
    fs::create_directory("slowniki");
    // The first search fails with EIO. An import that took this for an empty directory could miss
    // an existing dictionary.
    failDirectorySearch(1, EIO);
    TsvRun imported = tsv({"import", "a.tsv", "ANG"});
    // Zeros switch the fault off before the checks.
    failDirectorySearch(0, 0);
    EXPECT_EQ(imported.code, kTsvInputProblem);
    // Only the start is compared, which leaves the runtime error number open.
    EXPECT_EQ(imported.err.rfind("zapamix-tsv: searching the directory slowniki: read error (Runtime error ", 0), 0u)
        << imported.err;
    EXPECT_EQ(dictionaryFiles(), std::vector<std::string>{});
}

// -C DIR and ZAPAMIX_DIR: the command works as if started in DIR (with -C
// FILE included, as with git -C), and the current directory is the same after.
TEST_F(TsvCommandTest, TheStartDirectoryComesFromTheOptionElseTheVariable) {
    fs::create_directories("home/slowniki");
    fs::create_directory("other");
    writeFileBytes("home/a.tsv", "a\tb\n");
    const fs::path start = fs::current_path();
    TsvRun imported = tsv({"-C", "home", "import", "a.tsv", "ANG"});
    ASSERT_EQ(imported.code, kTsvDone) << imported.err;
    EXPECT_EQ(imported.err, "zapamix-tsv: wrote slowniki/ANG.dik, 1 entry\n");
    EXPECT_EQ(fileBytes("home/slowniki/ANG.dik"), "\r\na\r\nb\r\n\r\n\r\n");
    EXPECT_EQ(fs::current_path(), start);

    EXPECT_EQ(tsv({"export", "ANG"}, "", "home").out, "#description:\na\tb\t\t\n");
    // Set once for all in a profile, the variable does not move the list
    // named on the command line: that is where the command was typed.
    writeFileBytes("b.tsv", "c\td\n");
    TsvRun fromHere = tsv({"import", "b.tsv", "NIEM"}, "", "home");
    ASSERT_EQ(fromHere.code, kTsvDone) << fromHere.err;
    EXPECT_EQ(fileBytes("home/slowniki/NIEM.dik"), "\r\nc\r\nd\r\n\r\n\r\n");
    TsvRun notHere = tsv({"import", "a.tsv", "NIEM"}, "", "home");
    EXPECT_EQ(notHere.code, kTsvInputProblem) << "a.tsv is in home, not here";
    EXPECT_EQ(notHere.err, "zapamix-tsv: cannot read a.tsv: No such file or directory\n");
    // With -C the message says where a relative FILE was looked for.
    EXPECT_EQ(tsv({"-C", "home", "import", "b.tsv", "NIEM"}).err,
              "zapamix-tsv: cannot read b.tsv: No such file or directory (with -C, a relative FILE is read from " +
                  (start / "home").string() + ")\n");
    EXPECT_EQ(tsv({"-C", "home", "import", (start / "c.tsv").string(), "NIEM"}).err,
              "zapamix-tsv: cannot read " + (start / "c.tsv").string() + ": No such file or directory\n");
    EXPECT_EQ(tsv({"export", "--directory=home", "ANG"}, "", "other").code, kTsvDone);
    EXPECT_EQ(tsv({"export", "ANG"}, "", "").code, kTsvInputProblem) << "set to nothing: the current directory";
    TsvRun relative = tsv({"--directory", "other", "-C", "../home", "export", "ANG"});
    EXPECT_EQ(relative.code, kTsvDone) << relative.err;

    TsvRun missing = tsv({"export", "ANG"}, "", "nowhere");
    EXPECT_EQ(missing.code, kTsvWrongCommandLine);
    EXPECT_EQ(missing.err,
              "zapamix-tsv: cannot enter the directory 'nowhere' (ZAPAMIX_DIR): No such file or directory\n");
    EXPECT_EQ(tsv({"-C", "home/a.tsv", "export", "ANG"}).err,
              "zapamix-tsv: cannot enter the directory 'home/a.tsv': Not a directory\n");
    EXPECT_EQ(tsv({"export", "ANG", "-C"}).err, "zapamix-tsv: -C needs a DIR; see zapamix-tsv --help\n");
    EXPECT_EQ(tsv({"-C", "home", "--help"}).code, kTsvWrongCommandLine);
    // --help needs no directory, not even a missing one.
    EXPECT_EQ(tsv({"--help"}, "", "nowhere").code, kTsvDone);
    // After "--" it is a word like any other.
    EXPECT_EQ(tsv({"--", "export", "-C"}, "", "home").err, "zapamix-tsv: there is no dictionary -C in slowniki\n");
    EXPECT_EQ(fs::current_path(), start);
    EXPECT_FALSE(fs::exists("slowniki"));
    EXPECT_FALSE(fs::exists("other/slowniki"));
}

}  // namespace
}  // namespace zapamix
