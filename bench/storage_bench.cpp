// Opening and saving a dictionary as the editor does (the file handed on by
// the chooser, the save checking that the file is still the one it read), in
// a dictionary directory of 1 dictionary, of 250, and of 250 among 100,000
// other files: neither may grow with the directory. For comparison, loading
// by name, once with the file named in upper case (one look) and once not
// (the directory is searched, as every open and save did before).
//
// Usage: zapamix_storage_bench [directory]   (not a test; prints figures)
// The directory (default: the system's temporary one) should lie on the disk
// the dictionaries would, since a save's cost is mostly its fsyncs.
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "dictionary/dictionary_file.h"
#include "dictionary/host_files.h"
#include "program/file_handles.h"
#include "program/program_end.h"

namespace zapamix {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kOpenRounds = 300;
constexpr int kSaveRounds = 100;
constexpr int kOtherFiles = 100000;

Dictionary<WordEntry> fullDictionary() {
    Dictionary<WordEntry> dict;
    dict.description = "Zoo";
    for (int i = 1; i <= kMaxEntries; ++i) {
        auto e = std::make_unique<WordEntry>();
        e->word = "slowo" + std::to_string(i);
        e->meanings = {"znaczenie", "drugie", "trzecie"};
        dict.entries[static_cast<std::size_t>(i)] = std::move(e);
        dict.entryCount = static_cast<std::uint8_t>(i);
    }
    return dict;
}

void touch(const std::string& name) {
    const FileDescriptor file(::open(name.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644));
}

struct Directory {
    const char* what;
    fs::path path;
    DictionaryFile chosen;  // what the chooser hands on
    FileIdentity identity;
    std::vector<double> open, save, byUpperName, byOtherName;
};

double median(std::vector<double> times) {
    std::nth_element(times.begin(), times.begin() + static_cast<std::ptrdiff_t>(times.size() / 2), times.end());
    return times[times.size() / 2];
}

// One measurement in each directory in turn, so that whatever else the disk
// does meanwhile falls on all of them alike.
void roundRobin(std::vector<Directory>& dirs, int rounds, std::vector<double> Directory::*times,
                const std::function<void(Directory&)>& fn) {
    for (int i = 0; i < rounds; ++i) {
        for (Directory& d : dirs) {
            fs::current_path(d.path);
            const auto start = Clock::now();
            fn(d);
            (d.*times).push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        }
    }
}

// The edited dictionary is zoo.dik, as the program names a dictionary typed
// in lower case.
void measure(std::vector<Directory>& dirs) {
    const Dictionary<WordEntry> dict = fullDictionary();
    Dictionary<WordEntry> loaded;
    for (Directory& d : dirs) {
        fs::current_path(d.path);
        for (const DictionaryFile& file : orRuntimeError(listDictionaryFiles()))
            if (file.name == "ZOO") d.chosen = file;
    }
    roundRobin(dirs, kOpenRounds, &Directory::open,
               [&](Directory& d) { d.identity = orRuntimeError(loadDictionary(d.chosen, loaded)); });
    roundRobin(dirs, kSaveRounds, &Directory::save, [&](Directory& d) {
        if (trySaveDictionary(d.chosen, dict, d.identity, IfChanged::refuse) != 0) std::exit(1);
    });
    // A name looked up as save as and the new dictionary look it up, and its
    // file loaded.
    const auto byName = [&](Directory&) {
        orRuntimeError(loadDictionary(orRuntimeError(dictionaryExists("ZOO")).file, loaded));
    };
    roundRobin(dirs, kOpenRounds, &Directory::byOtherName, byName);
    for (Directory& d : dirs) fs::rename(d.path / "zoo.dik", d.path / "ZOO.dik");
    roundRobin(dirs, kOpenRounds, &Directory::byUpperName, byName);
}

void fill(const fs::path& dir, int dictionaries, int others) {
    fs::create_directory(dir);
    fs::current_path(dir);
    FileIdentity written;
    if (trySaveDictionary({"zoo", "zoo.dik"}, fullDictionary(), written, IfChanged::replace) != 0) std::exit(1);
    for (int i = 1; i < dictionaries; ++i) {
        const std::string name = "D" + std::to_string(i);
        orRuntimeError(createDictionary({name, name + ".dik"}, "opis"));
    }
    for (int i = 0; i < others; ++i) touch("x" + std::to_string(i) + ".txt");
}

int run(const fs::path& base) {
    std::string pattern = (base / "zapamix-storage-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("mkdtemp");
        return 1;
    }
    const fs::path top = pattern;
    std::vector<Directory> dirs = {{"1 dictionary", top / "one", {}, {}, {}, {}, {}, {}},
                                   {"250", top / "full", {}, {}, {}, {}, {}, {}},
                                   {"250 + 100,000", top / "crowded", {}, {}, {}, {}, {}, {}}};
    fill(dirs[0].path, 1, 0);
    fill(dirs[1].path, 250, 0);
    fill(dirs[2].path, 250, kOtherFiles);
    measure(dirs);

    std::printf("median ms          open    save   by name ZOO.dik   by name zoo.dik\n");
    for (const Directory& d : dirs)
        std::printf("%-16s %6.3f  %6.3f   %15.3f   %15.3f\n", d.what, median(d.open), median(d.save),
                    median(d.byUpperName), median(d.byOtherName));
    std::printf("last / first: open %.2fx, save %.2fx\n", median(dirs[2].open) / median(dirs[0].open),
                median(dirs[2].save) / median(dirs[0].save));

    fs::current_path(base);
    fs::remove_all(top);
    return 0;
}

}  // namespace
}  // namespace zapamix

int main(int argc, char** argv) {
    const std::filesystem::path base = argc > 1 ? std::filesystem::path(argv[1]) : std::filesystem::temp_directory_path();
    try {
        return zapamix::run(std::filesystem::absolute(base));
    } catch (const zapamix::ProgramEnd& end) {
        std::fprintf(stderr, "%s\n", end.endText.c_str());
        return end.exitCode;
    }
}
