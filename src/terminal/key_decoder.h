// Turns the bytes a terminal sends into the console's input events.
// Pure: it sees a buffer of bytes read so far and says what its front is,
// so it can be tested without a terminal.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "console/console.h"
#include "terminal/terminal_facts.h"

namespace zapamix {

// Escape sequences the program knows, mapped to their keys.
struct KeyTable {
    std::map<std::string, Key, std::less<>> sequences;
};

// The sequences common terminals send (both cursor key modes, the VT220,
// rxvt and Linux console forms), overlaid with the terminal's own.
KeyTable makeKeyTable(const TerminalFacts& facts);

enum class DecodeStatus : std::uint8_t {
    key,         // event holds a key or Ctrl+Break
    swallowed,   // bytes that are no key of the program (unknown sequence,
                 // a character code page 852 lacks, malformed UTF-8)
    incomplete,  // more bytes are needed to tell
};

struct DecodeResult {
    DecodeStatus status = DecodeStatus::incomplete;
    InputEvent event;
    std::size_t consumed = 0;
};

// Decodes the front of bytes (never empty). When more bytes may still come,
// a prefix of a longer sequence answers incomplete; once the caller has
// waited long enough it passes final, and a lone Esc is the Esc key and a
// cut-off sequence is swallowed.
DecodeResult decodeKey(const KeyTable& table, std::string_view bytes, bool final);

}  // namespace zapamix
