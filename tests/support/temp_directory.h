// A fresh empty directory that is the current directory for the test's
// lifetime; the old current directory comes back afterwards.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zapamix::testing {

class TempDirectory {
public:
    TempDirectory();
    ~TempDirectory();
    TempDirectory(const TempDirectory&) = delete;
    TempDirectory& operator=(const TempDirectory&) = delete;

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_;
    std::filesystem::path path_;
};

// Leaves in directory what a save killed before its rename leaves: a
// temporary of the file base, named after a process that has ended, last
// written a minute ago. Answers its path.
std::filesystem::path writeAbandonedTemporary(const std::filesystem::path& directory, const std::string& base);

// The whole content of a file, or "<missing>".
std::string fileBytes(const std::filesystem::path& file);
void writeFileBytes(const std::filesystem::path& file, const std::string& bytes);
// The names in dir in byte order; none when dir does not exist.
std::vector<std::string> directoryEntries(const std::filesystem::path& dir = ".");

}  // namespace zapamix::testing
