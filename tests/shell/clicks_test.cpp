// The mouse and pastes on every screen, through the whole program: a click,
// a turn of the wheel or a paste must leave exactly what its keys leave
// (the screen, the cursor, the files, how the program ended), and where it
// has no keys, exactly what was there before.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "shell/globals.h"
#include "shell/main_loop.h"
#include "support/dik_bytes.h"
#include "support/key_script.h"
#include "support/scripted_backend.h"
#include "support/temp_directory.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

namespace fs = std::filesystem;
using testing::DikEntry;
using testing::dikBytes;

enum class Fixture {
    // ALFA (two entries), BETA (one word: the learning run always asks it)
    // and N01 to N18, so the chooser's list scrolls.
    dictionaries,
    // ALFA and BETA alone.
    two,
    none,
};

void prepare(Fixture fixture) {
    fs::create_directory("slowniki");
    if (fixture == Fixture::none) return;
    testing::writeFileBytes("slowniki/alfa.dik",
                            dikBytes("Opis alfa", {{"dom", "house", "home", ""}, {"kot", "cat", "", ""}}));
    testing::writeFileBytes("slowniki/beta.dik", dikBytes("Opis beta", {{"zolw", "turtle", "", ""}}));
    for (int i = 1; i <= 18 && fixture == Fixture::dictionaries; ++i) {
        const std::string name = (i < 10 ? "n0" : "n") + std::to_string(i);
        testing::writeFileBytes("slowniki/" + name + ".dik", dikBytes("Opis " + name, {}));
    }
}

struct Outcome {
    CellGrid cells{};
    int cursorX = 0;
    int cursorY = 0;
    int exitCode = 0;
    std::vector<std::pair<std::string, std::string>> files;
    std::string screen;  // for the failure message
};

// The script, then the events of after, which no script can name.
Outcome runProgram(Fixture fixture, const std::string& script, const std::vector<InputEvent>& after = {}) {
    testing::TempDirectory dir;
    prepare(fixture);
    testing::ScriptedBackend keys;
    Console con{keys};
    resetShellGlobals();
    play(keys, script);
    for (const InputEvent& event : after) keys.add(event);
    Outcome o;
    o.exitCode = testing::exitCodeOf([&] { mainLoop(con); });
    o.cells = con.cells;
    o.cursorX = keys.lastCursorX();
    o.cursorY = keys.lastCursorY();
    o.screen = testing::screenDump(con);
    for (const std::string& name : testing::directoryEntries(dir.path() / "slowniki"))
        o.files.emplace_back(name, testing::fileBytes(dir.path() / "slowniki" / name));
    return o;
}

struct Case {
    const char* where;
    std::string before;  // the keys that reach the place
    std::string mouse;   // clicks, the wheel, pastes
    std::string keys;    // what they must equal; empty where they do nothing
    Fixture fixture = Fixture::dictionaries;
};

void expectSameAsKeys(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
        const Outcome byMouse = runProgram(c.fixture, c.before + c.mouse);
        const Outcome byKeys = runProgram(c.fixture, c.before + c.keys);
        EXPECT_TRUE(byMouse.cells == byKeys.cells) << c.where << ": " << c.mouse << " against " << c.keys
                                                   << "\nby mouse " << byMouse.screen << "by keys "
                                                   << byKeys.screen;
        EXPECT_EQ(byMouse.cursorX, byKeys.cursorX) << c.where;
        EXPECT_EQ(byMouse.cursorY, byKeys.cursorY) << c.where;
        EXPECT_EQ(byMouse.exitCode, byKeys.exitCode) << c.where;
        EXPECT_EQ(byMouse.files, byKeys.files) << c.where;
    }
}

TEST(Clicks, TheMenuBarAndThePullDownMenus) {
    expectSameAsKeys({
        {"main bar, first cell of F1", "", "{click:2,1}", "{f1}"},
        {"main bar, last cell of F1", "", "{click:13,1}", "{f1}"},
        {"main bar, F2", "", "{click:27,1}", "{f2}"},
        {"main bar, F3", "", "{click:33,1}", "{f3}"},
        {"main bar, Esc", "", "{click:79,1}", "{esc}"},
        {"main bar, between the titles", "", "{click:14,1}{click:42,1}{click:67,1}{click:80,1}", ""},
        {"the desktop and the status line", "", "{click:40,12}{click:2,25}", ""},
        {"main menu, an item", "{f1}", "{click:3,4}", "{down}{enter}"},
        {"main menu, the item chosen, its last column", "{f1}", "{click:20,3}", "{enter}"},
        {"main menu, an item above the chosen one", "{f3}{down}{down}", "{click:40,3}", "{up}{up}{enter}"},
        {"main menu, its frame", "{f3}", "{click:33,2}{click:52,4}{click:40,6}", ""},
        {"main menu, its shadow", "{f1}", "{click:22,4}", "{esc}"},
        {"main menu, the desktop", "{f1}", "{click:40,12}", "{esc}"},
        {"main menu, its own title", "{f2}", "{click:20,1}", "{esc}"},
        {"main menu, the next title", "{f1}", "{click:19,1}", "{right}"},
        {"main menu, the title before", "{f1}", "{click:35,1}", "{left}"},
        {"main menu, round the ring", "{f3}", "{click:5,1}", "{right}"},
        {"main menu, the Esc item", "{f1}", "{click:70,1}", "{esc}"},
        {"editor menu, an item", "{^O}{enter}{f1}", "{click:10,5}", "{down}{down}{enter}"},
        {"editor menu, the other title", "{^O}{enter}{f2}", "{click:5,1}", "{left}"},
        {"editor menu, outside", "{^O}{enter}{f1}", "{click:40,12}", "{esc}"},
    });
}

