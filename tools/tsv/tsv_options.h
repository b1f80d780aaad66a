// The command line of zapamix-tsv as read: its options and its words.
#pragma once

#include <fcntl.h>

#include <optional>
#include <string>
#include <vector>

#include "tools/tsv/text_encoding.h"

namespace zapamix {

struct Options {
    bool cut = false;
    bool split = false;
    bool force = false;
    bool transliterate = false;
    char separator = 0;  // 0: as the list says
    std::optional<Encoding> encoding;  // none: UTF-8
    bool header = false;               // the first row holds the columns' labels
    bool help = false;
    bool version = false;
    std::vector<std::string> words;  // the command and its operands
    // Where a relative FILE is read from: the start directory, or where the
    // command was typed when ZAPAMIX_DIR chose the start.
    int fileDirectory = AT_FDCWD;
    bool fileDirectoryFromOption = false;  // -C DIR, which a message names
};

}  // namespace zapamix
