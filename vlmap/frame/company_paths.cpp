#include "vlmap/frame/company_paths.h"

#include <algorithm>
#include <cctype>

#include "runtime/files.h"
#include "runtime/store/database.h"
#include "runtime/text.h"
#include "suite/data/globals.h"

namespace vlmap {

namespace {

std::string companyFolder() { return rt::CLIP(DATAPATH().str()); }

bool absolute(std::string_view path) {
    return path.starts_with('/') || path.starts_with('\\') ||
           (path.size() >= 2 && path[1] == ':' && std::isalpha(static_cast<unsigned char>(path[0])));
}

// The rest of `path` after `folder` with "\" between its parts, when the
// path names something inside the folder; blank otherwise.
std::string restInside(const std::string& path, const std::string& folder) {
    if (path.empty() || folder.empty()) return "";
    try {
        const std::string full = rt::mapPath(path), inside = rt::mapPath(folder) + "/";
        if (!full.starts_with(inside) || full.size() == inside.size()) return "";
        std::string rest = full.substr(inside.size());
        std::replace(rest.begin(), rest.end(), '/', '\\');
        return rest;
    } catch (const rt::FileError&) {
        return "";  // a name the platform cannot map is inside nothing
    }
}

bool sameFolder(const std::string& a, const std::string& b) {
    try {
        return rt::mapPath(a) == rt::mapPath(b);
    } catch (const rt::FileError&) {
        return false;
    }
}

std::string inCompanyFolder(const std::string& folder, const std::string& rest) {
    return folder + (folder.ends_with('\\') || folder.ends_with('/') ? "" : "\\") + rest;
}

}  // namespace

std::string storedPath(std::string_view path) {
    const std::string given = rt::CLIP(std::string(path));
    const std::string rest = restInside(given, companyFolder());
    return rest.empty() ? given : rest;
}

std::string pathOfStored(std::string_view stored) {
    const std::string text = rt::CLIP(std::string(stored));
    const std::string folder = companyFolder();
    if (text.empty() || folder.empty()) return text;
    if (!absolute(text)) return inCompanyFolder(folder, text);
    // Stored absolute before paths were kept relative: one into the folder
    // the company was made in names the company's own file, wherever the
    // company is now.
    const std::string first = rt::firstFolder();
    if (first.empty() || sameFolder(first, folder)) return text;
    const std::string rest = restInside(text, first);
    return rest.empty() ? text : inCompanyFolder(folder, rest);
}

}  // namespace vlmap
