#include "tools/tsv/word_list.h"

#include <gtest/gtest.h>

#include "text/codepage852.h"

namespace zapamix {
namespace {

using Texts = std::array<std::string, 4>;

// Flattens entries to the word followed by its three meanings, so that whole lists compare with a
// single ==. The strings stay in code page 852.
std::vector<Texts> entriesOf(const WordList& list) {
    std::vector<Texts> out;
    for (const ListEntry& item : list.entries) {
        const WordEntry& e = item.entry;
        out.push_back({e.word, e.meanings[0], e.meanings[1], e.meanings[2]});
    }
    return out;
}

// Joins the notes into one string such as "2: has no word\n", so a comparison covers their number,
// order, lines and wording at once. No notes give "".
std::string notesOf(const std::vector<LineNote>& notes) {
    std::string out;
    for (const LineNote& note : notes) out += std::to_string(note.line) + ": " + note.text + "\n";
    return out;
}

// Lets expected fields be written in readable UTF-8. Meanings left out become empty strings, as
// the parser reports them. Pure ASCII has the same bytes in code page 852, which is why many cases
// do without this.
Texts cp(const char* word, const char* m1, const char* m2 = "", const char* m3 = "") {
    return {utf8ToCp852(word), utf8ToCp852(m1), utf8ToCp852(m2), utf8ToCp852(m3)};
}

constexpr ReadOptions kPlain{};
constexpr ReadOptions kCut{.cut = true};
constexpr ReadOptions kTransliterate{.transliterate = true};

// One row of a table: a text, the options to read it with, and what must come out. Cuts have no
// field here; tests that use kCut compare list.cuts themselves.
struct ListCase {
    const char* what;
    std::string text;
    ReadOptions options;
    std::vector<Texts> entries;  // when there are no errors
    std::string errors;
    std::string notes;
};

// Uses EXPECT rather than ASSERT, so a failing case doesn't stop those after it, and SCOPED_TRACE
// puts the case's name into the failure message.
void check(const std::vector<ListCase>& cases) {
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.what);
        WordList list;
        parseWordList(c.text, c.options, list);
        EXPECT_EQ(notesOf(list.errors), c.errors);
        EXPECT_EQ(notesOf(list.notes), c.notes);
        // A case that expects errors makes no claim about the entries; its empty entries field is
        // not compared.
        if (c.errors.empty()) {
            EXPECT_EQ(entriesOf(list), c.entries);
        }
    }
}

TEST(WordList, EachLineGivesAnEntryOrSaysWhatIsWrongWithIt) {
    const std::string word30 = std::string(30, 'a');
    std::string z30;
    // Each letter takes two bytes in UTF-8 but one (0xBE) in code page 852. The 60 bytes must
    // therefore pass as 30 characters, which fails if the limit is applied to the input's bytes.
    for (int i = 0; i < 30; ++i) z30 += "ż";
    // Bytes in the messages count from 1 within the field: in "a\xFF" the bad one is byte 2. Blank
    // and tab-only lines yield nothing but still count as lines. Empty columns past the fourth are
    // dropped, while a fifth field with text is an error.
    check({
        {"word and meaning 1", "haus\tdom\n", kPlain, {{"haus", "dom", "", ""}}, "", ""},
        {"four fields", "a\tb\tc\td", kPlain, {{"a", "b", "c", "d"}}, "", ""},
        {"empty meanings 2 and 3", "a\tb\t\t\r\n", kPlain, {{"a", "b", "", ""}}, "", ""},
        {"empty columns at the end are padding", "a\tb\t\t\t\t\t\n", kPlain, {{"a", "b", "", ""}}, "", ""},
        {"spaces are kept", " a \t b ", kPlain, {{" a ", " b ", "", ""}}, "", ""},
        {"Polish and German letters", "schön\tładny\tStraße", kPlain, {cp("schön", "ładny", "Straße")}, "", ""},
        {"30 letters of two bytes each fit", z30 + "\tx", kPlain, {{std::string(30, '\xBE'), "x", "", ""}}, "", ""},
        {"five fields", "a\tb\tc\td\te", kPlain, {}, "1: has 5 fields, at most 4 (word, meanings 1 to 3)\n", ""},
        {"no word", "\tb", kPlain, {}, "1: has no word\n", ""},
        {"no tab", "a", kPlain, {}, "1: has no meaning 1\n", ""},
        {"empty meaning 1", "a\t\tc", kPlain, {}, "1: has no meaning 1\n", ""},
        {"31 characters", word30 + "b\tx", kPlain, {}, "1: the word has 31 characters, more than 30 (--cut cuts it)\n",
         ""},
        {"control character", "a\x01\tb", kPlain, {},
         "1: the word holds U+0001, which code page 852 lacks, and --transliterate knows no replacement for it\n", ""},
        {"stray CR", "a\rb\tc", kPlain, {},
         "1: the word holds U+000D, which code page 852 lacks, and --transliterate knows no replacement for it\n", ""},
        {"broken UTF-8", "a\xFF\tb", kPlain, {}, "1: the word is not UTF-8 (byte 2)\n", ""},
        {"overlong UTF-8", "a\tb\t\xC1\x81", kPlain, {}, "1: meaning 2 is not UTF-8 (byte 1)\n", ""},
        {"a surrogate is no UTF-8", "a\t\xED\xA0\x80", kPlain, {}, "1: meaning 1 is not UTF-8 (byte 1)\n", ""},
        {"blank and tab-only lines", "\n\t\t\t\r\n\na\tb\n", kPlain, {{"a", "b", "", ""}}, "", ""},
        {"every wrong line is named", "a\tb\nc\n\td\n", kPlain, {}, "2: has no meaning 1\n3: has no word\n", ""},
        {"nothing", "", kPlain, {}, "", ""},
    });
    // With cut set, the 31st character is dropped instead of making the line an error, and the
    // loss is reported in list.cuts.
    WordList list;
    parseWordList("x\t" + word30 + "b", kCut, list);
    EXPECT_EQ(entriesOf(list), (std::vector<Texts>{{"x", word30, "", ""}}));
    EXPECT_EQ(notesOf(list.cuts), "1: cut meaning 1 to 30 characters\n");
}

