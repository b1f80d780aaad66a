#include "screen/menu.h"

#include <array>
#include <span>

#include "console/keys.h"
#include "screen/clicks.h"
#include "screen/colour_roles.h"
#include "screen/draw.h"
#include "screen/hints.h"
#include "screen/status_line.h"
#include "text/codepage852.h"

namespace zapamix {

namespace {

inline constexpr int kEditorBarFrom = static_cast<int>(MenuBar::editor);
inline constexpr int kLearningBarFrom = static_cast<int>(MenuBar::learningRun);

struct BarItem {
    int column = 0;
    std::string_view text;
};

inline constexpr BarItem kDictionariesItem{2, "F1: Słowniki"_cp};
inline constexpr BarItem kLearningItem{19, "F2: Nauka"_cp};
inline constexpr BarItem kHelpItem{33, "F3: Pomoc "_cp};
inline constexpr BarItem kDictionaryItem{2, "F1: Słownik"_cp};
inline constexpr BarItem kWordItem{19, "F2: Słówko"_cp};
inline constexpr BarItem kExitItem{68, "Esc: Wyjście"_cp};

struct Highlight {
    MenuBar state;
    BarItem item;
};

inline constexpr BarItem kHelpTitle{33, "F3: Pomoc"_cp};  // without the blank: column 42 stays brown

inline constexpr std::array kHighlights{
    Highlight{MenuBar::dictionaries, kDictionariesItem},
    Highlight{MenuBar::learning, kLearningItem},
    Highlight{MenuBar::help, kHelpTitle},
    Highlight{MenuBar::exit, kExitItem},
    Highlight{MenuBar::editorDictionary, kDictionaryItem},
    Highlight{MenuBar::editorWord, kWordItem},
};

// What a click on each item of a bar stands for; the titles come first,
// in the order Right goes round them.
struct BarKey {
    BarItem item;
    Key key;
};
inline constexpr std::array kMainBarKeys{
    BarKey{kDictionariesItem, key::f1},
    BarKey{kLearningItem, key::f2},
    BarKey{kHelpTitle, key::f3},
    BarKey{kExitItem, key::esc},
};
inline constexpr std::array kEditorBarKeys{
    BarKey{kDictionaryItem, key::f1},
    BarKey{kWordItem, key::f2},
    BarKey{kExitItem, key::esc},
};
inline constexpr std::array kLearningBarKeys{BarKey{kExitItem, key::esc}};

std::span<const BarKey> barKeys(MenuBar state) {
    const int number = static_cast<int>(state);
    if (number < kEditorBarFrom) return kMainBarKeys;
    if (number < kLearningBarFrom) return kEditorBarKeys;
    return kLearningBarKeys;
}

// Relative to the bar's one-row window, which showMenuBar must have set; the foreground stays the
// bar's.
void writeItem(Console& con, const BarItem& item, int bg) {
    writeAt(con, item.column, 1, item.text, WriteMode::relative, bg);
}

// The bar that recolours the Esc item reaches past column 80, so the window
// request is refused and the bar keeps the window in force.
inline constexpr int kExitBarWidth = 23;

// Menu window and item bars.
inline constexpr int kMenuTop = 2;
inline constexpr int kMenuWidth = 20;
inline constexpr int kBarWidth = 17;
inline constexpr Hint kMenuHint = Hint::chooseAnOption;
inline constexpr std::size_t kItemLength = 20;

void drawItem(Console& con, int x, const std::string& item, int row, bool selected) {
    const Colours colours = selected ? kColourRoles.highlighted : kColourRoles.item;
    writeBar(con, x + 1, row + 2, kBarWidth, " " + item, colours.fg, colours.bg);
}

// The place among the bar's titles (not the Esc item) of the one over
// column x, 0 for the first; -1 for none.
int titlePlace(MenuBar state, int x) {
    const std::span<const BarKey> keys = barKeys(state);
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const BarItem& item = keys[i].item;
        if (keys[i].key != key::esc && x >= item.column && x < item.column + static_cast<int>(item.text.size()))
            return static_cast<int>(i);
    }
    return -1;
}

// The title of the open menu, which the bar highlights.
int openTitle(MenuBar state) {
    for (const Highlight& h : kHighlights)
        if (h.state == state) return titlePlace(state, h.item.column);
    return -1;
}

int titleCount(MenuBar state) {
    int count = 0;
    for (const BarKey& k : barKeys(state)) count += k.key != key::esc ? 1 : 0;
    return count;
}

// An item chosen as the arrows and Enter choose it; another title on the
// bar as Left or Right reaches it; anywhere outside the menu, its own
// title too, closes it as Esc. The frame is the menu's own: nothing.
KeyList menuClickKeys(const Menu& menu, int n, int s, const InputEvent& event) {
    const int x = menu.column;
    if (!isClick(event)) return {};
    if (clickIn(event, x + 1, kMenuTop + 1, x + kMenuWidth - 2, kMenuTop + n)) {
        KeyList keys = stepKeys(s, event.mouse.y - kMenuTop, key::up, key::down);
        keys.push_back(key::enter);
        return keys;
    }
    if (clickIn(event, x, kMenuTop, x + kMenuWidth - 1, kMenuTop + n + 1)) return {};
    const int own = openTitle(menu.barWhileOpen);
    const int clicked = event.mouse.y == 1 ? titlePlace(menu.barWhileOpen, event.mouse.x) : -1;
    if (own < 0 || clicked < 0 || clicked == own) return {key::esc};
    return {clicked == (own + 1) % titleCount(menu.barWhileOpen) ? key::right : key::left};
}

// The keys that leave a menu without a choice, and what it answers then.
struct LeavingKey {
    Key key;
    MenuCommand answer;
};
inline constexpr std::array kLeavingKeys{
    LeavingKey{key::esc, MenuCommand::cancelled},
    LeavingKey{key::left, MenuCommand::left},
    LeavingKey{key::right, MenuCommand::right},
};

// A menu's items cut to their length, 1-based, and how many there are.
struct MenuItems {
    std::array<std::string, 6> text{};
    int count = 0;
};

MenuItems cutItems(const Menu& menu) {
    MenuItems items;
    for (std::size_t i = 0; i < menu.items.size(); ++i) {
        items.text[i + 1] = std::string(menu.items[i].substr(0, kItemLength));
        if (!items.text[i + 1].empty()) ++items.count;
    }
    return items;
}

// The key loop of the drawn menu, its first item selected, until it is left.
MenuCommand runOpenMenu(Console& con, const Menu& menu, const MenuItems& items) {
    const int n = items.count;
    int s = 1;
    for (;;) {
        const InputEvent event = getKey(con);
        if (playKeys(con, menuClickKeys(menu, n, s, event))) continue;
        if (event == key::enter) return menuItem(s);
        for (const LeavingKey& leaving : kLeavingKeys)
            if (event == leaving.key) return leaving.answer;
        if (event == key::down || event == key::up) {
            drawItem(con, menu.column, items.text[static_cast<std::size_t>(s)], s, false);
            if (event == key::down) {
                s = s < n ? s + 1 : 1;
            } else {
                s = s > 1 ? s - 1 : n;
            }
            drawItem(con, menu.column, items.text[static_cast<std::size_t>(s)], s, true);
            showHint(con, kMenuHint);
        }
    }
}

}  // namespace

