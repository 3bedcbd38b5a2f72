// Output folders opened part by part, and the writers' temporaries swept.

#include "runtime/output_folder.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <memory>
#include <mutex>
#include <optional>
#include <random>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/files.h"
#include "runtime/new_file.h"

namespace rt {

namespace {

std::mutex companyGuard;
std::string companyFolder;

struct Identity {
    dev_t device;
    ino_t inode;
};

std::optional<Identity> identityOf(int fd) {
    struct stat st;
    if (::fstat(fd, &st) != 0) return std::nullopt;
    return Identity{st.st_dev, st.st_ino};
}

// The company's folder as it stands now; none when no company is named or
// its folder is not there.
std::optional<Identity> companyIdentity() {
    std::string folder;
    {
        std::lock_guard<std::mutex> lock(companyGuard);
        folder = companyFolder;
    }
    struct stat st;
    if (folder.empty() || ::stat(folder.c_str(), &st) != 0) return std::nullopt;
    return Identity{st.st_dev, st.st_ino};
}

bool same(const std::optional<Identity>& a, const std::optional<Identity>& b) {
    return a && b && a->device == b->device && a->inode == b->inode;
}

bool isHex(std::string_view text) {
    if (text.empty()) return false;
    for (char c : text)
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    return true;
}

std::string toHex(unsigned long long n) {
    char buf[20];
    std::snprintf(buf, sizeof buf, "%llx", n);
    return buf;
}

// The name a writer's temporary `temporary` was written for, and the
// process that made it: ".<name>.<process>-<n>.tmp".
std::pair<std::string_view, std::string_view> partsOfTemporary(std::string_view temporary) {
    const std::string_view core = temporary.substr(1, temporary.size() - 5);
    const std::size_t dot = core.rfind('.');
    const std::string_view mark = core.substr(dot + 1);
    return {core.substr(0, dot), mark.substr(0, mark.find('-'))};
}

// A name reserved by the process `process` (ReservedName): a unique part
// of that process's before its extension, "Report 1a2b-3c4d.pdf".
bool reservedBy(std::string_view name, std::string_view process) {
    const std::string_view stem = name.substr(0, name.rfind('.'));
    const std::size_t dash = stem.rfind('-');
    return dash != std::string_view::npos && isHex(stem.substr(dash + 1)) &&
           stem.substr(0, dash).ends_with(process);
}

// The dead writer's temporary `temporary` is gone: when it held a name its
// process reserved and never filled (still empty), the name goes too.
void removeUnfilledName(int folder, std::string_view temporary) {
    const auto [name, process] = partsOfTemporary(temporary);
    const std::string leaf(name);
    struct stat st;
    if (reservedBy(leaf, process) && ::fstatat(folder, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 &&
        S_ISREG(st.st_mode) && st.st_size == 0)
        ::unlinkat(folder, leaf.c_str(), 0);
}

}  // namespace

void setCompanyFolder(std::string_view folder) {
    std::string mapped = folder.empty() ? std::string() : mapPath(folder);
    std::lock_guard<std::mutex> lock(companyGuard);
    companyFolder = std::move(mapped);
}

void makeOutputFolder(std::string_view folder) {
    const std::string path = mapPath(folder);
    const Fd opened = output_detail::openFolder(path, "Cannot make the folder '" + path + "'", true);
    output_detail::removeLeftTemporaries(opened.get(), "");
}

ReservedName::ReservedName(std::string_view folder, std::string_view prefix, std::string_view extension) {
    const std::string dir = mapPath(folder);
    const std::string attempt = "Cannot create a file in '" + dir + "'";
    folder_ = output_detail::openFolder(dir, attempt, false);
    for (int tries = 0; tries < 1000; ++tries) {
        const std::string leaf = std::string(prefix) + output_detail::uniquePart() + std::string(extension);
        // The temporary first: a run killed between the two leaves no
        // empty name that nothing would take away.
        auto [held, lock] = output_detail::makeHeldTemporary(folder_.get(), leaf, attempt);
        const int fd = ::openat(folder_.get(), leaf.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            name_ = joinPath(dir, leaf);
            held_ = std::move(held);
            lock_ = std::move(lock);
            return;
        }
        const int err = errno;
        ::unlinkat(folder_.get(), held.c_str(), 0);
        if (err != EEXIST) throw FileError(attempt, err);
    }
    throw FileError(attempt, EEXIST);
}

ReservedName::~ReservedName() { ::unlinkat(folder_.get(), held_.c_str(), 0); }

namespace output_detail {

Fd openFolder(const std::string& path, const std::string& attempt, bool make) {
    const std::optional<Identity> company = companyIdentity();
    Fd folder(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0) throw FileError(attempt, errno);
    // How far below the company's folder the walk stands; -1 outside it.
    int depth = same(identityOf(folder.get()), company) ? 0 : -1;
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::size_t cut = rest.find('/');
        const std::string part(rest.substr(0, cut));
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 1);
        if (part.empty() || part == ".") continue;
        const bool inside = depth >= 0 && part != "..";
        const int flags = O_PATH | O_DIRECTORY | O_CLOEXEC | (inside ? O_NOFOLLOW : 0);
        int fd = ::openat(folder.get(), part.c_str(), flags);
        if (fd < 0 && errno == ENOENT && make) {
            if (::mkdirat(folder.get(), part.c_str(), 0777) != 0 && errno != EEXIST) throw FileError(attempt, errno);
            fd = ::openat(folder.get(), part.c_str(), flags);
        }
        Fd next(fd);
        struct stat st;
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISDIR(st.st_mode)) {
            const int err = fd < 0 ? errno : ENOTDIR;
            struct stat link;
            if (inside && ::fstatat(folder.get(), part.c_str(), &link, AT_SYMLINK_NOFOLLOW) == 0 &&
                S_ISLNK(link.st_mode))
                throw OutputRefused(attempt, ELOOP, "its folder '" + part + "' is a symbolic link");
            throw FileError(attempt, err);
        }
        if (same(Identity{st.st_dev, st.st_ino}, company))
            depth = 0;
        else if (depth >= 0)
            depth += part == ".." ? -1 : 1;
        folder = std::move(next);
    }
    return folder;
}