TEST(WordList, QuotedFieldsHoldSeparatorsLineBreaksAndQuotes) {
    check({
        {"a tab inside quotes", "\"a\tb\"\tc\n", kTransliterate, {{"a b", "c", "", ""}}, "",
         "1: U+0009 written as \" \"\n"},
        {"doubled quotes", "\"say \"\"hi\"\"\"\t\"\"\"\"\n", kPlain, {{"say \"hi\"", "\"", "", ""}}, "", ""},
        {"a line break inside quotes is a blank", "\"to get\nup\"\twstawać\r\nb\tc\n", kPlain,
         {cp("to get up", "wstawać"), cp("b", "c")}, "", ""},
        {"CR LF inside quotes is one blank", "\"a\r\nb\"\tc\n", kPlain, {{"a b", "c", "", ""}}, "", ""},
        {"a quote inside a field is a quote", "12\" record\tpłyta\n", kPlain, {cp("12\" record", "płyta")}, "", ""},
        {"what follows the closing quote belongs to the field", "\"ab\"cd\te\n", kPlain, {{"abcd", "e", "", ""}}, "",
         ""},
        {"an entry's line is where it begins", "\"a\n\nb\"\tc\n\td\n", kPlain, {}, "4: has no word\n", ""},
        {"a quote never closed", "a\tb\n\"c\td\ne\tf\n", kPlain, {},
         "2: a quote opens a field here and is never closed\n", ""},
        {"an empty quoted field", "a\t\"\"\n", kPlain, {}, "1: has no meaning 1\n", ""},
    });
}

// The order of precedence is the option, then the header, then a tab in the first line that isn't
// blank, then the more frequent of semicolon and comma: "a,b;c,d" has two commas against one
// semicolon. Only that last guess leaves a note.
TEST(WordList, TheSeparatorComesFromTheOptionTheHeaderOrTheFirstLine) {
    // Read in four ways below. Split at the comma instead, it gives "kot;cat" and " tomcat", whose
    // leading blank is kept.
    const std::string semicolons = "kot;cat, tomcat\n";
    check({
        {"semicolons guessed", semicolons, kPlain, {cp("kot", "cat, tomcat")}, "",
         "1: no tab in the first line: read as separated by semicolons (--separator=CHAR sets another)\n"},
        {"commas guessed", "\n\"kot; dom\",cat\n", kPlain, {cp("kot; dom", "cat")}, "",
         "2: no tab in the first line: read as separated by commas (--separator=CHAR sets another)\n"},
        {"the more frequent of the two", "a,b;c,d\n", kPlain, {cp("a", "b;c", "d")}, "",
         "1: no tab in the first line: read as separated by commas (--separator=CHAR sets another)\n"},
        {"a tab wins", "a\tb;c,d\n", kPlain, {cp("a", "b;c,d")}, "", ""},
        {"a tab anywhere in the first line", "x;\"y\tz\"\n", kPlain, {cp("x;\"y", "z\"")}, "", ""},
        {"the option", semicolons, ReadOptions{.separator = ','}, {cp("kot;cat", " tomcat")}, "", ""},
        {"the header by name", "#separator:Semicolon\n" + semicolons, kPlain, {cp("kot", "cat, tomcat")}, "", ""},
        {"the header by character", "#separator:|\na|b;c\n", kPlain, {cp("a", "b;c")}, "", ""},
        {"a space", "#separator: \na b\n", kPlain, {cp("a", "b")}, "", ""},
        {"the option over the header", "#separator:comma\n" + semicolons, ReadOptions{.separator = ';'},
         {cp("kot", "cat, tomcat")}, "", ""},
        {"a header naming no separator", "#separator:two\na;b\n", kPlain, {cp("a", "b")}, "",
         "1: #separator:two is not tab, comma, semicolon, space, pipe, colon or one character; the header is "
         "skipped\n"
         "2: no tab in the first line: read as separated by semicolons (--separator=CHAR sets another)\n"},
    });
}

