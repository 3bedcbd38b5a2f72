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

// The headers a subsystem's services.h names, "vlmap/<folder>/services.h" among them.
std::set<std::string> exported(const fs::path& root, const std::string& folder) {
    static const std::regex include(R"(^\s*#\s*include\s*[<"]([^>"]+)[>"])");
    const std::string services = "vlmap/" + folder + "/services.h";
    std::set<std::string> headers{services};
    std::ifstream in(root / services);
    std::string line;
    std::smatch m;
    while (std::getline(in, line))
        if (std::regex_search(line, m, include)) headers.insert(m[1]);
    return headers;
}

// The breach, if any, of `included` by a file of vlmap's subsystem `folder`.
std::string subsystemBreach(const fs::path& root, const std::string& folder, const std::string& included) {
    if (!included.starts_with("vlmap/") || included == "vlmap/procedures.h") return {};
    const std::string rest = included.substr(6);
    const std::size_t slash = rest.find('/');
    if (slash == std::string::npos) return {};
    const std::string other = rest.substr(0, slash);
    if (other == folder) return {};
    if (rankOf(folder) < 0) return "vlmap/" + folder + " is in no place of the subsystem order";
    if (rankOf(other) < 0 || rankOf(other) > rankOf(folder)) return "a subsystem above it";
    if (!exported(root, other).count(included)) return "a header vlmap/" + other + "/services.h does not export";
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
        const std::string where = fs::relative(file, root).generic_string() + ":" + std::to_string(number);
        if (!named.empty() && !layer.mayInclude.count(named)) {
            breaches.push_back(where + " includes " + included);
            continue;
        }
        const fs::path inLayer = fs::relative(file, root / layer.folder);
        if (std::string(layer.name) != "vlmap" || inLayer.begin() == inLayer.end() || !inLayer.has_parent_path())
            continue;
        const std::string why = subsystemBreach(root, inLayer.begin()->string(), included);
        if (!why.empty()) breaches.push_back(where + " includes " + included + ": " + why);
    }
}

}  // namespace

const std::vector<std::string>& subsystems() {
    static const std::vector<std::string> order{"frame",   "vendors",  "checkforms", "formmaker",
                                                "batches", "checkrun", "payments",   "invoices",
                                                "voids",   "aging",    "liens",      "subcontracts",
                                                "reports", "vendorlists", "tax1099"};
    return order;
}

std::ptrdiff_t rankOf(const std::string& folder) {
    const auto& order = subsystems();
    auto at = std::find(order.begin(), order.end(), folder);
    return at == order.end() ? -1 : at - order.begin();
}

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
