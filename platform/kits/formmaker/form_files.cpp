#include "kits/formmaker/form_files.h"

#include <filesystem>
#include <system_error>

#include "runtime/files.h"
#include "runtime/text.h"

namespace kits::formmaker {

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
    // A name that comes back to the folder itself ("x\..", which leaves a
    // trailing separator) names no file in it.
    while (f != file.end() && f->empty()) ++f;
    return f != file.end();
}

}  // namespace

std::optional<std::string> formFilePath(std::string_view name, const std::vector<std::string>& folders,
                                        std::string_view base) {
    if (folders.empty() && base.empty()) return std::nullopt;
    std::string mapped;
    try {
        const std::string typed = rt::CLIP(std::string(name));
        if (typed.empty()) return std::nullopt;
        const bool absolute = typed.front() == '\\' || typed.front() == '/' || (typed.size() > 1 && typed[1] == ':');
        mapped = rt::mapPath(absolute ? typed : rt::joinPath(base.empty() ? folders.front() : base, typed));
    } catch (const rt::FileError&) {
        return std::nullopt;
    }
    const fs::path file = resolved(mapped);
    // A name the system cannot look up again (a part longer than a file
    // name may be, once ".." took out what came before it) names no file.
    if (file.empty() || resolved(file.string()) != file) return std::nullopt;
    return file.string();
}

std::optional<std::string> fileInside(std::string_view name, const std::vector<std::string>& folders,
                                      std::string_view base) {
    const auto file = formFilePath(name, folders, base);
    if (!file) return std::nullopt;
    for (const std::string& folder : folders)
        if (inside(*file, resolved(folder))) return file;
    return std::nullopt;
}

}  // namespace kits::formmaker
