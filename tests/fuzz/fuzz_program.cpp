// The whole program from its start-up, driven by keys made from the fuzzer's
// bytes, in a fresh directory whose "slowniki" holds a few small
// dictionaries. After every key the console's window lies inside the screen
// and its cursor inside the window; at the end every dictionary on disk still
// loads and nothing but dictionaries stands in the directory.
//
// The first byte chooses the start: bit 0 puts Config.sys and Autoexec.bat
// in the start directory, bit 1 makes the dictionary "sto" read-only. The
// rest are keys (tests/fuzz/corpus/make_seeds.sh writes seeds; with
// FUZZ_PROGRAM_SHOW set, each input's last screen is printed):
//   0x00-0x1F  the keys the screens act on, from kKeyTable
//   0x20-0x7E  that character
//   0x7F       Backspace
//   0x80-0xFA  that character (code page 852)
//   0xFB       a paste: the next byte its length, then its bytes as they come
//   0xFC       a mouse event: of the next two bytes c and r, column
//              c % 80 + 1, row r % 25 + 1, and (r / 25) % 4 a left click
//              (press and release), the wheel up, down, a right click
//   0xFD       the next byte as the terminal's byte would come: 0x03 is
//              Ctrl+Break, 0x7F Backspace, 0 nothing, any other that character
//   0xFE       the next byte as an extended key's scan code
//   0xFF       Ctrl+Break
// The learning run draws its words from a clock-seeded source, so an input
// that goes through it need not run the same way twice; the one-word
// dictionary ŻÓŁW always asks the same.
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "console/console.h"
#include "console/keys.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/host_files.h"
#include "dictionary/records.h"
#include "program/program_end.h"
#include "shell/globals.h"
#include "shell/main_loop.h"
#include "support/scripted_backend.h"
#include "support/temp_directory.h"
#include "text/codepage852.h"

namespace zapamix {
namespace {

namespace fs = std::filesystem;
using zapamix::Console;
using zapamix::Key;

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "fuzz_program: %s\n", what.c_str());
    std::abort();
}

// Dense, so that a few hundred keys reach every screen.
constexpr std::array<Key, 32> kKeyTable = {{
    zapamix::key::f1,           // 0x00
    zapamix::key::f2,           // 0x01
    zapamix::key::f3,           // 0x02
    zapamix::key::up,           // 0x03
    zapamix::key::down,         // 0x04
    zapamix::key::left,         // 0x05
    zapamix::key::right,        // 0x06
    zapamix::key::pageUp,       // 0x07
    zapamix::key::pageDown,     // 0x08
    zapamix::key::enter,        // 0x09
    zapamix::key::esc,          // 0x0A
    zapamix::key::tab,          // 0x0B
    zapamix::key::del,          // 0x0C
    zapamix::key::backspace,    // 0x0D
    zapamix::key::ctrlN,        // 0x0E
    zapamix::key::ctrlO,        // 0x0F
    zapamix::key::ctrlU,        // 0x10
    zapamix::key::ctrlS,        // 0x11
    zapamix::key::ctrlA,        // 0x12
    zapamix::key::ctrlF,        // 0x13
    zapamix::key::ctrlD,        // 0x14
    zapamix::key::ctrlL,        // 0x15
    zapamix::key::home,         // 0x16
    zapamix::key::end,          // 0x17
    zapamix::key::insert,       // 0x18
    characterKey('['),          // 0x19  the German letter keys
    characterKey(']'),          // 0x1A
    characterKey('='),          // 0x1B
    characterKey('{'),          // 0x1C
    characterKey('}'),          // 0x1D
    characterKey('+'),          // 0x1E
    characterKey('\\'),         // 0x1F
}};

constexpr std::uint8_t kPasteByte = 0xFB;
constexpr std::uint8_t kMouseByte = 0xFC;
constexpr std::uint8_t kEscapedCharacter = 0xFD;
constexpr std::uint8_t kEscapedScanCode = 0xFE;
constexpr std::uint8_t kCtrlBreakByte = 0xFF;

void addMouse(zapamix::testing::ScriptedBackend& keys, std::uint8_t c, std::uint8_t r) {
    using zapamix::MouseAction;
    using zapamix::MouseButton;
    const int x = c % zapamix::kScreenColumns + 1;
    const int y = r % zapamix::kScreenRows + 1;
    switch ((r / zapamix::kScreenRows) % 4) {
        case 0:
        case 3: {
            const MouseButton button = (r / zapamix::kScreenRows) % 4 == 0 ? MouseButton::left : MouseButton::right;
            keys.add(zapamix::mouseEvent({MouseAction::press, button, x, y}));
            keys.add(zapamix::mouseEvent({MouseAction::release, button, x, y}));
            break;
        }
        case 1:
            keys.add(zapamix::mouseEvent({MouseAction::wheelUp, MouseButton::none, x, y}));
            break;
        default:
            keys.add(zapamix::mouseEvent({MouseAction::wheelDown, MouseButton::none, x, y}));
            break;
    }
}

