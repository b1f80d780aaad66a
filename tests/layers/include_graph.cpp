/*
 * Holds a source tree to its table of libraries. The table is read first, because each file and
 * each quoted include is then matched to a row by the longest folder that fits. An include of
 * another library is judged at once against the row's list, while one within the same library
 * becomes an edge between modules. The edges are searched for cycles last, when the files have all
 * been read. Violations collect in one vector in that order: table, files by name, cycles.
 */
#include "layers/include_graph.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>

namespace zapamix::layers {

namespace {

namespace fs = std::filesystem;

// Include names are relative to one of these; a folder's name is the rest.
constexpr std::array<std::string_view, 2> kIncludeRoots = {"src/", "tests/"};

// "src/screen" gives "screen/", and "tools/tsv", under neither root, gives "tools/tsv/". The slash
// at the end keeps "text/" from matching a name such as "textual/a.h".
std::string includePrefix(const Layer& layer) {
    if (fs::path(layer.folder).has_extension()) return {};  // a single file nobody includes
    std::string_view folder = layer.folder;
    for (std::string_view root : kIncludeRoots)
        if (folder.starts_with(root)) folder.remove_prefix(root.size());
    return std::string(folder) + '/';
}

std::string joined(const std::vector<std::string>& names) {
    if (names.empty()) return "nothing";
    std::string s;
    for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
    return s;
}

// A file that can't be opened gives an empty string and no error. A missing table therefore has no
// rows, and each source file is then reported as belonging to no library.
std::string readWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The library a file of the tree belongs to: the row with the longest folder
// that holds it.
const Layer* layerOfFile(const std::vector<Layer>& layers, const std::string& file) {
    const Layer* best = nullptr;
    for (const Layer& l : layers) {
        // Equality serves the rows that name a single file, such as src/main.cpp. The added slash
        // keeps src/text from claiming src/textual/a.cpp.
        const bool holds = file == l.folder || file.starts_with(l.folder + '/');
        if (holds && (!best || l.folder.size() > best->folder.size())) best = &l;
    }
    return best;
}

const Layer* layerOfInclude(const std::vector<Layer>& layers, const std::string& name) {
    const Layer* best = nullptr;
    std::size_t bestLength = 0;
    for (const Layer& l : layers) {
        const std::string prefix = includePrefix(l);
        if (!prefix.empty() && name.starts_with(prefix) && prefix.size() > bestLength) {
            best = &l;
            bestLength = prefix.size();
        }
    }
    return best;
}

// "src/editor/editor.cpp" and "src/editor/editor.h" are one module.
std::string moduleOf(const std::string& file) { return fs::path(file).replace_extension().string(); }

// An include seen from the including module, which is the key in the map of edges. file and line
// say where it stands, in the module's header or its source.
struct Edge {
    std::string to;
    std::string file;
    int line;
};

// One violation for each cycle among a library's modules, at the include that
// starts it.
void findCycles(const std::map<std::string, std::vector<Edge>>& edges, std::vector<Violation>& violations) {
    std::map<std::string, int> state;  // 1 on the path, 2 done
    std::vector<const Edge*> path;
    std::function<void(const std::string&)> visit = [&](const std::string& module) {
        state[module] = 1;
        auto it = edges.find(module);
        if (it != edges.end()) {
            for (const Edge& e : it->second) {
                if (state[e.to] == 1) {
                    // If box includes menu and menu includes box, the walk is in menu with box ->
                    // menu on the path when it meets box again. The chain starts as "box", gains "
                    // -> menu" from the path and is closed with " -> box".
                    std::string chain = e.to;
                    auto start = std::find_if(path.begin(), path.end(), [&](const Edge* p) { return moduleOf(p->file) == e.to; });
                    for (auto p = start; p != path.end(); ++p) chain += " -> " + (*p)->to;
                    chain += " -> " + e.to;
                    // The path has no edge out of e.to when a module includes itself, so the
                    // closing edge is reported then.
                    const Edge& first = start != path.end() ? **start : e;
                    violations.push_back({first.file, first.line, "modules include each other: " + chain});
                } else if (state[e.to] == 0) {
                    path.push_back(&e);
                    visit(e.to);
                    path.pop_back();
                }
            }
        }
        state[module] = 2;
    };
    for (const auto& [module, out] : edges)
        if (state[module] == 0) visit(module);
}

// The table's rows; a row that uses one not above it breaks the downward rule.
std::vector<Layer> readLayers(std::string_view table, std::vector<Violation>& violations) {
    std::vector<Layer> layers;
    std::istringstream in{std::string(table)};
    std::string text;
    int line = 0;
    while (std::getline(in, text)) {
        ++line;
        // Skipped lines have been counted already, so the line numbers agree with the table file.
        if (text.empty() || text[0] == '#') continue;
        std::istringstream fields(text);
        Layer layer;
        fields >> layer.name >> layer.folder;
        for (std::string used; fields >> used;) {
            // The row itself isn't in layers yet, so a library that lists itself is reported too.
            const bool above = std::any_of(layers.begin(), layers.end(), [&](const Layer& l) { return l.name == used; });
            if (!above)
                violations.push_back({std::string(kTablePath), line,
                                      layer.name + " uses " + used + ", which is no row above it"});
            layer.uses.push_back(used);
        }
        layers.push_back(std::move(layer));
    }
    return layers;
}

}  // namespace

std::string describe(const Violation& v) { return v.file + ':' + std::to_string(v.line) + ": " + v.rule; }

std::vector<Violation> checkTree(const fs::path& root, const std::vector<std::string>& roots) {
    std::vector<Violation> violations;
    const std::vector<Layer> layers = readLayers(readWhole(root / kTablePath), violations);
    std::vector<std::string> files;
    for (const std::string& top : roots) {
        if (!fs::exists(root / top)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / top)) {
            const std::string ext = entry.path().extension().string();
            if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp"))
                files.push_back(fs::relative(entry.path(), root).generic_string());
        }
    }
    // Directory iteration has no fixed order; sorting gives the same report on each run.
    std::sort(files.begin(), files.end());

