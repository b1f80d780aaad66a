/*
 * Joins the texts in file order and ends even an empty one with CR LF, so an entry takes four
 * lines.
 */
#include "support/dik_bytes.h"

namespace zapamix::testing {

std::string dikBytes(std::string_view description, const std::vector<DikEntry>& entries) {
    std::string bytes = std::string(description) + "\r\n";
    for (const DikEntry& e : entries)
        for (const std::string* text : {&e.word, &e.meaning1, &e.meaning2, &e.meaning3}) bytes += *text + "\r\n";
    return bytes;
}

}  // namespace zapamix::testing
