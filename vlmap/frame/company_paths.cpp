#include "vlmap/frame/company_paths.h"

#include <algorithm>
#include <cctype>

#include "runtime/files.h"
#include "runtime/text.h"
#include "suite/data/globals.h"

namespace vlmap {

namespace {

std::string companyFolder() { return rt::CLIP(DATAPATH().str()); }

bool absolute(std::string_view path) {
    return path.starts_with('/') || path.starts_with('\\') ||
           (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])));
}

}  // namespace

std::string storedPath(std::string_view path) {
    const std::string given = rt::CLIP(std::string(path));
    const std::string folder = companyFolder();
    if (given.empty() || folder.empty()) return given;
    try {
        const std::string full = rt::mapPath(given), inside = rt::mapPath(folder) + "/";
        if (!full.starts_with(inside) || full.size() == inside.size()) return given;
        std::string rest = full.substr(inside.size());
        std::replace(rest.begin(), rest.end(), '/', '\\');
        return rest;
    } catch (const rt::FileError&) {
        return given;  // a name the platform cannot map is kept as given
    }
}

std::string pathOfStored(std::string_view stored) {
    const std::string text = rt::CLIP(std::string(stored));
    const std::string folder = companyFolder();
    if (text.empty() || absolute(text) || folder.empty()) return text;
    return folder + (folder.ends_with('\\') || folder.ends_with('/') ? "" : "\\") + text;
}

}  // namespace vlmap
