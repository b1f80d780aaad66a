#include "screen/clicks.h"

namespace zapamix {

KeyList stepKeys(int from, int to, Key back, Key on) {
    return to >= from ? KeyList(static_cast<std::size_t>(to - from), on)
                      : KeyList(static_cast<std::size_t>(from - to), back);
}

bool playKeys(Console& con, const KeyList& keys) {
    queueKeys(con, keys);
    return !keys.empty();
}

}  // namespace zapamix
