// Turns the bytes a terminal sends into the console's input events.
// Pure: it sees a buffer of bytes read so far and says what its front is,
// so it can be tested without a terminal. Only a paste in progress is kept
// from one buffer to the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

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
    event,       // event holds a key, Ctrl+Break, a mouse report or a paste
    swallowed,   // bytes that make no event (an unknown sequence, a report
                 // the program has no use for, a character code page 852
                 // lacks, malformed UTF-8, pasted text before its end)
    incomplete,  // more bytes are needed to tell
};

struct DecodeResult {
    DecodeStatus status = DecodeStatus::incomplete;
    InputEvent event;
    std::size_t consumed = 0;
};

// The most of one paste that is kept; the rest, up to the closing
// bracket, is read and dropped.
inline constexpr std::size_t kMaxPastedBytes = 64 * 1024;

// Bracketed paste's brackets around pasted text.
inline constexpr std::string_view kPasteStart = "\x1B[200~";
inline constexpr std::string_view kPasteEnd = "\x1B[201~";

class KeyDecoder {
public:
    explicit KeyDecoder(KeyTable table) : table_(std::move(table)) {}

    // Decodes the front of bytes. When more bytes may still come, a prefix
    // of a longer sequence answers incomplete; once the caller has waited
    // long enough it passes final, and a lone Esc is the Esc key and a
    // cut-off sequence is swallowed. A mouse report's event holds the
    // terminal's cell (1-based), not yet the grid's. A paste, from its
    // opening bracket to its closing one, is one event, however many
    // buffers it spans; final ends it with what came. bytes may be empty
    // only while waiting().
    DecodeResult decode(std::string_view bytes, bool final);

    // A paste has begun and not ended: its rest may be slow to come.
    bool pasteOpen() const { return pasteOpen_; }
    // What comes without a pause may still belong to what came before (a
    // paste, or the rest of an overlong sequence): the caller passes final,
    // with bytes empty, once it has waited.
    bool waiting() const { return pasteOpen_ || skipping_; }
    // Forgets a paste begun, or a sequence being skipped.
    void reset();

private:
    DecodeResult decodeEscape(std::string_view bytes, bool final);
    DecodeResult skipOverlong(std::string_view bytes, bool final);
    DecodeResult continuePaste(std::string_view bytes, bool final);
    void keepPasted(std::string_view bytes);
    DecodeResult endPaste(std::size_t consumed);

    KeyTable table_;
    bool pasteOpen_ = false;
    bool pasteFull_ = false;
    std::string pasted_;
    bool skipping_ = false;
};

}  // namespace zapamix