TEST(Clicks, ButtonsAreChosenAsMovingToThemAndEnter) {
    expectSameAsKeys({
        {"exit box, Wyjdź", "{esc}", "{click:29,13}", "{left}{enter}"},
        {"exit box, Anuluj", "{esc}{left}", "{click:51,13}", "{right}{enter}"},
        {"exit box, beside the buttons", "{esc}", "{click:36,13}{click:43,13}{click:30,11}{click:40,20}", ""},
        {"leave box, Odrzuć", "{^O}{enter}x{esc}", "{click:22,16}", "{left}{left}{enter}"},
        {"leave box, Zapisz", "{^O}{enter}x{esc}", "{click:43,16}", "{left}{enter}"},
        {"delete question, Usuń", "{^O}{down}{del}", "{click:30,15}", "{left}{enter}"},
        {"break-off question, Przerwij", "{^U}{down}{enter}{esc}", "{click:26,14}", "{left}{enter}"},
    });
}

TEST(Clicks, TheChooserHighlightsARowAndOpensTheHighlightedOne) {
    expectSameAsKeys({
        {"a row below the bar", "{^O}", "{click:31,7}", "{down}{down}{down}"},
        {"a row above the bar, at the bar's ends", "{^O}{down*5}", "{click:30,5}{click:51,4}", "{up}{up*4}"},
        {"the highlighted row", "{^O}{down}", "{click:45,5}", "{enter}"},
        {"a row of the next page", "{^O}{pgdn}", "{click:31,4}", "{up*13}"},
        {"the wheel", "{^O}", "{wheeldown:1,1}{wheeldown:70,20}{wheelup:31,5}{wheelup:1,25}{wheelup:5,5}",
         "{down}{down}{up}{up}{up}"},
        {"the Esc item", "{^O}{down}", "{click:68,1}", "{esc}"},
        {"the frame, the description, the desktop", "{^O}", "{click:29,5}{click:52,5}{click:30,3}{click:30,22}", ""},
        {"the rows past the last name", "{^O}", "{click:31,6}{click:40,17}", "", Fixture::two},
        {"no dictionaries: the box goes on", "{^O}", "{click:1,1}", " ", Fixture::none},
    });
}

TEST(Clicks, TheEditorsFieldsBarAndWheel) {
    expectSameAsKeys({
        {"another field, inside its text", "{^O}{enter}", "{click:32,16}Q", "{tab}{tab}{left}{left}Q"},
        {"another field, behind its text", "{^O}{enter}", "{click:60,14}Q", "{tab}Q"},
        {"the word field from meaning 3", "{^O}{enter}{tab*3}", "{click:30,11}Q", "{tab}{left*3}Q"},
        {"the field being edited", "{^O}{enter}", "{click:31,11}Q{click:40,11}R", "{left}{left}Q{end}R"},
        {"after the first change", "{^O}{enter}x", "{click:30,18}Q", "{tab}{tab}{tab}Q"},
        {"the wheel", "{^O}{enter}", "{wheeldown:5,5}{wheeldown:40,12}{wheelup:1,1}", "{pgdn}{pgdn}{pgup}"},
        {"the bar's F1", "{^O}{enter}", "{click:12,1}", "{f1}"},
        {"the bar's F2", "{^O}{enter}", "{click:19,1}", "{f2}"},
        {"the bar's Esc, with a change", "{^O}{enter}x", "{click:68,1}", "{esc}"},
        {"labels, dots, frame, desktop", "{^O}{enter}",
         "{click:20,11}{click:30,12}{click:61,14}{click:29,16}{click:10,8}{click:5,5}{click:40,25}", ""},
        {"the save-as field", "{^O}{enter}{^A}", "{click:40,14}Q", "{left*3}Q"},
        {"around the save-as field", "{^O}{enter}{^A}", "{click:2,1}{click:30,11}{wheeldown:40,14}", ""},
        {"the go-to field", "{^O}{enter}{^F}2", "{click:44,14}{click:47,14}{click:48,14}", "{left}{right}"},
    });
}