void showMenuBar(Console& con, MenuBar state) {
    const int barBg = kColourRoles.menuBar.bg;
    setWindow(con, 1, 1, kScreenColumns, 1);
    setBackground(con, barBg);
    setForeground(con, kColourRoles.menuBar.fg);
    clearWindow(con);
    const int number = static_cast<int>(state);
    if (number < kEditorBarFrom) {
        writeItem(con, kDictionariesItem, barBg);
        writeItem(con, kLearningItem, barBg);
        writeItem(con, kHelpItem, barBg);
    } else if (number < kLearningBarFrom) {
        writeItem(con, kDictionaryItem, barBg);
        writeItem(con, kWordItem, barBg);
    }
    writeItem(con, kExitItem, barBg);
    // The foreground stays the bar's.
    for (const Highlight& h : kHighlights)
        if (h.state == state) writeItem(con, h.item, kColourRoles.menuBarHighlight.bg);
}

std::optional<Key> barKeyAt(MenuBar state, const InputEvent& event) {
    for (const BarKey& k : barKeys(state)) {
        const int last = k.item.column + static_cast<int>(k.item.text.size()) - 1;
        if (clickIn(event, k.item.column, 1, last, 1)) return k.key;
    }
    return std::nullopt;
}

void colourExitItem(Console& con, Colours colours) {
    writeBar(con, kExitItem.column, 1, kExitBarWidth, kExitItem.text, colours.fg, colours.bg);
}

MenuCommand pullDownMenu(Console& con, const Menu& menu) {
    const int x = menu.column;
    const MenuItems items = cutItems(menu);
    const int n = items.count;
    drawWindow(con, x, kMenuTop, x + kMenuWidth - 1, n + 3, ""_cp, FrameStyle::singleLine, kColourRoles.menuFrame.fg,
               kColourRoles.menuFrame.bg, Shadow::shown);
    for (int i = 1; i <= n; ++i) drawItem(con, x, items.text[static_cast<std::size_t>(i)], i, false);
    drawItem(con, x, items.text[1], 1, true);
    showHint(con, kMenuHint);

    const MenuCommand result = runOpenMenu(con, menu, items);

    closeWindow(con, x, kMenuTop, x + kMenuWidth - 1, n + 3);
    showHint(con, kMenuHint);
    return result;
}

MenuCommand runMenu(Console& con, const Menu& menu) {
    showMenuBar(con, menu.barWhileOpen);
    const MenuCommand answer = pullDownMenu(con, menu);
    showMenuBar(con, menu.barAfter);
    return answer;
}

}  // namespace zapamix
