#include "vlmap/checkforms/form_files.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/text.h"
#include "suite/data/globals.h"

namespace vlmap::checkforms {

namespace fs = std::filesystem;

namespace {

// The path with links followed as far as it exists, "." and ".." taken out.
fs::path resolved(const std::string& path) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::path(path), ec);
    return ec ? fs::path() : p;
}

bool inside(const fs::path& file, const fs::path& folder) {
    if (folder.empty() || file.empty()) return false;
    auto f = file.begin();
    for (auto d = folder.begin(); d != folder.end(); ++d, ++f) {
        if (d->empty()) continue;  // the trailing separator of a folder
        if (f == file.end() || *f != *d) return false;
    }
    return f != file.end();
}

}  // namespace

std::vector<std::string> allowedFormFolders() {
    const std::string settings = rt::joinPath(rt::CLIP(INIPATH().str()), "Velmora.ini");
    const std::string listed = rt::getIni("Brintell Velmora", "Form Folders", "", settings);
    std::vector<std::string> folders;
    std::size_t start = 0;
    while (start <= listed.size()) {
        const std::size_t end = std::min(listed.find(';', start), listed.size());
        std::string folder = rt::CLIP(listed.substr(start, end - start));
        folder.erase(0, folder.find_first_not_of(' '));
        if (!folder.empty()) {
            try {
                folders.push_back(rt::mapPath(folder));
            } catch (const rt::FileError&) {
                // a folder the platform cannot name allows nothing
            }
        }
        start = end + 1;
    }
    if (folders.empty()) folders.push_back(rt::joinPath(rt::CLIP(DATAPATH().str()), "Forms"));
    return folders;
}

std::optional<std::string> allowedFormFile(std::string_view name) {
    const std::vector<std::string> folders = allowedFormFolders();
    std::string mapped;
    try {
        const std::string typed = rt::CLIP(std::string(name));
        if (typed.empty()) return std::nullopt;
        const bool absolute = typed.front() == '\\' || typed.front() == '/' || (typed.size() > 1 && typed[1] == ':');
        mapped = rt::mapPath(absolute ? typed : rt::joinPath(folders.front(), typed));
    } catch (const rt::FileError&) {
        return std::nullopt;
    }
    const fs::path file = resolved(mapped);
    for (const std::string& folder : folders)
        if (inside(file, resolved(folder))) return file.string();
    return std::nullopt;
}

}  // namespace vlmap::checkforms