// A spreadsheet's first row names its columns.
TEST(WordList, TheHeaderOptionSkipsTheFirstRowAfterAnyHeaders) {
    constexpr ReadOptions kHeader{.header = true};
    check({
        {"the labels", "słowo;znaczenie\nkot;cat\n", kHeader, {cp("kot", "cat")}, "",
         "1: no tab in the first line: read as separated by semicolons (--separator=CHAR sets another)\n"},
        {"a label row that would be no entry", "word\nkot\tcat\n", kHeader, {cp("kot", "cat")}, "", ""},
        {"below Anki's headers", "#separator:tab\n#tags column:3\nFront\tBack\tTags\npies\tdog\tz\n", kHeader,
         {cp("pies", "dog")}, "", ""},
        {"the first row that holds anything", "\n\t\t\nword\tmeaning\nkot\tcat\n", kHeader, {cp("kot", "cat")}, "",
         ""},
        {"a label on two lines", "\"the\nword\"\tmeaning\nkot\tcat\n", kHeader, {cp("kot", "cat")}, "", ""},
        {"the labels alone", "word\tmeaning\n", kHeader, {}, "", ""},
        {"an unclosed quote in the labels", "\"word\tmeaning\nkot\tcat\n", kHeader, {},
         "1: a quote opens a field here and is never closed\n", ""},
        {"without the option it is an entry", "word\tmeaning\nkot\tcat\n", kPlain,
         {cp("word", "meaning"), cp("kot", "cat")}, "", ""},
    });
}

TEST(WordList, AnkisHeadersAreObeyed) {
    // Columns count from 1, and those named as guid, notetype, deck or tags are taken out before
    // the rest fill word and meanings. With 1, 2, 3 and 6 taken, "pies" in column 4 becomes the
    // word and "dog" in column 5 meaning 1. Headers end at the first blank line or entry, so a
    // later "#hash" is a word. A byte order mark must not hide the first header.
    check({
        {"tags column and labels", "#separator:tab\n#columns:Front\tBack\tTags\n#tags column:3\npies\tdog\tzwierzęta\n",
         kPlain, {cp("pies", "dog")}, "", ""},
        {"a column labelled as Anki's own", "#columns:Deck\tFront\tBack\tTags\nD\tpies\tdog\tz\n", kPlain,
         {cp("pies", "dog")}, "", ""},
        {"guid, notetype and deck columns",
         "#guid column:1\n#notetype column:2\n#deck column:3\n#tags column:6\ng\tBasic\tD\tpies\tdog\tz\n", kPlain,
         {cp("pies", "dog")}, "", ""},
        {"Anki's keys in any case and spacing", "# Tags Column : 1\nt\tpies\tdog\n", kPlain, {cp("pies", "dog")}, "",
         ""},
        {"headers only Anki's collection needs", "#tags:a b\n#deck:D\n#notetype:Basic\n#if matches:keep current\na\tb\n",
         kPlain, {cp("a", "b")}, "", ""},
        {"unknown headers once each", "#foo:1\n#bar:2\n#FOO:3\n# a comment\na\tb\n", kPlain, {cp("a", "b")}, "",
         "1: unknown header #foo: skipped\n2: unknown header #bar: skipped\n"},
        {"a column that is no number", "#tags column:x\na\tb\n", kPlain, {cp("a", "b")}, "",
         "1: #tags column:x is not a column number; the header is skipped\n"},
        {"control bytes in a header are shown by number", "#\x1b[31m:x\na\tb\n", kPlain, {cp("a", "b")}, "",
         "1: unknown header #U+001B[31m: skipped\n"},
        {"the description", "\xEF\xBB\xBF#description:Słówka\r\n#html:false\r\nhaus\tdom\r\n#hash\tkrzyżyk\r\n", kPlain,
         {cp("haus", "dom"), cp("#hash", "krzyżyk")}, "", ""},
        {"a blank line ends the headers", "#description:x\n\n#a\tb\n", kPlain, {cp("#a", "b")}, "", ""},
    });
}

