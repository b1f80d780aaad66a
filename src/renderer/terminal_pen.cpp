#include "renderer/terminal_pen.h"

#include <optional>
#include <string_view>

namespace zapamix {

namespace {

// BIOS colours are IRGB, ANSI's are BGR: swap the red and blue bits.
constexpr int ansiColour(int bios) { return ((bios & 1) << 2) | (bios & 2) | ((bios & 4) >> 2); }

constexpr TerminalPen penOf(int attr, ColourCodes codes) {
    const int fg = attr & 0x0F;
    const int bg = (attr >> 4) & 0x07;
    TerminalPen pen;
    if (codes == ColourCodes::none) {
        pen.reverse = reversedWithoutColours(bg);
        pen.bold = fg >= 8;
        return pen;
    }
    pen.blink = (attr & 0x80) != 0;
    if (codes == ColourCodes::palette256) {
        pen.foreground = kVgaPaletteEntry[static_cast<std::size_t>(fg)];
        pen.background = kVgaPaletteEntry[static_cast<std::size_t>(bg)];
        return pen;
    }
    const bool bright = fg >= 8;
    pen.bold = bright && codes == ColourCodes::ansi8;
    pen.foreground = ansiColour(fg & 7) + (bright && !pen.bold ? 8 : 0);
    pen.background = ansiColour(bg);
    return pen;
}

constexpr Pens pensFor(ColourCodes codes) {
    Pens pens{};
    for (std::size_t attr = 0; attr < pens.size(); ++attr) pens[attr] = penOf(static_cast<int>(attr), codes);
    return pens;
}

// The pen of every attribute, for each of the codes.
constexpr std::array<Pens, 4> kPens = {pensFor(ColourCodes::ansi8), pensFor(ColourCodes::ansi16),
                                       pensFor(ColourCodes::palette256), pensFor(ColourCodes::none)};

void appendParam(std::string& params, std::string_view prefix, int n) {
    if (!params.empty()) params += ';';
    params += prefix;
    appendNumber(params, n);
}

void appendForeground(std::string& params, ColourCodes codes, int colour) {
    if (colour < 0) {
        appendParam(params, "", 39);
    } else if (codes == ColourCodes::palette256) {
        appendParam(params, "38;5;", colour);
    } else {
        appendParam(params, "", colour < 8 ? 30 + colour : 90 + colour - 8);
    }
}

void appendBackground(std::string& params, ColourCodes codes, int colour) {
    if (colour < 0) {
        appendParam(params, "", 49);
    } else if (codes == ColourCodes::palette256) {
        appendParam(params, "48;5;", colour);
    } else {
        appendParam(params, "", 40 + colour);
    }
}

// SGR parameters that turn the pen from into to, empty when they are the
// same; nothing when an attribute would have to go off and the terminal
// knows no code for that.
std::optional<std::string> changeParams(const TerminalPen& from, const TerminalPen& to, ColourCodes codes,
                                        bool attributesOff) {
    std::string params;
    auto attribute = [&](bool was, bool now, int on, int off) {
        if (was == now) return true;
        if (!now && !attributesOff) return false;
        appendParam(params, "", now ? on : off);
        return true;
    };
    if (!attribute(from.bold, to.bold, 1, 22) || !attribute(from.blink, to.blink, 5, 25) ||
        !attribute(from.reverse, to.reverse, 7, 27))
        return std::nullopt;
    if (from.foreground != to.foreground) appendForeground(params, codes, to.foreground);
    if (from.background != to.background) appendBackground(params, codes, to.background);
    return params;
}

std::string paramsFromDefault(const TerminalPen& pen, ColourCodes codes) {
    return *changeParams(TerminalPen{}, pen, codes, false);
}

}  // namespace

const Pens& pensOf(ColourCodes codes) { return kPens[static_cast<std::size_t>(codes)]; }

void appendPenChange(std::string& out, ShownFrame& shown, const TerminalPen& to) {
    if (shown.penKnown && shown.pen == to) return;
    const std::string whole = paramsFromDefault(to, shown.colourCodes);
    std::string params = whole.empty() ? "0" : "0;" + whole;
    if (shown.penKnown) {
        auto change = changeParams(shown.pen, to, shown.colourCodes, shown.controls.attributesOff);
        if (change && change->size() <= params.size()) params = std::move(*change);
    }
    out += "\x1B[";
    out += params;
    out += 'm';
    shown.pen = to;
    shown.penKnown = true;
}

std::string sgrFor(std::uint8_t attr, ColourCodes codes) { return paramsFromDefault(pensOf(codes)[attr], codes); }

}  // namespace zapamix