// The keys the bytes stand for, in order.
zapamix::testing::ScriptedBackend& addKeys(zapamix::testing::ScriptedBackend& keys, const std::uint8_t* data,
                                           std::size_t size) {
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint8_t b = data[i];
        if (b < kKeyTable.size()) {
            keys.press(kKeyTable[b]);
        } else if (b == 0x7F) {
            keys.press(zapamix::key::backspace);
        } else if (b == kEscapedCharacter || b == kEscapedScanCode) {
            if (++i == size) break;
            // Only the keys a keyboard gives: the key decoder turns the byte
            // 0x03 into Ctrl+Break and 0x7F into Backspace, and swallows 0.
            if (b == kEscapedScanCode) keys.press(zapamix::extendedKey(data[i]));
            else if (data[i] == 0x03) keys.add(zapamix::kCtrlBreak);
            else if (data[i] == 0x7F) keys.press(zapamix::key::backspace);
            else if (data[i] != 0) keys.press(zapamix::characterKey(data[i]));
        } else if (b == kPasteByte) {
            if (++i == size) break;
            const std::size_t length = std::min<std::size_t>(data[i], size - i - 1);
            keys.add(zapamix::pasteEvent(std::string(reinterpret_cast<const char*>(data + i + 1), length)));
            i += length;
        } else if (b == kMouseByte) {
            if (i + 2 >= size) break;
            addMouse(keys, data[i + 1], data[i + 2]);
            i += 2;
        } else if (b == kCtrlBreakByte) {
            keys.add(zapamix::kCtrlBreak);
        } else {
            keys.press(zapamix::characterKey(b));
        }
    }
    return keys;
}

// Checks the console each time the program waits for a key.
class CheckingBackend : public zapamix::testing::ScriptedBackend {
public:
    const Console* con = nullptr;

    void present(const zapamix::CellGrid& cells, int cursorX, int cursorY) override {
        if (cursorX < 1 || cursorX > zapamix::kScreenColumns || cursorY < 1 || cursorY > zapamix::kScreenRows)
            fail("the cursor shown outside the screen");
        ScriptedBackend::present(cells, cursorX, cursorY);
    }

    zapamix::InputEvent readEvent() override {
        const zapamix::Window& w = con->window;
        if (w.x1 < 1 || w.x1 > w.x2 || w.x2 > zapamix::kScreenColumns || w.y1 < 1 || w.y1 > w.y2 ||
            w.y2 > zapamix::kScreenRows)
            fail("the window outside the screen");
        if (con->cursorX < 1 || con->cursorX > w.x2 - w.x1 + 1 || con->cursorY < 1 || con->cursorY > w.y2 - w.y1 + 1)
            fail("the cursor outside the window");
        return ScriptedBackend::readEvent();
    }
};

std::string entryLine(int i) { return "slowo" + std::to_string(i) + "\r\n"; }

constexpr auto kHundredDescription = "Sto słów"_cp;
constexpr auto kAnimals = "Zwierzęta"_cp;
constexpr auto kTurtle = "żółw"_cp;

// Host file name and bytes of each dictionary a run starts with.
using Seeds = std::vector<std::pair<std::string, std::string>>;

Seeds makeSeeds() {
    Seeds seeds;
    seeds.emplace_back("pusty.dik", "");

    std::string hundred = std::string(kHundredDescription) + "\r\n";
    for (int i = 1; i <= zapamix::kMaxEntries; ++i)
        hundred += entryLine(i) + "znaczenie" + std::to_string(i) + "\r\n" + (i % 3 ? "drugie\r\n" : "\r\n") +
                   (i % 5 ? "\r\n" : "trzecie\r\n");
    seeds.emplace_back("sto.dik", hundred);

    // Every control byte that can stand in a text: not the line ends, and not
    // 0x1A, which ends the file.
    std::string controls;
    for (int c = 0; c < 0x20; ++c)
        if (c != '\r' && c != '\n' && c != 0x1A) controls.push_back(static_cast<char>(c));
    std::string odd = "opis " + controls + "\r\n";
    for (std::size_t at = 0; at < controls.size(); at += 6) {
        const std::string piece = controls.substr(at, 6);
        odd += "w" + piece + "\r\n" + piece + "m\r\n" + piece + "\r\n" + "x" + piece + "y\r\n";
    }
    seeds.emplace_back("sterujac.dik", odd);

    // A name with Polish letters: UTF-8 on disk, code page 852 inside.
    seeds.emplace_back("żółw.dik", std::string(kAnimals) + "\r\n" + std::string(kTurtle) + "\r\nTurtle\r\n\r\n\r\n");
    return seeds;
}

const Seeds& seeds() {
    static const Seeds all = makeSeeds();
    return all;
}

constexpr std::uint8_t kWithConfigurationFiles = 0x01;
constexpr std::uint8_t kReadOnlyDictionary = 0x02;
constexpr const char* kReadOnlyName = "sto.dik";

