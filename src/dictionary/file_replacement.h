// Replacing a file atomically: the new content is written beside it and
// takes its place only once complete and on disk, so that whatever fails,
// and a kill at any moment, the old file stays whole.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "dictionary/file_identity.h"

namespace zapamix {

// Whether replacing a file also syncs the directory after the rename. A
// caller that replaces several files of the current directory in a row may
// leave it to one sync of the directory after the last.
enum class DirectorySync : std::uint8_t { afterEach, byCaller };

// What a replacement that refuses to replace a changed file answers when
// the file is no longer what it was: nothing was written.
inline constexpr int kChangedOnDisk = -1;
enum class IfChanged : std::uint8_t { replace, refuse };

// Replaces the file hostName (past its symbolic links) with contents: 0, or
// the DOS code of the step that failed, or kChangedOnDisk. With refuse, the
// file is replaced only while it is still what identity says; once the new
// file stands, identity is the new file's.
int tryReplaceFile(const std::string& hostName, std::string_view contents, FileIdentity& identity,
                   IfChanged ifChanged, DirectorySync sync = DirectorySync::afterEach);
int tryReplaceFile(const std::string& hostName, std::string_view contents,
                   DirectorySync sync = DirectorySync::afterEach);
// The same; a failure is a runtime error at place.
void replaceFile(const std::string& hostName, std::string_view contents, std::string_view place,
                 DirectorySync sync = DirectorySync::afterEach);

// Syncs the current directory, so that the renames of the files replaced
// with DirectorySync::byCaller are on disk: 0, or the DOS code of the step
// that failed.
int trySyncCurrentDirectory();

}  // namespace zapamix
