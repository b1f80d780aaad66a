#include "screen/menu.h"

#include <array>

#include "console/colours.h"
#include "console/keys.h"
#include "screen/draw.h"
#include "screen/hints.h"
#include "screen/status_line.h"
#include "text/codepage852.h"

namespace zapamix {

namespace {

inline constexpr int kBarFg = colour::blue;
inline constexpr int kBarBg = colour::brown;
inline constexpr int kHighlightBg = colour::lightGrey;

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

inline constexpr std::array kHighlights{
    Highlight{MenuBar::dictionaries, kDictionariesItem},
    Highlight{MenuBar::learning, kLearningItem},
    Highlight{MenuBar::help, {33, "F3: Pomoc"_cp}},  // without the blank: column 42 stays brown
    Highlight{MenuBar::exit, kExitItem},
    Highlight{MenuBar::editorDictionary, kDictionaryItem},
    Highlight{MenuBar::editorWord, kWordItem},
};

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
inline constexpr int kMenuFrameFg = colour::blue;
inline constexpr int kMenuBg = colour::lightGrey;
inline constexpr int kItemFg = colour::black;
inline constexpr int kSelectedFg = colour::white;
inline constexpr int kSelectedBg = colour::blue;
inline constexpr int kMenuHint = hint::chooseAnOption;
inline constexpr std::size_t kItemLength = 20;

void drawItem(Console& con, int x, const std::string& item, int row, bool selected) {
    writeBar(con, x + 1, row + 2, kBarWidth, " " + item, selected ? kSelectedFg : kItemFg,
             selected ? kSelectedBg : kMenuBg);
}

}  // namespace

void showMenuBar(Console& con, MenuBar state) {
    setWindow(con, 1, 1, kScreenColumns, 1);
    setBackground(con, kBarBg);
    setForeground(con, kBarFg);
    clearWindow(con);
    const int number = static_cast<int>(state);
    if (number < kEditorBarFrom) {
        writeItem(con, kDictionariesItem, kBarBg);
        writeItem(con, kLearningItem, kBarBg);
        writeItem(con, kHelpItem, kBarBg);
    } else if (number < kLearningBarFrom) {
        writeItem(con, kDictionaryItem, kBarBg);
        writeItem(con, kWordItem, kBarBg);
    }
    writeItem(con, kExitItem, kBarBg);
    for (const Highlight& h : kHighlights)
        if (h.state == state) writeItem(con, h.item, kHighlightBg);
}

void colourExitItem(Console& con, int bg) {
    writeBar(con, kExitItem.column, 1, kExitBarWidth, kExitItem.text, kBarFg, bg);
}

MenuCommand pullDownMenu(Console& con, int x, std::string_view item1, std::string_view item2, std::string_view item3,
                         std::string_view item4, std::string_view item5) {
    std::array<std::string, 6> items{};  // 1-based
    int n = 0;
    const std::array<std::string_view, 5> given{item1, item2, item3, item4, item5};
    for (std::size_t i = 0; i < given.size(); ++i) {
        items[i + 1] = std::string(given[i].substr(0, kItemLength));
        if (!items[i + 1].empty()) ++n;
    }

    drawWindow(con, x, kMenuTop, x + kMenuWidth - 1, n + 3, ""_cp, FrameStyle::singleLine, kMenuFrameFg, kMenuBg,
               Shadow::shown);
    for (int i = 1; i <= n; ++i) drawItem(con, x, items[static_cast<std::size_t>(i)], i, false);
    int s = 1;
    MenuCommand result = MenuCommand::cancelled;
    drawItem(con, x, items[1], s, true);
    showHint(con, kMenuHint);

    for (;;) {
        const InputEvent event = getKey(con);
        if (event == key::enter) {
            result = menuItem(s);
            break;
        }
        if (event == key::esc) {
            result = MenuCommand::cancelled;
            break;
        }
        if (event == key::left) {
            result = MenuCommand::left;
            break;
        }
        if (event == key::right) {
            result = MenuCommand::right;
            break;
        }
        if (event == key::down || event == key::up) {
            drawItem(con, x, items[static_cast<std::size_t>(s)], s, false);
            if (event == key::down) {
                s = s < n ? s + 1 : 1;
            } else {
                s = s > 1 ? s - 1 : n;
            }
            drawItem(con, x, items[static_cast<std::size_t>(s)], s, true);
            showHint(con, kMenuHint);
        }
    }

    closeWindow(con, x, kMenuTop, x + kMenuWidth - 1, n + 3);
    showHint(con, kMenuHint);
    return result;
}

MenuCommand runRingMenu(Console& con, const RingMenu& menu) {
    showMenuBar(con, menu.barState);
    const MenuCommand answer = pullDownMenu(con, menu.column, menu.items[0], menu.items[1], menu.items[2],
                                            menu.items[3], menu.items[4]);
    showMenuBar(con, menu.plainBarState);
    return answer;
}

}  // namespace zapamix