TEST(Clicks, TheLearningRunHelpAndTheLimitationsPagesGoOn) {
    expectSameAsKeys({
        {"learning, the Esc item", "{^U}{down}{enter}", "{click:75,1}", "{esc}"},
        {"learning, around the answer", "{^U}{down}{enter}", "{click:2,1}{click:40,11}{wheelup:40,15}", ""},
        {"learning, the answer field", "{^U}{down}{enter}tutle", "{click:31,15}r", "{left*3}r"},
        {"learning, a wrong answer goes on", "{^U}{down}{enter}x{enter}", "{click:1,25}", " "},
        {"learning, a right answer goes on", "{^U}{down}{enter}turtle{enter}", "{wheelup:40,12}", " "},
        {"learning, all learned goes on", "{^U}{down}{enter}turtle{enter} ", "{click:70,3}", " "},
        {"help goes on", "{f3}{enter}", "{click:40,12}", " "},
        {"About goes on", "{f3}{up}{enter}", "{wheeldown:1,1}", " "},
        {"pages, a click turns on", "{f3}{down}{enter}", "{click:40,12}{click:6,4}{click:75,21}",
         "{pgdn}{pgdn}{pgdn}"},
        {"pages, the wheel", "{f3}{down}{enter}", "{wheeldown:1,1}{wheeldown:1,1}{wheelup:1,1}",
         "{pgdn}{pgdn}{pgup}"},
        {"pages, outside", "{f3}{down}{enter}", "{click:5,12}{click:40,22}{click:2,1}", ""},
        {"pages, the Esc item", "{f3}{down}{enter}{pgdn}", "{click:68,1}", "{esc}"},
        {"page 3, its ENTER", "{f3}{down}{enter}{pgdn}{pgdn}", "{click:46,11}", "{enter}"},
        {"page 2, where page 3 says ENTER", "{f3}{down}{enter}{pgdn}", "{click:50,11}", "{pgdn}"},
        {"the patcher's error box goes on", "{f3}{down}{enter}{pgdn}{pgdn}{enter}", "{click:40,11}", "{esc}"},
    });
}

TEST(Clicks, ReleasesAndTheOtherButtonsDoNothing) {
    const std::vector<InputEvent> releases{mouseEvent({MouseAction::release, MouseButton::left, 2, 1}),
                                           mouseEvent({MouseAction::release, MouseButton::none, 40, 12})};
    for (const char* before : {"", "{f1}", "{esc}", "{^O}", "{^O}{enter}", "{f3}{enter}", "{f3}{down}{enter}"}) {
        const Outcome plain = runProgram(Fixture::dictionaries, before);
        std::string script = std::string(before) + "{rclick:2,1}{mclick:3,4}{rclick:29,13}{mclick:31,5}";
        EXPECT_TRUE(runProgram(Fixture::dictionaries, script).cells == plain.cells) << before;
        EXPECT_TRUE(runProgram(Fixture::dictionaries, before, releases).cells == plain.cells) << before;
    }
}

TEST(Pastes, WhereNoFieldWaitsAPasteIsIgnored) {
    expectSameAsKeys({
        {"main screen", "", "{paste:\x0e\x0f{esc}}", ""},
        {"a menu", "{f1}", "{paste:\r}", ""},
        {"a box", "{esc}", "{paste:\r\t}", ""},
        {"the chooser", "{^O}", "{paste:\r}", ""},
        {"learning, press a key", "{^U}{down}{enter}x{enter}", "{paste:x}", ""},
        {"help, press a key", "{f3}{enter}", "{paste:x}", ""},
        {"the pages", "{f3}{down}{enter}{pgdn}{pgdn}", "{paste:\r}", ""},
    });
}

TEST(Pastes, AFieldTakesThePasteAsTypedText) {
    expectSameAsKeys({
        {"new name, refused characters", "{^N}{del}", "{paste:ab.c d}", "ab.c d"},
        {"new name, cut at 8", "{^N}{del}", "{paste:abcdefghij}{enter}", "abcdefgh{enter}"},
        {"description, line ends and a tab", "{^N}{del}x{enter}", "{paste:a\r\nb\tc\n}{enter}", "a b c {enter}"},
        {"description, nearest texts", "{^N}{del}x{enter}", "{paste:“café” — naïve…}{enter}",
         "\"café\" - naive...{enter}"},
        {"the answer", "{^U}{down}{enter}", "{paste:turtle}", "turtle"},
        {"an editor field, first change", "{^O}{enter}", "{paste:xy}", "xy"},
        {"an editor field, no first change", "{^O}{enter}", "{paste:\x01}", ""},
        {"an editor field, after a change", "{^O}{enter}x", "{paste:\t\r}", "  "},
        {"the go-to field", "{^O}{enter}{^F}", "{paste:2\n}{enter}", "2{enter}"},
    });
}

}  // namespace
}  // namespace zapamix
