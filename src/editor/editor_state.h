// What the editor works on: one dictionary in memory, the entry and field
// that are current, and the codes of its main loop.
#pragma once

#include <cstdint>
#include <string>

#include "dictionary/file_identity.h"
#include "dictionary/host_files.h"
#include "dictionary/records.h"
#include "screen/line_input.h"

namespace zapamix {

// The codes of the editor's main loop. The line input's result codes for
// the editor's keys are its commands, unchanged.
namespace editorCommand {
inline constexpr std::uint8_t editField = lineResult::confirmed;
inline constexpr std::uint8_t leave = lineResult::cancelled;
inline constexpr std::uint8_t previousEntry = lineResult::pageUp;
inline constexpr std::uint8_t nextEntry = lineResult::pageDown;
inline constexpr std::uint8_t firstMenu = lineResult::f1;
inline constexpr std::uint8_t secondMenu = lineResult::f2;
inline constexpr std::uint8_t save = lineResult::ctrlS;
inline constexpr std::uint8_t saveAs = lineResult::ctrlA;
inline constexpr std::uint8_t goToEntry = lineResult::ctrlF;
inline constexpr std::uint8_t deleteEntry = lineResult::ctrlD;
inline constexpr std::uint8_t editDescription = 25;
inline constexpr std::uint8_t quit = 33;
inline constexpr std::uint8_t changed = lineResult::changed;
}  // namespace editorCommand

// The fields of an entry.
inline constexpr std::uint8_t kWordField = 1;
inline constexpr std::uint8_t kLastField = 4;  // meaning 3

struct EditorState {
    std::string dictionaryName;  // without the extension; the caller's name stays as it is
    std::uint8_t currentEntry = 1;
    // The code of the main loop's next action (editorCommand).
    std::uint8_t command = 0;
    std::uint8_t modified = 0;
    std::uint8_t currentField = kWordField;
    std::string workText;
    std::string menuAnswer;
    Dictionary<WordEntry> dictionary;  // the description, entryCount and the entries
    // The file read and written, found once by its name; and what it was
    // when last read or written, to notice another program's save.
    DictionaryFile dictionaryFile;
    FileIdentity fileOnDisk;
    std::int16_t entryNumber = 0;
};

}  // namespace zapamix
