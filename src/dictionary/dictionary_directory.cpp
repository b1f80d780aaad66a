#include "dictionary/dictionary_directory.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "dictionary/temporary_files.h"
#include "program/file_handles.h"

namespace zapamix {

namespace {

bool enterInAnyCase(const std::string& name) {
    DirectoryStream dir(opendir("."));
    if (!dir) return false;
    while (const dirent* entry = readdir(dir.get())) {
        if (strcasecmp(entry->d_name, name.c_str()) != 0) continue;
        struct stat info {};
        if (stat(entry->d_name, &info) == 0 && S_ISDIR(info.st_mode) && chdir(entry->d_name) == 0) return true;
    }
    return false;
}

}  // namespace

int enterDictionaryDirectory(bool create) {
    const std::string name(kDictionaryDirectory);
    if (chdir(name.c_str()) == 0 || enterInAnyCase(name)) {
        // What a killed save left behind goes before anything is read.
        removeAbandonedTemporaries();
        return 0;
    }
    const int exactError = errno;
    if (!create) return exactError;
    if (mkdir(name.c_str(), 0777) == 0 && chdir(name.c_str()) == 0) return 0;
    // The name is taken (by a file, or a directory we may not enter): what
    // stopped the first step is the one to tell.
    return errno == EEXIST ? exactError : errno;
}

}  // namespace zapamix
