// Creating, writing and deleting page files.

#include "runtime/report/page_files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "runtime/date.h"
#include "runtime/file_descriptor.h"
#include "runtime/files.h"
#include "runtime/report/page_file.h"

namespace rt {

// A run's spill file: the pages it holds past its memory budget, one after
// the other. The file has no name (it is unlinked once made), so nothing of
// it stays behind however the run ends.
struct SpillFile {
    Fd fd;
    std::uint64_t end = 0;
};

namespace {

// A run's own folder of page files in the temporary folder: the prefix and
// a unique part. The run holds a lock on it while it lives, so the folder a
// killed run left is known: the next run to make its folder removes every
// such folder of this user's that no live run holds.
constexpr std::string_view kRunFolderPrefix = "vlm-pages-";

// The folder `path` locked, its descriptor; none when another holds it or
// the name no longer names the folder opened. A file system that keeps no
// locks leaves the folder unlocked to its maker (`sweeping` false), and to
// no sweep.
std::optional<Fd> lockRunFolder(const std::string& path, bool sweeping) {
    Fd folder(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat held, named;
    if (folder.get() < 0 || ::fstat(folder.get(), &held) != 0) return std::nullopt;
    if (::flock(folder.get(), LOCK_EX | LOCK_NB) != 0 && (sweeping || errno == EWOULDBLOCK)) return std::nullopt;
    if (::lstat(path.c_str(), &named) != 0 || named.st_dev != held.st_dev || named.st_ino != held.st_ino)
        return std::nullopt;
    return folder;
}

void removeDeadRunsFolders() {
    std::error_code failed;
    std::filesystem::directory_iterator entry(tempFolder(), failed), end;
    for (; !failed && entry != end; entry.increment(failed)) {
        const std::string path = entry->path().string();
        struct stat st;
        if (!entry->path().filename().string().starts_with(kRunFolderPrefix) || ::lstat(path.c_str(), &st) != 0 ||
            !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
            continue;
        std::error_code kept;  // what cannot be removed stays
        if (const std::optional<Fd> lock = lockRunFolder(path, true)) std::filesystem::remove_all(path, kept);
    }
}

std::string fourDigits(long v) {
    char buf[24];
    std::snprintf(buf, sizeof buf, "%04ld", v);
    return buf;
}

// Opens `name` for writing a page: a new file, or an empty plain file (one a
// namer has just created). Never follows a symbolic link, and never waits
// for a FIFO's reader.
Fd openForPage(const std::string& name) {
    Fd fd(::open(name.c_str(), O_WRONLY | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600));
    if (fd.get() < 0) throw ReportError("cannot create the page file " + name + ": " + std::strerror(errno));
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_size != 0)
        throw ReportError("the page file " + name + " is already in use");
    return fd;
}

void writePage(Fd& fd, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    int err = writeAll(fd.get(), bytes.data(), bytes.size());
    if (::close(fd.release()) != 0 && !err) err = errno;
    if (err) throw ReportError("cannot write the page file " + name + ": " + std::strerror(err));
}

// A held page: its bytes in memory, or where it stands in its run's spill file.
struct HeldPage {
    std::vector<std::uint8_t> bytes;
    std::shared_ptr<SpillFile> spill;
    std::uint64_t offset = 0;
    std::size_t size = 0;
};

// The pages runs hold, by name; shared by every thread. Never destroyed, so a
// report that outlives the statics still finds it.
struct HeldPages {
    std::mutex mutex;
    std::unordered_map<std::string, HeldPage> pages;
};

HeldPages& held() {
    static HeldPages* const pages = new HeldPages;
    return *pages;
}

std::shared_ptr<SpillFile> openSpillFile() {
    Fd fd(makeSpillFile());
    if (fd.get() < 0) throw ReportError("cannot create a file for pages: " + std::string(std::strerror(errno)));
    return std::make_shared<SpillFile>(SpillFile{std::move(fd)});
}

// Appends `bytes` to the spill file and makes `page` stand for them there.
bool spillInto(SpillFile& spill, HeldPage& page, const std::vector<std::uint8_t>& bytes) {
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t wrote = ::pwrite(spill.fd.get(), bytes.data() + done, bytes.size() - done,
                                       static_cast<off_t>(spill.end + done));
        if (wrote > 0) done += static_cast<std::size_t>(wrote);
        else if (wrote < 0 && errno == EINTR) continue;
        else return false;
    }
    page.bytes.clear();
    page.offset = spill.end;
    page.size = bytes.size();
    spill.end += bytes.size();
    return true;
}

std::optional<std::vector<std::uint8_t>> readSpilled(const HeldPage& page) {
    std::vector<std::uint8_t> bytes(page.size);
    for (std::size_t done = 0; done < bytes.size();) {
        const ssize_t got = ::pread(page.spill->fd.get(), bytes.data() + done, bytes.size() - done,
                                    static_cast<off_t>(page.offset + done));
        if (got > 0) done += static_cast<std::size_t>(got);
        else if (got < 0 && errno == EINTR) continue;
        else return std::nullopt;
    }
    return bytes;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> pageBytes(const std::string& name) {
    {
        HeldPages& h = held();
        std::lock_guard lock(h.mutex);
        if (const auto it = h.pages.find(name); it != h.pages.end())
            return it->second.spill ? readSpilled(it->second) : it->second.bytes;
    }
    std::ifstream in(name, std::ios::binary);
    if (!in) return std::nullopt;
    return std::vector<std::uint8_t>{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool replacePageBytes(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    {
        HeldPages& h = held();
        std::lock_guard lock(h.mutex);
        if (const auto it = h.pages.find(name); it != h.pages.end()) {
            HeldPage& page = it->second;
            if (!page.spill) {
                page.bytes = bytes;
                return true;
            }
            return spillInto(*page.spill, page, bytes);
        }
    }
    std::ofstream out(name, std::ios::binary | std::ios::in | std::ios::out);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string makeTempPageFile(int pageNumber) {
    const std::string clock = fourDigits(CLOCK() % 10000);
    const std::string stem = joinPath(tempFolder(), clock + fourDigits(pageNumber));
    for (int k = 1;; ++k) {
        const std::string name = stem + (k == 1 ? "" : "-" + std::to_string(k)) + ".wmf";
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return name;
        }
        if (errno != EEXIST) throw ReportError("cannot create the page file " + name + ": " + std::strerror(errno));
    }
}

PageFileStore::~PageFileStore() { deletePageFiles(); }

std::string PageFileStore::defaultName(int pageNumber) {
    while (folder_.empty()) {
        removeDeadRunsFolders();
        std::string pattern = joinPath(tempFolder(), std::string(kRunFolderPrefix) + "XXXXXX");
        if (!::mkdtemp(pattern.data()))
            throw ReportError("cannot create a folder for page files: " + std::string(std::strerror(errno)));
        // Another run's sweep that took the folder this instant removes it;
        // then another is made.
        if (std::optional<Fd> lock = lockRunFolder(pattern, false)) {
            folder_ = pattern;
            folderLock_ = std::move(*lock);
        }
    }
    return joinPath(folder_, "page" + fourDigits(pageNumber) + ".wmf");
}

std::string PageFileStore::write(int pageNumber, const PageDrawing& page) {
    const std::string name = namer_ ? mapPath(namer_(pageNumber)) : defaultName(pageNumber);
    if (written_.contains(name)) throw ReportError("the page file " + name + " is already in use");
    // A namer's name is checked also when the page stays in memory. Once
    // opened the file is the run's, so it goes with the run's files however
    // the page fares.
    std::optional<Fd> fd;
    if (namer_ || !inMemory_) {
        fd.emplace(openForPage(name));
        written_.insert(name);
    }
    if (!inMemory_) {
        writePage(*fd, name, encodePageFile(page));
        return name;
    }
    std::vector<std::uint8_t> bytes = encodePageFile(page);
    const bool spilled = heldBytes_ + bytes.size() > memoryBudget_;
    if (spilled && !spill_) spill_ = openSpillFile();
    HeldPages& h = held();
    // The spill file's end moves under the lock: a page replaced meanwhile
    // (replacePageBytes, on another thread) goes there too.
    std::lock_guard lock(h.mutex);
    HeldPage entry;
    if (spilled) {
        entry.spill = spill_;
        errno = 0;
        if (!spillInto(*spill_, entry, bytes))
            throw ReportError("cannot write the page " + name + ": " + std::strerror(errno ? errno : EIO));
    } else {
        heldBytes_ += bytes.size();
        entry.bytes = std::move(bytes);
    }
    if (!h.pages.emplace(name, std::move(entry)).second) {
        // Another run holds a page under this name: the name and its file stay theirs.
        if (fd) written_.erase(name);
        throw ReportError("the page file " + name + " is already in use");
    }
    if (!fd) written_.insert(name);
    return name;
}

void PageFileStore::deletePageFiles() {
    {
        HeldPages& h = held();
        std::lock_guard lock(h.mutex);
        for (const std::string& name : written_) h.pages.erase(name);
    }
    for (const std::string& name : written_) ::unlink(name.c_str());
    written_.clear();
    spill_.reset();
    heldBytes_ = 0;
    if (!folder_.empty()) ::rmdir(folder_.c_str());
    folder_.clear();
    folderLock_ = Fd();
}

}  // namespace rt
