#include "call_rule.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <regex>
#include <string_view>
#include <stdexcept>

#include "include_rule.h"

namespace layerstest {

namespace {

namespace fs = std::filesystem;

// The subsystem of a source under vlmap/: its first folder, or empty for a
// file of vlmap/ itself.
std::string folderOf(const std::string& source) {
    const std::size_t slash = source.find('/');
    return slash == std::string::npos ? std::string() : source.substr(0, slash);
}

// A function's name as nm shows it, without its ABI tag and parameters:
// "vlmap::Lines[abi:cxx11](std::basic_string_view<...>)" is "vlmap::Lines".
std::string withoutParameters(const std::string& symbol) {
    const std::size_t open = symbol.find_first_of("([");
    return open == std::string::npos ? symbol : symbol.substr(0, open);
}

// What nm says of every object, one symbol a line: "OBJECT:ADDRESS TYPE NAME".
std::string nmOutput(const std::vector<std::string>& objects) {
    std::string command = "nm -C -A";
    for (const std::string& object : objects) command += " '" + object + "'";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("cannot run nm");
    std::string out;
    char buffer[1 << 16];
    for (std::size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    if (pclose(pipe) != 0) throw std::runtime_error("nm failed on the module's objects");
    return out;
}

// The object's source under vlmap/ from the build's object path
// (".../vlm_module.dir/batches/import/import_write.cpp.o").
std::string sourceOf(const std::string& object) {
    const std::string marker = "vlm_module.dir/";
    const std::size_t at = object.find(marker);
    std::string source = at == std::string::npos ? object : object.substr(at + marker.size());
    if (source.starts_with("./")) source.erase(0, 2);
    if (source.ends_with(".o")) source.resize(source.size() - 2);
    return source;
}

}  // namespace

std::vector<ModuleObject> readModuleObjects(const fs::path& objectList) {
    std::ifstream list(objectList);
    if (!list) throw std::runtime_error("cannot read " + objectList.string());
    std::vector<std::string> paths;
    for (std::string path; std::getline(list, path);)
        if (!path.empty()) paths.push_back(path);
    std::vector<ModuleObject> objects;
    std::map<std::string, std::size_t> at;  // object path -> its place in `objects`
    for (const std::string& path : paths) {
        at.emplace(path, objects.size());
        objects.push_back({sourceOf(path), {}, {}});
    }
    const std::string text = nmOutput(paths);
    for (std::size_t from = 0, end; from < text.size(); from = end + 1) {
        end = text.find('\n', from);
        if (end == std::string::npos) end = text.size();
        const std::string_view line(text.data() + from, end - from);
        // "PATH.o:0000000000000000 T name" or "PATH.o:                 U name"
        const std::size_t colon = line.find(".o:");
        if (colon == std::string_view::npos || line.size() < colon + 3 + 19) continue;
        auto object = at.find(std::string(line.substr(0, colon + 2)));
        if (object == at.end()) continue;
        // Sixteen address digits (blanks for an undefined symbol), the type, the name.
        const std::string_view entry = line.substr(colon + 3);
        const char type = entry[17];
        const std::string name(entry.substr(19));
        // A strong definition in the text section; weak ones are the inline
        // functions every includer compiles.
        if (type == 'T') objects[object->second].defines.insert(name);
        else if (type == 'U') objects[object->second].calls.insert(name);
    }
    return objects;
}

std::vector<std::string> upwardCalls(const std::vector<ModuleObject>& objects) {
    std::map<std::string, std::string> definedIn;  // function -> source
    for (const ModuleObject& object : objects)
        for (const std::string& function : object.defines) definedIn.emplace(function, object.source);
    std::vector<std::string> breaches;
    for (const ModuleObject& object : objects) {
        const std::string folder = folderOf(object.source);
        if (folder.empty()) continue;  // vlmap/ itself stands above every subsystem
        for (const std::string& call : object.calls) {
            auto at = definedIn.find(call);
            if (at == definedIn.end()) continue;
            const std::string other = folderOf(at->second);
            if (other == folder || at->second == "procedures.cpp") continue;
            if (!other.empty() && rankOf(other) >= 0 && rankOf(other) < rankOf(folder)) continue;
            breaches.push_back(object.source + " calls " + call + " of vlmap/" + (other.empty() ? at->second : other));
        }
    }
    return breaches;
}

std::vector<std::string> foreignDeclarations(const fs::path& root, const std::vector<ModuleObject>& objects) {
    std::map<std::string, std::set<std::string>> definers;  // qualified name -> folders
    for (const ModuleObject& object : objects)
        for (const std::string& function : object.defines)
            definers[withoutParameters(function)].insert(folderOf(object.source));
    // A declaration at the start of a line: a return type, the name, "(".
    static const std::regex declaration(R"(^(?!return|using|typedef|friend|static|#|//)[A-Za-z_][\w:<>,\s\*&]*[\s\*&](\w+)\s*\()");
    static const std::regex opening(R"(^namespace\s*([\w:]*)\s*\{)");
    std::vector<std::string> breaches;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / "vlmap")) {
        if (!entry.is_regular_file() || entry.path().extension() != ".h") continue;
        const std::string source = fs::relative(entry.path(), root / "vlmap").generic_string();
        const std::string folder = folderOf(source);
        if (folder.empty()) continue;  // the module's own headers name every subsystem's tables
        std::ifstream in(entry.path());
        std::vector<std::string> spaces;
        std::string line;
        for (int number = 1; std::getline(in, line); ++number) {
            std::smatch m;
            if (std::regex_search(line, m, opening)) {
                spaces.push_back(m[1]);  // empty: an unnamed namespace, whose names no other file calls
                continue;
            }
            if (line.starts_with("}  // namespace")) {
                if (!spaces.empty()) spaces.pop_back();
                continue;
            }
            if (std::find(spaces.begin(), spaces.end(), "") != spaces.end()) continue;
            if (line.find('{') != std::string::npos || !std::regex_search(line, m, declaration)) continue;
            std::string name = m[1];
            for (auto space = spaces.rbegin(); space != spaces.rend(); ++space) name = *space + "::" + name;
            auto at = definers.find(name);
            if (at == definers.end() || at->second.count(folder)) continue;
            breaches.push_back("vlmap/" + source + ":" + std::to_string(number) + " declares " + name +
                               ", defined in vlmap/" + *at->second.begin());
        }
    }
    return breaches;
}

}  // namespace layerstest
