// Replacing files atomically: the new content is written beside each file
// and takes its place only once complete and on disk, so that whatever
// fails, and a kill at any moment, the old file stays whole.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dictionary/file_identity.h"

namespace zapamix {

// What a replacement that refuses to replace a changed file answers when
// the file is no longer what it was: nothing was written.
inline constexpr int kChangedOnDisk = -1;
enum class IfChanged : std::uint8_t { replace, refuse };

// Why a replacement was refused where its DOS code (access denied) does
// not say it all.
enum class Refusal : std::uint8_t {
    none,
    // A link in a sticky directory anyone may write, whose owner is neither
    // this user nor the directory's owner: anyone could have put it there.
    foreignLink,
    // Another program kept the directory locked longer than any save takes.
    busy,
};

// One file of a replacement.
struct FileReplacement {
    std::string hostName;
    std::string contents;
    IfChanged ifChanged = IfChanged::replace;
    // With refuse, what the file must still be; once the new file stands,
    // the new file's.
    FileIdentity identity;
    // What the file was when refuse found it changed.
    FileIdentity found;
};

struct ReplacementOutcome {
    // 0, or the DOS code of the step that failed, or kChangedOnDisk.
    int code = 0;
    std::size_t failed = 0;   // the file the code is about
    std::size_t renamed = 0;  // how many, from the first on, stand new
    Refusal refusal = Refusal::none;
    // With foreignLink: the link, its owner and its directory's mode.
    std::string link;
    uid_t linkOwner = 0;
    mode_t directoryMode = 0;
};

// Replaces each file of files (past its symbolic links) with its contents.
// Every new content is written and synced beside its file first; only when
// all of them are complete are they renamed into place, in order, with
// every refuse checked first and the directories locked against another
// copy of the program from the checks to the last rename. So a failure
// before the first rename leaves every file as it was and no temporary.
ReplacementOutcome replaceFiles(std::vector<FileReplacement>& files);

// One file: 0, or the DOS code of the step that failed, or kChangedOnDisk
// (found, if given, receives what the file was then). Once the new file
// stands, identity is the new file's.
int tryReplaceFile(const std::string& hostName, std::string_view contents, FileIdentity& identity,
                   IfChanged ifChanged, FileIdentity* found = nullptr);

}  // namespace zapamix