std::string uniquePart() {
    // A counter that starts at a random point, so the names of files an
    // earlier process with the same id left rarely come up again.
    static std::atomic<unsigned long long> counter{static_cast<unsigned long long>(std::random_device{}()) << 16};
    return toHex(static_cast<unsigned>(::getpid())) + "-" + toHex(counter.fetch_add(1));
}

bool isWritersTemporary(std::string_view name, std::string_view leaf) {
    if (!name.starts_with('.') || !name.ends_with(".tmp")) return false;
    const std::string_view core = name.substr(1, name.size() - 5);  // "<leaf>.<process>-<n>"
    const std::size_t dot = core.rfind('.');
    if (dot == std::string_view::npos || dot == 0) return false;
    const std::string_view mark = core.substr(dot + 1);
    const std::size_t dash = mark.find('-');
    if (dash == std::string_view::npos || !isHex(mark.substr(0, dash)) || !isHex(mark.substr(dash + 1))) return false;
    return leaf.empty() || core.substr(0, dot) == leaf;
}

std::pair<std::string, Fd> makeHeldTemporary(int folder, std::string_view leaf, const std::string& attempt) {
    int err = 0;
    for (int tries = 0; tries < 1000 && !err; ++tries) {
        const std::string temporary = "." + std::string(leaf) + "." + uniquePart() + ".tmp";
        Fd fd(::openat(folder, temporary.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666));
        if (fd.get() < 0) {
            if (errno != EEXIST) err = errno;
            continue;
        }
        // The lock says the file is in use: one another run is sweeping
        // this instant goes, and the next name is tried. A file system
        // without locks keeps the file unlocked, which no sweep removes.
        struct stat held, named;
        if ((::flock(fd.get(), LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK) || ::fstat(fd.get(), &held) != 0 ||
            ::fstatat(folder, temporary.c_str(), &named, AT_SYMLINK_NOFOLLOW) != 0 ||
            named.st_dev != held.st_dev || named.st_ino != held.st_ino)
            continue;
        return {temporary, std::move(fd)};
    }
    throw FileError(attempt, err ? err : EEXIST);
}

void removeLeftTemporaries(int folder, std::string_view leaf) {
    const int listed = ::openat(folder, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listed < 0) return;
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::fdopendir(listed), ::closedir);
    if (!dir) {
        ::close(listed);
        return;
    }
    while (const dirent* entry = ::readdir(dir.get())) {
        if (!isWritersTemporary(entry->d_name, leaf)) continue;
        Fd file(::openat(folder, entry->d_name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        struct stat held, named;
        if (file.get() < 0 || ::fstat(file.get(), &held) != 0 || !S_ISREG(held.st_mode)) continue;
        // A live writer holds its lock until the file is renamed or removed.
        if (::flock(file.get(), LOCK_EX | LOCK_NB) != 0) continue;
        if (::fstatat(folder, entry->d_name, &named, AT_SYMLINK_NOFOLLOW) != 0 || named.st_dev != held.st_dev ||
            named.st_ino != held.st_ino || ::unlinkat(folder, entry->d_name, 0) != 0)
            continue;
        removeUnfilledName(folder, entry->d_name);
    }
}

}  // namespace output_detail

}  // namespace rt
