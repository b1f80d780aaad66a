#include "tools/tsv/word_list.h"

#include <gtest/gtest.h>

#include "text/codepage852.h"

namespace zapamix {
namespace {

using Texts = std::array<std::string, 4>;

std::vector<Texts> entriesOf(const WordList& list) {
    std::vector<Texts> out;
    for (const ListEntry& item : list.entries) {
        const WordEntry& e = item.entry;
        out.push_back({e.word, e.meanings[0], e.meanings[1], e.meanings[2]});
    }
    return out;
}

std::string notesOf(const std::vector<LineNote>& notes) {
    std::string out;
    for (const LineNote& note : notes) out += std::to_string(note.line) + ": " + note.text + "\n";
    return out;
}

struct LineCase {
    const char* what;
    std::string text;
    bool cut;
    std::vector<Texts> entries;  // code page 852
    std::string errors;
    std::string cuts;
};

TEST(WordList, EachLineGivesAnEntryOrSaysWhatIsWrongWithIt) {
    const std::string word30 = std::string(30, 'a');
    std::string z30;
    for (int i = 0; i < 30; ++i) z30 += "ż";
    const std::vector<LineCase> cases = {
        {"word and meaning 1", "haus\tdom\n", false, {{"haus", "dom", "", ""}}, "", ""},
        {"four fields", "a\tb\tc\td", false, {{"a", "b", "c", "d"}}, "", ""},
        {"empty meanings 2 and 3", "a\tb\t\t\r\n", false, {{"a", "b", "", ""}}, "", ""},
        {"spaces are kept", " a \t b ", false, {{" a ", " b ", "", ""}}, "", ""},
        {"Polish and German letters", "schön\tładny\tStraße", false,
         {{std::string("schön"_cp), std::string("ładny"_cp), std::string("Straße"_cp), ""}}, "", ""},
        {"30 letters of two bytes each fit", z30 + "\tx", false, {{std::string(30, '\xBE'), "x", "", ""}}, "", ""},
        {"five fields", "a\tb\tc\td\te", false, {}, "1: has 5 fields, at most 4 (word, meanings 1 to 3)\n", ""},
        {"no word", "\tb", false, {}, "1: has no word\n", ""},
        {"no tab", "a", false, {}, "1: has no meaning 1\n", ""},
        {"empty meaning 1", "a\t\tc", false, {}, "1: has no meaning 1\n", ""},
        {"31 characters", word30 + "b\tx", false, {},
         "1: the word has 31 characters, more than 30 (--cut cuts it)\n", ""},
        {"31 characters cut", "x\t" + word30 + "b", true, {{"x", word30, "", ""}}, "",
         "1: cut meaning 1 to 30 characters\n"},
        {"outside the code page", "a\t€uro", false, {}, "1: meaning 1 holds U+20AC, which code page 852 lacks\n", ""},
        {"control character", "a\x01\tb", false, {}, "1: the word holds U+0001, which code page 852 lacks\n", ""},
        {"stray CR", "a\rb\tc", false, {}, "1: the word holds U+000D, which code page 852 lacks\n", ""},
        {"broken UTF-8", "a\xFF\tb", false, {}, "1: the word is not UTF-8 (byte 2)\n", ""},
        {"overlong UTF-8", "a\tb\t\xC1\x81", false, {}, "1: meaning 2 is not UTF-8 (byte 1)\n", ""},
        {"blank and tab-only lines", "\n\t\t\t\r\n\na\tb\n", false, {{"a", "b", "", ""}}, "", ""},
        {"every wrong line is named", "a\tb\nc\n\td\n", false, {}, "2: has no meaning 1\n3: has no word\n", ""},
        {"nothing", "", false, {}, "", ""},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.what);
        WordList list;
        parseWordList(c.text, c.cut, list);
        EXPECT_EQ(notesOf(list.errors), c.errors);
        EXPECT_EQ(notesOf(list.cuts), c.cuts);
        if (c.errors.empty()) {
            EXPECT_EQ(entriesOf(list), c.entries);
        }
    }
}

TEST(WordList, HeadersAtTheTopAreSkippedAndOneGivesTheDescription) {
    const std::string text =
        "\xEF\xBB\xBF#separator:tab\r\n#html:false\r\n#description:Słówka z książki\r\n"
        "haus\tdom\r\n#hash\tkrzyżyk\r\n";
    WordList list;
    parseWordList(text, false, list);
    EXPECT_EQ(notesOf(list.errors), "");
    EXPECT_EQ(list.description, "Słówka z książki"_cp);
    EXPECT_EQ(entriesOf(list), (std::vector<Texts>{{"haus", "dom", "", ""}, {"#hash", std::string("krzyżyk"_cp), "", ""}}));
    ASSERT_EQ(list.entries.size(), 2u);
    EXPECT_EQ(list.entries[1].line, 5);

    // A blank line ends the headers too.
    parseWordList("#description:x\n\n#a\tb\n", false, list);
    EXPECT_EQ(entriesOf(list), (std::vector<Texts>{{"#a", "b", "", ""}}));
}

TEST(WordList, DescriptionOfMoreThan40CharactersIsRefusedOrCut) {
    const std::string long41 = "#description:" + std::string(41, 'd') + "\na\tb\n";
    WordList list;
    parseWordList(long41, false, list);
    EXPECT_EQ(notesOf(list.errors), "1: the description has 41 characters, more than 40 (--cut cuts it)\n");
    parseWordList(long41, true, list);
    EXPECT_EQ(notesOf(list.errors), "");
    EXPECT_EQ(list.description, std::string(40, 'd'));
    EXPECT_EQ(notesOf(list.cuts), "1: cut the description to 40 characters\n");
}

TEST(WordList, FormatsCompleteEntriesAsFourFieldsAndControlBytesAsGlyphs) {
    Dictionary<WordEntry> dict;
    dict.description = "Opis\x01";
    const std::vector<Texts> entries = {{"#x", "y", "", ""}, {"", "lost", "", ""}, {"w", "", "m2", ""},
                                        {"\xA5\x09", "b", "c", "d"}};
    for (const Texts& t : entries) {
        ++dict.entryCount;
        dict.entries[dict.entryCount] = std::make_unique<WordEntry>(WordEntry{t[0], {t[1], t[2], t[3]}});
    }
    EXPECT_EQ(formatWordList(dict), "#description:Opis☺\n\n#x\ty\t\t\ną○\tb\tc\td\n");
}

}  // namespace
}  // namespace zapamix
