#include "tools/tsv/text_encoding.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>

#include "text/utf8.h"
#include "tools/tsv/delimited_text.h"
#include "tools/tsv/tsv_reports.h"

namespace zapamix {

namespace {

struct KnownEncoding {
    Encoding encoding;
    std::vector<std::string_view> spellings;  // lower case
};

const std::vector<KnownEncoding>& knownEncodings() {
    static const std::vector<KnownEncoding> known = {
        {{"UTF-8", "utf-8", ""}, {"utf-8", "utf8"}},
        {{"UTF-16", "utf-16", "UTF-16"}, {"utf-16", "utf16"}},
        {{"Windows-1250", "windows-1250", "CP1250"},
         {"windows-1250", "windows1250", "cp1250", "cp-1250", "win1250", "win-1250", "x-cp1250"}},
        {{"ISO-8859-2", "iso-8859-2", "ISO-8859-2"},
         {"iso-8859-2", "iso8859-2", "iso88592", "iso_8859-2", "latin2", "latin-2", "l2"}},
        {{"code page 852", "cp852", "IBM852"}, {"cp852", "cp-852", "ibm852", "ibm-852", "852"}},
    };
    return known;
}

const Encoding& known(std::string_view option) {
    for (const KnownEncoding& k : knownEncodings())
        if (k.encoding.option == option) return k.encoding;
    return knownEncodings().front().encoding;
}

// The encodings a list that is not UTF-8 is tried in, in the order a tie
// between them is broken: Polish spreadsheets on Windows write
// Windows-1250, the other two are older.
std::vector<const Encoding*> triedEncodings(std::string_view bytes) {
    std::vector<const Encoding*> tried = {&known("utf-8")};
    // Only a byte order mark tells UTF-16 from text that merely decodes as it.
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF")) tried.push_back(&known("utf-16"));
    for (std::string_view option : {"windows-1250", "iso-8859-2", "cp852"}) tried.push_back(&known(option));
    return tried;
}

class Converter {
public:
    explicit Converter(const std::string& from) : cd_(iconv_open("UTF-8", from.c_str())) {}
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;
    ~Converter() {
        if (ok()) iconv_close(cd_);
    }
    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
    iconv_t get() const { return cd_; }

private:
    iconv_t cd_;
};

using Refusal = DecodeFault (*)(char32_t);

DecodeFault noRefusal(char32_t) { return DecodeFault::none; }

// A C1 control from a single-byte encoding is a byte read in the wrong one.
DecodeFault strictRefusal(char32_t cp) {
    return cp >= 0x80 && cp <= 0x9F ? DecodeFault::controlCharacter : DecodeFault::none;
}

DecodeFault guessRefusal(char32_t cp) {
    if (cp == 0 || (cp >= 0x2500 && cp <= 0x25A0)) return DecodeFault::noCharacter;
    return strictRefusal(cp);
}

// Follows the lines while decoding, so that a fault can say where it is.
struct Place {
    int line = 1;
    std::size_t lineStart = 0;
};

Decoded faultAt(DecodeFault fault, std::size_t offset, const Place& place) {
    Decoded d;
    d.fault = fault;
    d.offset = offset;
    d.line = place.line;
    d.column = offset - place.lineStart + 1;
    return d;
}

// Checks what one input character gave; end is the offset after it.
DecodeFault takeOutput(std::string_view made, std::size_t end, Refusal refused, Place& place, std::string& out) {
    for (std::size_t i = 0; i < made.size();) {
        const Utf8Sequence c = decodeUtf8(made, i);
        if (c.status != Utf8Status::character) return DecodeFault::noCharacter;
        if (const DecodeFault f = refused(c.cp); f != DecodeFault::none) return f;
        i += c.length;
    }
    if (made.find('\n') != std::string_view::npos) {
        ++place.line;
        place.lineStart = end;
    }
    out.append(made);
    return DecodeFault::none;
}

Decoded decodeUtf8Text(std::string_view bytes, Refusal refused) {
    Decoded d;
    Place place;
    for (std::size_t i = 0; i < bytes.size();) {
        const Utf8Sequence c = decodeUtf8(bytes, i);
        const DecodeFault f = c.status == Utf8Status::character
                                  ? takeOutput(bytes.substr(i, c.length), i + c.length, refused, place, d.utf8)
                                  : DecodeFault::noCharacter;
        if (f != DecodeFault::none) return faultAt(f, i, place);
        i += c.length;
    }
    return d;
}

// One character at a time, so that a fault has its exact byte.
Decoded decodeWith(std::string_view bytes, const Encoding& encoding, Refusal refused) {
    if (encoding.iconvName.empty()) return decodeUtf8Text(bytes, refused);
    Decoded d;
    Place place;
    const Converter converter(encoding.iconvName);
    if (!converter.ok()) return faultAt(DecodeFault::noCharacter, 0, place);
    std::array<char, 64> out{};
    std::size_t pos = 0;
    while (pos < bytes.size()) {
        std::size_t length = 1;
        std::size_t made = 0;
        while (true) {
            // iconv takes its input as char** but does not write to it.
            char* in = const_cast<char*>(bytes.data() + pos);
            std::size_t inLeft = length;
            char* outNext = out.data();
            std::size_t outLeft = out.size();
            if (iconv(converter.get(), &in, &inLeft, &outNext, &outLeft) != static_cast<std::size_t>(-1)) {
                made = out.size() - outLeft;
                break;
            }
            if (errno != EINVAL || pos + length >= bytes.size()) return faultAt(DecodeFault::noCharacter, pos, place);
            ++length;
        }
        const DecodeFault f = takeOutput(std::string_view(out.data(), made), pos + length, refused, place, d.utf8);
        if (f != DecodeFault::none) return faultAt(f, pos, place);
        pos += length;
    }
    return d;
}

bool isPolishLetter(char32_t cp) {
    static constexpr std::u32string_view kPolish = U"ąćęłńóśźżĄĆĘŁŃÓŚŹŻ";
    return kPolish.find(cp) != std::u32string_view::npos;
}

std::size_t polishLetters(std::string_view utf8) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < utf8.size();) {
        const Utf8Sequence c = decodeUtf8(utf8, i);
        count += c.status == Utf8Status::character && isPolishLetter(c.cp) ? 1 : 0;
        i += c.length;
    }
    return count;
}

