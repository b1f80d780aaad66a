#include "tools/tsv/tsv_export.h"

#include <optional>
#include <string>

#include "dictionary/dictionary_directory.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/host_files.h"
#include "tools/tsv/tsv_directories.h"
#include "tools/tsv/tsv_reports.h"
#include "tools/tsv/word_list.h"

namespace zapamix {

int exportList(const Options& options, std::ostream& out, std::ostream& err) {
    const std::string name = dictionaryName(options.words[1]);
    if (name.empty()) return wrongCommandLine(err, "'" + shown(options.words[1]) + "' is no dictionary name");
    if (!enterDirectory(false, err)) return kTsvInputProblem;
    const StorageResult<std::optional<std::string>> host = findDictionaryFile(name);
    if (!host.ok()) return failed(err, "searching the directory " + std::string(kDictionaryDirectory), host.failure());
    if (!host.value())
        return problem(err, "there is no dictionary " + options.words[1] + " in " + std::string(kDictionaryDirectory));
    const DictionaryFile file{name, *host.value()};
    Dictionary<WordEntry> dict;
    if (const StorageResult<FileIdentity> loaded = loadDictionary(file, dict); !loaded.ok())
        return failed(err, "reading " + std::string(kDictionaryDirectory) + '/' + shown(file.hostName), loaded.failure());
    out << formatWordList(dict) << std::flush;
    if (!out) return problem(err, "cannot write standard output");
    return kTsvDone;
}

}  // namespace zapamix
