#include "support/temp_directory.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <ctime>

namespace zapamix::testing {

TempDirectory::TempDirectory() : previous_(std::filesystem::current_path()) {
    // mkdtemp overwrites the six X in place, so the string must be writable and holds the real
    // name afterwards.
    std::string pattern = (std::filesystem::temp_directory_path() / "zapamix-test-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    std::filesystem::current_path(path_);
}

TempDirectory::~TempDirectory() {
    // Failures go to ec, because an exception leaving a destructor would end the process.
    std::error_code ec;
    std::filesystem::current_path(previous_, ec);
    // Tests may leave read-only entries behind; make them removable.
    for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
}

std::filesystem::path writeAbandonedTemporary(const std::filesystem::path& directory, const std::string& base) {
    const pid_t child = fork();
    if (child == 0) _exit(0);
    waitpid(child, nullptr, 0);
    const std::filesystem::path file = directory / ("." + base + ".zapamix-tmp." + std::to_string(child) + ".aB3xYz");
    writeFileBytes(file, "half a dictionary");
    const std::time_t then = std::time(nullptr) - 60;
    const timespec times[2] = {{then, 0}, {then, 0}};
    utimensat(AT_FDCWD, file.c_str(), times, 0);
    return file;
}

std::string fileBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "<missing>";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFileBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

std::vector<std::string> directoryEntries(const std::filesystem::path& dir) {
    std::vector<std::string> names;
    std::error_code ec;
    for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
         it.increment(ec))
        names.push_back(it->path().filename().string());
    // directory_iterator gives no fixed order, so sorting makes results comparable.
    std::sort(names.begin(), names.end());
    return names;
}

}  // namespace zapamix::testing