    static const std::regex include(R"(^\s*#\s*include\s*"([^"]+)\")");
    std::map<std::string, std::vector<Edge>> edges;
    for (const std::string& file : files) {
        const Layer* own = layerOfFile(layers, file);
        if (!own) {
            violations.push_back({file, 1, "belongs to no library of " + std::string(kTablePath)});
            continue;
        }
        std::istringstream text(readWhole(root / file));
        std::string lineText;
        int line = 0;
        while (std::getline(text, lineText)) {
            ++line;
            std::smatch m;
            if (!std::regex_search(lineText, m, include)) continue;
            const std::string name = m[1];
            const Layer* target = layerOfInclude(layers, name);
            if (!target) {
                violations.push_back({file, line, "includes \"" + name + "\", which is in no library"});
            } else if (target == own) {
                // With the folder src/screen and the name "screen/box.h", the prefix "screen/" has
                // 7 characters, so substr(6) is "/box.h" and the module becomes src/screen/box. A
                // source that includes its own header yields its own module and adds no edge.
                const std::string to = moduleOf(own->folder + name.substr(includePrefix(*own).size() - 1));
                if (to != moduleOf(file)) edges[moduleOf(file)].push_back({to, file, line});
            } else if (std::find(own->uses.begin(), own->uses.end(), target->name) == own->uses.end()) {
                violations.push_back({file, line,
                                      "includes \"" + name + "\" of " + target->name + ", but " + own->name +
                                          " may use only " + joined(own->uses) + " (" + std::string(kTablePath) + ")"});
            }
        }
    }
    findCycles(edges, violations);
    return violations;
}

std::vector<Violation> checkProgramTree(const fs::path& root) {
    return checkTree(root, {"src", "tools", "bench", "tests/support"});
}

}  // namespace zapamix::layers
