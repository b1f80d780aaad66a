// Word lists saved in the encodings spreadsheets and DOS programs write
// (Windows-1250, ISO-8859-2, code page 852, ...), decoded to UTF-8 through
// iconv; and, for a list that is not UTF-8, the encodings it reads as.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace zapamix {

struct Encoding {
    std::string name;       // as messages name it: "Windows-1250"
    std::string option;     // as --encoding takes it: "windows-1250"
    std::string iconvName;  // "CP1250"; empty for UTF-8, which needs no iconv
};

// The encoding a name stands for: the usual spellings of UTF-8,
// Windows-1250, ISO-8859-2 and code page 852 in any case, else any name
// glibc's iconv knows.
std::optional<Encoding> encodingNamed(std::string_view name);

const Encoding& utf8Encoding();

enum class DecodeFault : std::uint8_t {
    none,
    noCharacter,       // a byte or sequence the encoding does not define
    controlCharacter,  // it stands for a C1 control, which no text holds
};

struct Decoded {
    std::string utf8;
    DecodeFault fault = DecodeFault::none;
    // Where the fault is: the byte's offset in the text, its line and its
    // column counted in bytes, both from 1.
    std::size_t offset = 0;
    int line = 0;
    std::size_t column = 0;
};

// The text as UTF-8, or where it first fails to read as encoding: at a byte
// the encoding does not define or, but for UTF-8, at a C1 control.
Decoded decodeText(std::string_view bytes, const Encoding& encoding);

// The encodings of UTF-8, Windows-1250, ISO-8859-2 and code page 852 (and
// UTF-16 where the text begins with its byte order mark) that the text
// reads as without fault, not tried, the likeliest for Polish text first.
// A reading fails on what decoding refuses, and also on NUL and on the
// frame and shade pieces of code page 852, which no word list holds.
std::vector<Encoding> readingsWithoutFault(std::string_view bytes, const Encoding& tried);

// The message for a text that does not read as tried (fault says where):
// what failed, and the encodings it does read as with the option to give.
std::string encodingProblem(std::string_view file, std::string_view bytes, const Encoding& tried,
                            const Decoded& fault);

}  // namespace zapamix
