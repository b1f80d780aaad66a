// The in-memory forms of a dictionary.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

namespace zapamix {

inline constexpr int kMaxEntries = 100;
inline constexpr std::size_t kMaxEntryText = 30;
inline constexpr std::size_t kMaxText = 255;

struct WordEntry {
    std::string word;
    std::array<std::string, 3> meanings;  // meaning 1 to 3
};

struct LearnEntry : WordEntry {
    bool learned = false;
};

// entries[1] to entries[entryCount] hold records, each allocated by itself;
// entries[0] and the slots past entryCount hold nothing.
template <typename Entry>
struct Dictionary {
    std::string description;
    std::uint8_t entryCount = 0;
    std::array<std::unique_ptr<Entry>, kMaxEntries + 1> entries;
};

// Stores src into dst, keeping at most max characters.
inline void assignText(std::string& dst, std::string_view src, std::size_t max = kMaxText) {
    dst.assign(src.substr(0, max));
}

}  // namespace zapamix
