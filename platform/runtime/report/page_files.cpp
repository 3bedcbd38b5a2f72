// Creating, writing and deleting page files.

#include "runtime/report/page_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <mutex>
#include <unordered_map>
#include <utility>

#include "runtime/date.h"
#include "runtime/file_descriptor.h"
#include "runtime/files.h"
#include "runtime/report/page_file.h"

namespace rt {

namespace {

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

// The pages runs hold in memory, by name; shared by every thread. Never
// destroyed, so a report that outlives the statics still finds it.
struct HeldPages {
    std::mutex mutex;
    std::unordered_map<std::string, std::vector<std::uint8_t>> pages;
};

HeldPages& held() {
    static HeldPages* const pages = new HeldPages;
    return *pages;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> pageBytes(const std::string& name) {
    {
        HeldPages& h = held();
        std::lock_guard lock(h.mutex);
        if (const auto it = h.pages.find(name); it != h.pages.end()) return it->second;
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
            it->second = bytes;
            return true;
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
    if (folder_.empty()) {
        std::string pattern = joinPath(tempFolder(), "vlm-pages-XXXXXX");
        if (!::mkdtemp(pattern.data()))
            throw ReportError("cannot create a folder for page files: " + std::string(std::strerror(errno)));
        folder_ = pattern;
    }
    return joinPath(folder_, "page" + fourDigits(pageNumber) + ".wmf");
}

std::string PageFileStore::write(int pageNumber, const PageDrawing& page) {
    const std::string name = namer_ ? mapPath(namer_(pageNumber)) : defaultName(pageNumber);
    if (std::find(written_.begin(), written_.end(), name) != written_.end())
        throw ReportError("the page file " + name + " is already in use");
    // A namer's name is checked also when the page stays in memory.
    std::optional<Fd> fd;
    if (namer_ || !inMemory_) fd.emplace(openForPage(name));
    if (!inMemory_) {
        written_.push_back(name);
        writePage(*fd, name, encodePageFile(page));
        return name;
    }
    std::vector<std::uint8_t> bytes = encodePageFile(page);
    HeldPages& h = held();
    std::lock_guard lock(h.mutex);
    if (!h.pages.emplace(name, std::move(bytes)).second)
        throw ReportError("the page file " + name + " is already in use");
    written_.push_back(name);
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
    if (!folder_.empty()) ::rmdir(folder_.c_str());
    folder_.clear();
}

}  // namespace rt