// "A", "A or B", "A, B or C".
std::string listed(const std::vector<std::string>& names, std::string_view last) {
    std::string text;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) text += i + 1 == names.size() ? std::string(last) : ", ";
        text += names[i];
    }
    return text;
}

std::string hexByte(unsigned char b) {
    std::array<char, 8> text{};
    std::snprintf(text.data(), text.size(), "0x%02X", static_cast<unsigned>(b));
    return text.data();
}

}  // namespace

std::optional<Encoding> encodingNamed(std::string_view name) {
    const std::string lower = lowerCase(name);
    for (const KnownEncoding& k : knownEncodings())
        if (std::find(k.spellings.begin(), k.spellings.end(), lower) != k.spellings.end()) return k.encoding;
    // An empty name is the locale's encoding to iconv, and "//" suffixes
    // would drop or change characters unasked.
    if (name.empty() || name.find('/') != std::string_view::npos) return std::nullopt;
    const std::string iconvName(name);
    if (!Converter(iconvName).ok()) return std::nullopt;
    return Encoding{shown(name), shown(name), iconvName};
}

const Encoding& utf8Encoding() { return known("utf-8"); }

Decoded decodeText(std::string_view bytes, const Encoding& encoding) {
    return decodeWith(bytes, encoding, encoding.iconvName.empty() ? noRefusal : strictRefusal);
}

std::vector<Encoding> readingsWithoutFault(std::string_view bytes, const Encoding& tried) {
    struct Reading {
        const Encoding* encoding;
        std::size_t polish;
    };
    std::vector<Reading> readings;
    for (const Encoding* e : triedEncodings(bytes)) {
        if (e->option == tried.option) continue;
        const Decoded d = decodeWith(bytes, *e, guessRefusal);
        if (d.fault == DecodeFault::none) readings.push_back({e, polishLetters(d.utf8)});
    }
    std::stable_sort(readings.begin(), readings.end(),
                     [](const Reading& a, const Reading& b) { return a.polish > b.polish; });
    std::vector<Encoding> result;
    for (const Reading& r : readings) result.push_back(*r.encoding);
    return result;
}

std::string encodingProblem(std::string_view file, std::string_view bytes, const Encoding& tried,
                            const Decoded& fault) {
    const std::string where = "(line " + std::to_string(fault.line) + ", byte " + std::to_string(fault.column);
    std::string text = std::string(file);
    if (tried.iconvName.empty()) {
        text += " is not UTF-8 " + where + ")";
    } else {
        const unsigned char b = fault.offset < bytes.size() ? static_cast<unsigned char>(bytes[fault.offset]) : 0;
        text += " does not read as " + tried.name + " " + where + ": " + hexByte(b) +
                (fault.fault == DecodeFault::controlCharacter ? " stands for a control character in it)"
                                                              : " stands for no character in it)");
    }
    const std::vector<Encoding> readings = readingsWithoutFault(bytes, tried);
    if (!readings.empty()) {
        std::vector<std::string> names;
        for (const Encoding& e : readings) names.push_back(e.name);
        return text + "; it reads without fault as " + listed(names, " or ") + ": try --encoding=" +
               readings.front().option;
    }
    std::vector<std::string> names;
    for (const Encoding* e : triedEncodings(bytes))
        if (e->option != tried.option) names.push_back(e->name);
    return text + "; nor does it read without fault as " + listed(names, " or ") +
           ": --encoding=NAME takes any encoding that iconv -l lists";
}

}  // namespace zapamix
