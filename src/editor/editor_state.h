// What the editor works on: one dictionary in memory, the entry and field
// that are current, and the codes of its main loop.
#pragma once

#include <cstdint>
#include <string>

#include "dictionary/file_identity.h"
#include "dictionary/host_files.h"
#include "dictionary/records.h"
#include "screen/line_input.h"
#include "screen/menu.h"

namespace zapamix {

// The codes of the editor's main loop. The line input's result codes for
// the editor's keys are its commands, unchanged.
enum class EditorCommand : std::uint8_t {
    editField = static_cast<std::uint8_t>(LineResult::confirmed),
    leave = static_cast<std::uint8_t>(LineResult::cancelled),
    previousEntry = static_cast<std::uint8_t>(LineResult::pageUp),
    nextEntry = static_cast<std::uint8_t>(LineResult::pageDown),
    firstMenu = static_cast<std::uint8_t>(LineResult::f1),
    secondMenu = static_cast<std::uint8_t>(LineResult::f2),
    save = static_cast<std::uint8_t>(LineResult::ctrlS),
    saveAs = static_cast<std::uint8_t>(LineResult::ctrlA),
    goToEntry = static_cast<std::uint8_t>(LineResult::ctrlF),
    deleteEntry = static_cast<std::uint8_t>(LineResult::ctrlD),
    editDescription = 25,
    quit = 33,
    changed = static_cast<std::uint8_t>(LineResult::changed),
};

// The command a field's result stands for.
constexpr EditorCommand commandFor(LineResult result) { return static_cast<EditorCommand>(result); }

// The fields of an entry.
inline constexpr std::uint8_t kWordField = 1;
inline constexpr std::uint8_t kLastField = 4;  // meaning 3

struct EditorState {
    std::string dictionaryName;  // without the extension; the caller's name stays as it is
    std::uint8_t currentEntry = 1;
    // The main loop's next action.
    EditorCommand command = EditorCommand::editField;
    bool modified = false;
    std::uint8_t currentField = kWordField;
    std::string workText;
    MenuCommand menuAnswer = MenuCommand::nothing;
    Dictionary<WordEntry> dictionary;  // the description, entryCount and the entries
    // The file read and written, found once by its name; and what it was
    // when last read or written, to notice another program's save.
    DictionaryFile dictionaryFile;
    FileIdentity fileOnDisk;
    std::int16_t entryNumber = 0;
};

}  // namespace zapamix