// The configuration files as they stand before a run.
const std::array<std::pair<std::string, std::string>, 2> kConfigurationFiles = {{
    {"Config.sys", "DEVICE=C:\\WINDOWS\\HIMEM.SYS\r\nFILES=40\r\n"},
    {"Autoexec.bat", "@ECHO OFF\r\nPATH C:\\WINDOWS\r\n"},
}};

void seedDirectory(std::uint8_t setUp) {
    fs::create_directory("slowniki");
    for (const auto& [name, bytes] : seeds()) zapamix::testing::writeFileBytes("slowniki/" + name, bytes);
    if (setUp & kReadOnlyDictionary) {
        std::string path = std::string("slowniki/") + kReadOnlyName;
        if (chmod(path.c_str(), 0444) != 0) fail("cannot make the dictionary read-only");
    }
    if (setUp & kWithConfigurationFiles)
        for (const auto& [name, bytes] : kConfigurationFiles) zapamix::testing::writeFileBytes(name, bytes);
}

bool unchangedSeed(const std::string& hostName) {
    for (const auto& [name, bytes] : seeds())
        if (name == hostName) return zapamix::testing::fileBytes(hostName) == bytes;
    return false;
}

// Every file in the directory is a dictionary the program lists, and each
// one loads.
void checkDictionaryDirectory(const fs::path& dir) {
    std::error_code ec;
    fs::current_path(dir, ec);
    if (ec) fail("the dictionary directory is gone");
    std::set<std::string> listed;
    const std::vector<zapamix::DictionaryFile> files = zapamix::orRuntimeError(zapamix::listDictionaryFiles());
    for (const zapamix::DictionaryFile& f : files) listed.insert(f.hostName);
    for (const fs::directory_entry& e : fs::directory_iterator(".")) {
        const std::string name = e.path().filename().string();
        if (!listed.count(name)) fail("not a dictionary in the directory: " + name);
    }
    for (const zapamix::DictionaryFile& f : files) {
        // Those loaded before the run; loading is most of a short run's time.
        if (unchangedSeed(f.hostName)) continue;
        zapamix::Dictionary<zapamix::WordEntry> dict;
        if (const auto loaded = zapamix::loadDictionary(f, dict); !loaded.ok())
            fail("a dictionary no longer loads: " + f.hostName + ": " +
                 zapamix::runtimeErrorText(loaded.failure().dosCode, loaded.failure().place));
    }
}

// Besides the dictionary directory only the configuration files, which only
// ever grow by what the patcher appends.
void checkStartDirectory(const fs::path& start, std::uint8_t setUp) {
    for (const fs::directory_entry& e : fs::directory_iterator(start)) {
        const std::string name = e.path().filename().string();
        if (name == "slowniki") continue;
        bool configuration = false;
        for (const auto& [file, bytes] : kConfigurationFiles) {
            if (name != file || !(setUp & kWithConfigurationFiles)) continue;
            configuration = true;
            if (zapamix::testing::fileBytes(e.path()).compare(0, bytes.size(), bytes) != 0)
                fail("a configuration file lost its contents: " + name);
        }
        if (!configuration) fail("left in the start directory: " + name);
    }
    for (const auto& [file, bytes] : kConfigurationFiles)
        if ((setUp & kWithConfigurationFiles) && !fs::exists(start / file)) fail("a configuration file is gone: " + file);
}

void runProgram(const std::uint8_t* data, std::size_t size) {
    const std::uint8_t setUp = size > 0 ? data[0] : 0;
    zapamix::testing::TempDirectory start;
    seedDirectory(setUp);
    zapamix::resetShellGlobals();

    CheckingBackend keys;
    if (size > 0) addKeys(keys, data + 1, size - 1);
    Console con{keys};
    keys.con = &con;

    std::string endText;
    const int code = zapamix::testing::exitCodeOf([&] { zapamix::mainLoop(con); }, &endText);
    // For writing seeds: the screen each input ends on.
    static const bool show = std::getenv("FUZZ_PROGRAM_SHOW") != nullptr;
    if (show) {
        std::fprintf(stderr, "ended with %d\n%s", code, zapamix::testing::screenDump(con).c_str());
        for (const fs::directory_entry& e : fs::directory_iterator(start.path() / "slowniki"))
            std::fprintf(stderr, "file %s\n", e.path().filename().c_str());
    }
    // The regular ends, Ctrl+Break, the script running out, and the refusal
    // to write a read-only dictionary.
    const bool refused = (setUp & kReadOnlyDictionary) && code == zapamix::dosError::accessDenied;
    if (code != zapamix::testing::kReturned && code != 0 && code != 255 && code != zapamix::testing::kScriptExhausted &&
        !refused)
        fail("the program ended with code " + std::to_string(code) + ": " + endText);

    checkStartDirectory(start.path(), setUp);
    checkDictionaryDirectory(start.path() / "slowniki");
    if (setUp & kReadOnlyDictionary) {
        // Neither replaced nor deleted.
        if (!unchangedSeed(kReadOnlyName)) fail("a read-only dictionary changed or went");
    }
}

}  // namespace
}  // namespace zapamix

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    zapamix::runProgram(data, size);
    return 0;
}
