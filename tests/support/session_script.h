// The long scripted session the benchmark measures, for anything that
// wants to see every frame of a real run: the keys of every screen, each
// labelled "screen: detail", over a directory of 249 dictionaries.
#pragma once

#include <deque>
#include <filesystem>
#include <string>

#include "console/console.h"

namespace zapamix::testing {

// Appends the session's keys and a label for each: rounds times through
// the menus, help, the chooser, the editor, a new dictionary and the
// learning run, then Ctrl+L.
void writeSession(std::deque<InputEvent>& keys, std::deque<std::string>& labels, int rounds);

// Makes dir/slowniki with the session's 249 dictionaries (it creates the
// 250th): SLOW001 with 100 entries, the others empty.
void prepareSessionDirectory(const std::filesystem::path& dir);

}  // namespace zapamix::testing