TEST(WordList, HtmlFieldsBecomeTheirText) {
    // Quotes are resolved before markup, so a style attribute may carry doubled quotes. Tags go
    // before entities are decoded: "&lt;b&gt;" ends as the text "<b>" and is not stripped as a
    // tag. Blanks left at a field's ends are trimmed, and a field with nothing left counts as
    // missing.
    check({
        {"tags, line breaks and entities",
         "#html:true\n<b>pies</b>\tkot&nbsp;domowy\tokno<br>okienko\t&lt;b&gt; &amp; &#261;&#x107;\n", kPlain,
         {cp("pies", "kot domowy", "okno okienko", "<b> & ąć")}, "", ""},
        {"divs, sound, comments, styles and white space",
         "#html:TRUE\n\"<div>chien</div><div><!-- x -->[sound:chien.mp3]</div>\"\t"
         "\"<style>b{color:red}</style><span style=\"\"color: red\"\">pies</span>  &nbsp; <br/>\"\n",
         kPlain, {cp("chien", "pies")}, "", ""},
        {"what is no markup stays", "#html:true\na < b\t&bogus; &\n", kPlain, {cp("a < b", "&bogus; &")}, "", ""},
        {"a field of markup alone is empty", "#html:true\n<br>\tx\na\t<img src=\"a.png\">\n", kPlain, {},
         "2: has no word\n3: has no meaning 1\n", ""},
        {"without the header markup is text", "<b>pies</b>\tkot&nbsp;domowy\n", kPlain,
         {cp("<b>pies</b>", "kot&nbsp;domowy")}, "", ""},
    });
}

TEST(WordList, CharactersTheCodePageLacksAreNamedOrTransliterated) {
    const std::string text = "très\tbardzo\nl’œuvre\tdzieło\nà\tdo — «w»\nla fête\tświęto…\n";
    WordList list;
    parseWordList(text, kPlain, list);
    EXPECT_EQ(notesOf(list.errors),
              "1: the word holds \"è\" (U+00E8), which code page 852 lacks; --transliterate writes it as \"e\"\n"
              "2: the word holds \"’\" (U+2019), which code page 852 lacks; --transliterate writes it as \"'\"\n"
              "3: the word holds \"à\" (U+00E0), which code page 852 lacks; --transliterate writes it as \"a\"\n"
              "3: meaning 1 holds \"—\" (U+2014), which code page 852 lacks; --transliterate writes it as \"-\"\n"
              "4: the word holds \"ê\" (U+00EA), which code page 852 lacks; --transliterate writes it as \"e\"\n"
              "4: meaning 1 holds \"…\" (U+2026), which code page 852 lacks; --transliterate writes it as \"...\"\n");

    // The list still holds the six errors from above, so the empty result also shows that a new
    // parse discards the previous one's.
    parseWordList(text, kTransliterate, list);
    EXPECT_EQ(notesOf(list.errors), "");
    EXPECT_EQ(entriesOf(list), (std::vector<Texts>{cp("tres", "bardzo"), cp("l'oeuvre", "dzieło"),
                                                    cp("a", "do - «w»"), cp("la fete", "święto...")}));
    EXPECT_EQ(notesOf(list.notes),
              "1: \"è\" (U+00E8) written as \"e\"\n2: \"’\" (U+2019) written as \"'\"\n"
              "2: \"œ\" (U+0153) written as \"oe\"\n3: \"à\" (U+00E0) written as \"a\"\n"
              "3: \"—\" (U+2014) written as \"-\"\n4: \"ê\" (U+00EA) written as \"e\"\n"
              "4: \"…\" (U+2026) written as \"...\"\n");

    // The code page holds the no-break space, but a learner types a blank.
    parseWordList("kot\xC2\xA0" "domowy\tcat\xE2\x80\x8B\n", kPlain, list);
    // The no-break space in the word raises no error even without transliterate; the zero-width
    // space in meaning 1 does, and the entry is not stored.
    EXPECT_EQ(entriesOf(list).size(), 0u);
    EXPECT_EQ(notesOf(list.errors), "1: meaning 1 holds U+200B, which code page 852 lacks; --transliterate leaves "
                                    "it out\n");
    // The literal is split after \xA0 because the "d" that follows is a hex digit and would
    // otherwise be read as part of the escape.
    parseWordList("kot\xC2\xA0" "domowy\tcat\xE2\x80\x8B\n", kTransliterate, list);
    EXPECT_EQ(entriesOf(list), (std::vector<Texts>{cp("kot domowy", "cat")}));
    EXPECT_EQ(notesOf(list.notes), "1: U+00A0 written as \" \"\n1: U+200B left out\n");

    // Letters with a comma below become the cedilla letters the code page has; ǎ and ṃ fall back
    // to their base letters.
    parseWordList("ș\tț, ǎ, ṃ\n", kTransliterate, list);
    EXPECT_EQ(entriesOf(list), (std::vector<Texts>{cp("ş", "ţ, a, m")}));

    // A character without a replacement stays an error even when transliterate is set, and the
    // entry can't be read.
    parseWordList("собака\tpies\n", kTransliterate, list);
    EXPECT_EQ(notesOf(list.errors), "1: the word holds \"с\" (U+0441), which code page 852 lacks and "
                                    "--transliterate cannot replace\n");
}

