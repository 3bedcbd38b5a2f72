// Names and folders: separator mapping, joining, containment and the
// per-thread current folder.

#include <cctype>
#include <cerrno>
#include <filesystem>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "runtime/files.h"

namespace rt {

FileError::FileError(const std::string& attempt, int err)
    : std::runtime_error(attempt + ": " + std::generic_category().message(err)),
      code_(err, std::generic_category()) {}

namespace {

// Empty until the thread first asks: then the process's working folder.
thread_local std::string threadFolder;

bool hasDriveLetter(std::string_view s) {
    return s.size() >= 2 && std::isalpha(static_cast<unsigned char>(s[0])) && s[1] == ':';
}

// "\" to "/", no drive letter, runs of separators as one.
std::string mapSeparators(std::string_view s) {
    if (hasDriveLetter(s)) s.remove_prefix(2);
    std::string out;
    out.reserve(s.size());
    for (char c : s) {
        if (c == '\\') c = '/';
        if (c == '/' && !out.empty() && out.back() == '/') continue;
        out += c;
    }
    return out;
}

// Is `path` the folder `root` or inside it? With no root, a path stays in
// when it stays relative and does not climb, also once mapped again.
bool staysIn(std::string root, std::string_view path) {
    if (root.empty())
        return !path.starts_with('/') && !hasDriveLetter(path) && path != ".." && !path.starts_with("../");
    while (root.size() > 1 && root.back() == '/') root.pop_back();
    if (root == "/") return path.starts_with('/');
    return path.starts_with(root) && (path.size() == root.size() || path[root.size()] == '/');
}

void refuseNul(std::string_view name) {
    if (name.find('\0') != std::string_view::npos) throw FileError("File name holds a NUL character", EINVAL);
}

}  // namespace

std::string mapPath(std::string_view name) {
    refuseNul(name);
    std::string mapped = mapSeparators(name);
    if (!mapped.empty() && mapped[0] == '/') return mapped;
    return joinPath(currentFolder(), mapped);
}

std::string joinPath(std::string_view folder, std::string_view name) {
    if (folder.empty()) return mapSeparators(name);
    if (name.empty()) return mapSeparators(folder);
    std::string joined(folder);
    joined += '/';
    joined += name;
    return mapSeparators(joined);
}

std::string safeJoin(std::string_view base, std::string_view name) {
    refuseNul(name);
    const std::string shown = "Name '" + std::string(name) + "'";
    std::string plain = mapSeparators(name);
    if (hasDriveLetter(name) || (!plain.empty() && plain[0] == '/'))
        throw FileError(shown + " is not relative to the folder '" + std::string(base) + "'", EACCES);

    std::vector<std::string_view> parts;
    std::string_view rest = plain;
    while (!rest.empty()) {
        std::size_t cut = rest.find('/');
        std::string_view part = rest.substr(0, cut);
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        if (part.empty() || part == ".") continue;
        if (part != "..") {
            parts.push_back(part);
        } else if (parts.empty()) {
            throw FileError(shown + " leaves the folder '" + std::string(base) + "'", EACCES);
        } else {
            parts.pop_back();
        }
    }
    std::string inside;
    for (std::string_view part : parts) {
        if (!inside.empty()) inside += '/';
        inside += part;
    }
    // Joining can still leave the base: with an empty base, "./C:/x" would
    // lose its drive letter and become "/x", and "./C:../x" become "../x".
    std::string joined = joinPath(base, inside);
    if (!staysIn(mapSeparators(base), joined))
        throw FileError(shown + " leaves the folder '" + std::string(base) + "'", EACCES);
    return joined;
}

std::string currentFolder() {
    if (threadFolder.empty()) {
        std::error_code ec;
        std::filesystem::path cwd = std::filesystem::current_path(ec);
        if (ec) throw FileError("Cannot read the working folder", ec.value());
        threadFolder = cwd.string();
    }
    return threadFolder;
}

void setCurrentFolder(std::string_view folder) {
    std::string path = std::filesystem::path(mapPath(folder)).lexically_normal().string();
    if (path.size() > 1 && path.back() == '/') path.pop_back();
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) throw FileError("Cannot change to the folder '" + path + "'", errno);
    if (!S_ISDIR(st.st_mode)) throw FileError("Cannot change to the folder '" + path + "'", ENOTDIR);
    threadFolder = path;
}

}  // namespace rt
