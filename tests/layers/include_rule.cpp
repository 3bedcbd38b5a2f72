#include "include_rule.h"

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>

namespace layerstest {

namespace {

namespace fs = std::filesystem;

// The folders of the layers under the root, and what each may include.
struct Layer {
    const char* name;
    const char* folder;
    std::set<std::string> mayInclude;
};

const std::vector<Layer>& layers() {
    static const std::vector<Layer> all{
        {"runtime", "platform/runtime", {"runtime"}},
        {"classlib", "platform/classlib", {"classlib", "runtime"}},
        {"kits", "platform/kits", {"kits", "runtime"}},
        {"suite", "platform/suite", {"suite", "classlib", "kits", "runtime"}},
        {"vlmap", "vlmap", {"vlmap", "suite", "classlib", "kits", "runtime"}},
        {"desktop", "platform/desktop", {"desktop", "kits", "runtime"}},
    };
    return all;
}

// The layer an included path names by its first folder ("suite/data/x.h";
// "host/x.h" names the host), or empty for a header of another kind (a neighbour, a system header).
std::string namedLayer(const std::string& included) {
    std::string first = included.substr(0, included.find('/'));
    if (first.size() == included.size()) return {};
    if (first == "host") return first;  // above every layer
    for (const Layer& layer : layers())
        if (first == layer.name) return first;
    return {};
}

void checkFile(const fs::path& root, const fs::path& file, const Layer& layer, std::vector<std::string>& breaches) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    std::ifstream in(file);
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        std::smatch m;
        if (!std::regex_search(line, m, include)) continue;
        std::string included = m[1];
        std::string named = namedLayer(included);
        if (!named.empty() && !layer.mayInclude.count(named))
            breaches.push_back(fs::relative(file, root).generic_string() + ":" + std::to_string(number) +
                               " includes " + included);
    }
}

}  // namespace

std::vector<std::string> includeRuleBreaches(const fs::path& root) {
    std::vector<std::string> breaches;
    for (const Layer& layer : layers()) {
        fs::path folder = root / layer.folder;
        if (!fs::is_directory(folder)) continue;
        std::vector<fs::path> files;
        for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder))
            if (entry.is_regular_file() && (entry.path().extension() == ".h" || entry.path().extension() == ".cpp"))
                files.push_back(entry.path());
        std::sort(files.begin(), files.end());
        for (const fs::path& file : files) checkFile(root, file, layer, breaches);
    }
    return breaches;
}

}  // namespace layerstest