// Checks both sides of two limits: 40 characters pass silently, 255 are kept whole but noted, and
// 256 are an error unless cut is set.
TEST(WordList, DescriptionAsLongAsADictionaryHoldsWithANotePastWhatTheScreensShow) {
    WordList list;
    parseWordList("#description:" + std::string(40, 'd') + "\na\tb\n", kPlain, list);
    EXPECT_EQ(notesOf(list.notes), "");
    parseWordList("#description:" + std::string(255, 'd') + "\na\tb\n", kPlain, list);
    EXPECT_EQ(notesOf(list.errors), "");
    EXPECT_EQ(list.description, std::string(255, 'd'));
    EXPECT_EQ(notesOf(list.notes), "1: the description has 255 characters; the program's screens show its first 40\n");

    const std::string long256 = "#description:" + std::string(256, 'd') + "\na\tb\n";
    parseWordList(long256, kPlain, list);
    EXPECT_EQ(notesOf(list.errors), "1: the description has 256 characters, more than 255 (--cut cuts it)\n");
    parseWordList(long256, kCut, list);
    EXPECT_EQ(notesOf(list.errors), "");
    EXPECT_EQ(list.description, std::string(255, 'd'));
    EXPECT_EQ(notesOf(list.cuts), "1: cut the description to 255 characters\n");
}

// Entries lacking a word or meaning 1 are left out of the text, so three of the five remain. "#x"
// is quoted because at the start of a line it would read as a header, while "#y" further along
// needs no quotes. A field that begins with a quote is quoted with its quotes doubled; "c \"d\""
// stays as it is.
TEST(WordList, FormatsCompleteEntriesAsFourFieldsQuotedWhereNeeded) {
    Dictionary<WordEntry> dict;
    dict.description = "Opis\x01";
    const std::vector<Texts> entries = {{"#x", "#y", "", ""},        {"", "lost", "", ""},
                                        {"w", "", "m2", ""},         {"\xA5\x09", "b", "c", "d"},
                                        {"\"a\" b", "c \"d\"", "", ""}};
    for (const Texts& t : entries) {
        // Raising the count first stores the entries under 1 to 5, not from 0.
        ++dict.entryCount;
        dict.entries[dict.entryCount] = std::make_unique<WordEntry>(WordEntry{t[0], {t[1], t[2], t[3]}});
    }
    // Control bytes are written as the symbols the code page shows for them: 0x01 as ☺ and 0x09 as
    // ○. The tab byte inside a word thus can't be taken for a separator.
    const std::string text = formatWordList(dict);
    EXPECT_EQ(text, "#description:Opis☺\n\"#x\"\t#y\t\t\ną○\tb\tc\td\n\"\"\"a\"\" b\"\tc \"d\"\t\t\n");
    // Reading the text back must restore the written entries byte for byte, including 0x09 from ○.
    WordList list;
    parseWordList(text, kPlain, list);
    EXPECT_EQ(notesOf(list.errors), "");
    EXPECT_EQ(entriesOf(list), (std::vector<Texts>{entries[0], entries[3], entries[4]}));
}

}  // namespace
}  // namespace zapamix
