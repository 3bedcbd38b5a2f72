// Files: existence, size and date, copy, rename, delete, wildcard listings
// and temporary files.

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "runtime/file_descriptor.h"
#include "runtime/files.h"
#include "runtime/new_file.h"
#include "runtime/output_folder.h"
#include "runtime/text.h"
#include "runtime/utf8.h"

namespace rt {

namespace {

// Wraps the POSIX file calls: callers' names become paths through mapPath, and a failed call
// surfaces as a FileError with its errno value. New content goes through NewFile, which fills a
// temporary in the target's own folder and renames it over the target on commit; copyFile and
// writeFile are built on it. Before an ordinary write, checkLeaf refuses targets that are not
// plain files or that match a group registered with protectFiles, a list shared by all threads
// under one mutex. Wildcard matching serves both that list and listFolder.
struct stat statOf(const std::string& path, const char* attempt) {
    struct stat st;
    if (::stat(path.c_str(), &st) != 0) throw FileError(std::string(attempt) + " '" + path + "'", errno);
    return st;
}

// Folder part of an absolute name ("/" for a name in the root).
std::string folderOf(const std::string& path) {
    // The name must hold a slash: without one, rfind gives npos and the whole name would come back
    // as its own folder.
    std::size_t cut = path.rfind('/');
    return cut == 0 ? "/" : path.substr(0, cut);
}

// Byte-wise match of upper-cased texts; "?" takes one whole UTF-8 character.
bool matches(std::string_view p, std::string_view n) {
    // Only the latest star is remembered, since an earlier one need not be retried. "A*C" on
    // "ABCC": the star first takes nothing, then "B", then "BC", after which the last "C" matches
    // and both texts end together.
    std::size_t pi = 0, ni = 0;
    std::size_t starP = std::string_view::npos, starN = 0;
    while (ni < n.size()) {
        if (pi < p.size() && p[pi] == '*') {
            starP = ++pi;
            starN = ni;
        } else if (pi < p.size() && p[pi] == '?') {
            ++pi;
            ni = charEnd(n, ni);
        } else if (pi < p.size() && p[pi] == n[ni]) {
            ++pi;
            ++ni;
        } else if (starP != std::string_view::npos) {
            // The latest star swallows one more character and matching resumes just after it.
            // Stepping by charEnd keeps a retry from starting inside a UTF-8 character.
            pi = starP;
            ni = starN = charEnd(n, starN);
        } else {
            return false;
        }
    }
    while (pi < p.size() && p[pi] == '*') ++pi;
    // Once the name is used up, only stars may be left over, as they match empty text: "A*"
    // accepts "A", "A?" does not.
    return pi == p.size();
}

}  // namespace

// Links are followed, so a link to nothing answers false, as does a name stat cannot reach for
// lack of permission. A folder counts as existing.
bool fileExists(std::string_view name) {
    struct stat st;
    return ::stat(mapPath(name).c_str(), &st) == 0;
}

std::uint64_t fileSize(std::string_view name) {
    std::string path = mapPath(name);
    struct stat st = statOf(path, "Cannot read the size of");
    if (S_ISDIR(st.st_mode)) throw FileError("Cannot read the size of '" + path + "'", EISDIR);
    return static_cast<std::uint64_t>(st.st_size);
}

FileStamp fileModified(std::string_view name) {
    struct stat st = statOf(mapPath(name), "Cannot read the date of");
    std::tm local;
    localtime_r(&st.st_mtim.tv_sec, &local);
    // tm_mon counts from 0 and tm_year from 1900, so 0 and 124 mean January 2024. Nanoseconds are
    // cut to hundredths: 987654321 gives 98.
    return {DATE(local.tm_mon + 1, local.tm_mday, local.tm_year + 1900),
            TIME(local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(st.st_mtim.tv_nsec / 10000000))};
}

namespace {

std::string fileKind(mode_t mode) {
    if (S_ISLNK(mode)) return "a symbolic link";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    return "not a plain file";
}

// One group, keyed by `what`. The folder is stored already mapped, and the patterns are tested
// against the last part of a name only.
struct ProtectedFiles {
    std::string what, folder;
    std::vector<std::string> patterns;
};
std::mutex protectedGuard;
std::vector<ProtectedFiles> protectedFiles;

// The folder of a protected group, however it is spelled (a link to it,
// ".."), is the folder the output goes in.
bool sameFolder(const struct stat& folder, const std::string& declared) {
    // Device and inode together identify a folder whatever path leads to it. A declared folder
    // that cannot be reached matches nothing.
    struct stat st;
    return ::stat(declared.c_str(), &st) == 0 && st.st_dev == folder.st_dev && st.st_ino == folder.st_ino;
}

bool isCompanyFile(int folder, const std::string& leaf) {
    struct stat st;
    if (::fstat(folder, &st) != 0) return false;
    std::lock_guard<std::mutex> lock(protectedGuard);
    // The pattern is tested first, so the declared folder is looked up on disk only for a name
    // that could be protected.
    for (const ProtectedFiles& p : protectedFiles)
        for (const std::string& pattern : p.patterns)
            if (wildcardMatch(pattern, leaf) && sameFolder(st, p.folder)) return true;
    return false;
}

// Refuses `leaf` in the open `folder` when it is there and not a plain file,
// or when it is one of the company's own files.
void checkLeaf(int folder, const std::string& leaf, const std::string& attempt) {
    // The link itself is judged, not what it points to. A leaf that is not there passes this test,
    // since writing may create it, but it must still pass the company check.
    struct stat st;
    if (::fstatat(folder, leaf.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && !S_ISREG(st.st_mode))
        throw OutputRefused(attempt, S_ISDIR(st.st_mode) ? EISDIR : EEXIST,
                            "it is " + fileKind(st.st_mode) + ", not a plain file");
    if (isCompanyFile(folder, leaf)) throw OutputRefused(attempt, EPERM, "it is one of the company's own files");
}

// The last part of an absolute name; refused when there is none ("/a/").
std::string leafOf(const std::string& path, const std::string& attempt) {
    const std::string leaf = path.substr(path.rfind('/') + 1);
    if (leaf.empty() || leaf == "." || leaf == "..") throw FileError(attempt, EISDIR);
    return leaf;
}

}  // namespace

// message_ is built from cause_, because the parameter has been moved from by then; cause_ must
// therefore stay declared before message_ in the class.
OutputRefused::OutputRefused(const std::string& attempt, int err, std::string cause)
    : FileError(attempt, err), cause_(std::move(cause)), message_(attempt + ": " + cause_) {}

std::string causeOf(const FileError& error) {
    if (const auto* refused = dynamic_cast<const OutputRefused*>(&error)) return refused->cause();
    return error.code().message();
}

// Tells early whether a name would be refused, without creating anything. The answer holds only
// for the moment, so NewFile repeats the check itself.
void checkOutputName(std::string_view name, const std::string& attempt) {
    const std::string path = mapPath(name);
    Fd folder;
    try {
        folder = output_detail::openFolder(folderOf(path), attempt, false);
    } catch (const OutputRefused&) {
        // OutputRefused derives from FileError, so it has to be caught first or the handler below
        // would swallow the refusal.
        throw;
    } catch (const FileError&) {
        return;  // a folder that cannot be opened is the write's to tell
    }
    checkLeaf(folder.get(), leafOf(path, attempt), attempt);
}

void protectFiles(std::string_view what, std::string_view folder, std::vector<std::string> patterns) {
    std::lock_guard<std::mutex> lock(protectedGuard);
    // Registering the same `what` again replaces its group, and an empty folder just removes it.
    std::erase_if(protectedFiles, [&](const ProtectedFiles& p) { return p.what == what; });
    if (!folder.empty()) protectedFiles.push_back({std::string(what), mapPath(folder), std::move(patterns)});
}

// The folder is opened once and then used through its descriptor, so the check, the temporary and
// the final rename all act on the same folder even if its path changes meanwhile. With companyFile
// set, both tests of checkLeaf are skipped.
NewFile::NewFile(std::string_view name, std::optional<unsigned> mode, bool companyFile) : name_(mapPath(name)) {
    attempt_ = "Cannot write '" + name_ + "'";
    leaf_ = leafOf(name_, attempt_);
    folder_ = output_detail::openFolder(folderOf(name_), attempt_, false);
    if (!companyFile) checkLeaf(folder_.get(), leaf_, attempt_);
    output_detail::removeLeftTemporaries(folder_.get(), leaf_);
    auto [temporary, fd] = output_detail::makeHeldTemporary(folder_.get(), leaf_, attempt_);
    temporary_ = std::move(temporary);
    fd_ = fd.release();
    int err = 0;
    path_ = joinPath(folderOf(name_), temporary_);
    struct stat old;
    // Without an explicit mode, a plain file about to be replaced passes on its permission bits;
    // the mask drops the file type. If there is none, the temporary keeps the mode it was made
    // with.
    if (!mode && ::fstatat(folder_.get(), leaf_.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode))
        mode = old.st_mode & 07777;
    if (mode && ::fchmod(fd_, *mode) != 0) {
        // errno is saved before discard, whose own calls may change it. discard is called by hand
        // because the destructor does not run for an object whose constructor throws.
        err = errno;
        discard();
        throw FileError(attempt_, err);
    }
}

NewFile::~NewFile() { discard(); }

// May be called repeatedly: a cleared name and an fd_ of -1 leave nothing to do, which is also the
// state after a successful commit.
void NewFile::discard() {
    if (!temporary_.empty()) ::unlinkat(folder_.get(), temporary_.c_str(), 0);
    temporary_.clear();
    path_.clear();
    if (fd_ >= 0) ::close(std::exchange(fd_, -1));
}

void NewFile::write(std::string_view bytes) {
    if (fd_ < 0) throw FileError(attempt_, EBADF);
    if (int err = writeAll(fd_, bytes.data(), bytes.size())) throw FileError(attempt_, err);
}

// The data is flushed before the rename, so the target's name does not come to point at content
// still waiting to be written. Until the rename succeeds the old file stays in place.
void NewFile::commit(bool flushFolder) {
    if (fd_ < 0) throw FileError(attempt_, EBADF);
    // Renamed while it is still open and locked, so no sweep takes it
    // between its flush and its rename.
    int err = ::fsync(fd_) != 0 ? errno : 0;
    if (!err && ::renameat(folder_.get(), temporary_.c_str(), folder_.get(), leaf_.c_str()) != 0) err = errno;
    if (err) throw FileError(attempt_, err);  // the destructor takes the new file away
    // The temporary name is gone after the rename; clearing it keeps discard from unlinking
    // whatever might carry that name later.
    temporary_.clear();
    path_.clear();
    // The data is on the disk (fsync said so): a failure of the close
    // could no longer take the file back out of place.
    ::close(std::exchange(fd_, -1));
    if (!flushFolder) return;
    // Flushing the folder makes the rename itself last through a crash. A failure here is not
    // reported, as the new file is already in place.
    Fd folder(::openat(folder_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() >= 0) ::fsync(folder.get());
}

void copyFile(std::string_view from, std::string_view to) {
    std::string src = mapPath(from), dst = mapPath(to);
    const std::string attempt = "Cannot copy '" + src + "' to '" + dst + "'";
    Fd in(::open(src.c_str(), O_RDONLY | O_CLOEXEC));
    if (in.get() < 0) throw FileError(attempt, errno);
    struct stat st;
    if (::fstat(in.get(), &st) != 0) throw FileError(attempt, errno);
    if (!S_ISREG(st.st_mode)) throw FileError(attempt, S_ISDIR(st.st_mode) ? EISDIR : EINVAL);

    try {
        // The copy takes the source's permission bits. An exception before commit destroys `out`,
        // which removes the temporary and leaves the old target untouched.
        NewFile out(dst, st.st_mode & 07777);
        std::vector<char> buffer(1 << 16);
        std::uint64_t copied = 0;
        for (;;) {
            // A read may return less than the buffer holds, so only zero means the end. A
            // 150000-byte file typically arrives as 65536, 65536 and 18928 bytes.
            ssize_t got = ::read(in.get(), buffer.data(), buffer.size());
            if (got < 0 && errno == EINTR) continue;
            if (got < 0) throw FileError(attempt, errno);
            if (got == 0) break;
            out.write({buffer.data(), static_cast<std::size_t>(got)});
            copied += static_cast<std::uint64_t>(got);
        }
        // The file system must hold every byte given to it.
        struct stat written;
        if (::fstat(out.fd(), &written) != 0) throw FileError(attempt, errno);
        if (static_cast<std::uint64_t>(written.st_size) != copied) throw FileError(attempt, EIO);
        // A copy may be the only one left (a check's PDF is removed once
        // stored): its name is flushed too.
        out.commit(true);
    } catch (const OutputRefused& e) {
        // Rethrown so that the message names the copy instead of NewFile's own attempt, while
        // keeping the type and cause that causeOf looks for.
        throw OutputRefused(attempt, e.code().value(), e.cause());
    } catch (const FileError& e) {
        throw FileError(attempt, e.code().value());
    }
}

void writeFile(std::string_view name, std::string_view bytes) {
    NewFile out(name);
    out.write(bytes);
    out.commit();
}

void renameFile(std::string_view from, std::string_view to) {
    std::string src = mapPath(from), dst = mapPath(to);
    // The kernel tests for the target and renames in one step, failing with EEXIST when the target
    // is there.
    if (::renameat2(AT_FDCWD, src.c_str(), AT_FDCWD, dst.c_str(), RENAME_NOREPLACE) == 0) return;
    int err = errno;
    // File systems without the no-replace flag: check first, then rename.
    if (err == EINVAL) {
        struct stat st;
        // lstat makes even a dangling link count as an existing target. err ends as 0 only when
        // the plain rename succeeded.
        err = ::lstat(dst.c_str(), &st) == 0 ? EEXIST : (::rename(src.c_str(), dst.c_str()) == 0 ? 0 : errno);
        if (err == 0) return;
    }
    throw FileError("Cannot rename '" + src + "' to '" + dst + "'", err);
}

void removeFile(std::string_view name) {
    std::string path = mapPath(name);
    if (::unlink(path.c_str()) != 0) throw FileError("Cannot delete '" + path + "'", errno);
}

bool wildcardMatch(std::string_view pattern, std::string_view name) {
    std::string p = UPPER(pattern), n = UPPER(name);
    if (matches(p, n)) return true;
    // A trailing ".*" also accepts a name without an extension: "REPORT.*" is retried as "REPORT",
    // and "*.*" as "*", which matches every name.
    return p.ends_with(".*") && matches(std::string_view(p).substr(0, p.size() - 2), n);
}

std::vector<FolderEntry> listFolder(std::string_view folder, std::string_view pattern) {
    std::string path = mapPath(folder);
    if (pattern.find_first_of("/\\") != std::string_view::npos)
        throw FileError("Cannot list '" + path + "' by the pattern '" + std::string(pattern) + "'", EINVAL);
    std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(path.c_str()), ::closedir);
    if (!dir) throw FileError("Cannot list '" + path + "'", errno);

    std::vector<FolderEntry> entries;
    while (const dirent* e = ::readdir(dir.get())) {
        std::string_view name = e->d_name;
        if (name == "." || name == ".." || !wildcardMatch(pattern, name)) continue;
        bool isFolder = e->d_type == DT_DIR;
        // Some file systems do not report a type, and a link reports only itself. fstatat follows
        // the link, so a link to a folder is listed as a folder and a broken one is not.
        if (e->d_type == DT_UNKNOWN || e->d_type == DT_LNK) {
            struct stat st;
            isFolder = ::fstatat(::dirfd(dir.get()), e->d_name, &st, 0) == 0 && S_ISDIR(st.st_mode);
        }
        entries.push_back({std::string(name), isFolder});
    }
    // Case is ignored first; the exact bytes then settle ties, so "A.txt" comes before "a.txt"
    // whatever order readdir gave.
    std::sort(entries.begin(), entries.end(), [](const FolderEntry& a, const FolderEntry& b) {
        std::string ua = UPPER(a.name), ub = UPPER(b.name);
        return ua != ub ? ua < ub : a.name < b.name;
    });
    return entries;
}

std::string tempFolder() {
    const char* env = std::getenv("TMPDIR");
    std::string folder = env && *env ? mapPath(env) : "/tmp";
    // A lone "/" is kept, since stripping it would leave an empty path.
    if (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
}

int makeSpillFile() {
    std::string pattern = joinPath(tempFolder(), "vlm-spill-XXXXXX");
    const int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
    // With its name removed at once, the file lives only through the descriptor, and its space is
    // freed when that is closed, even if the process dies. The caller owns the descriptor and must
    // check for -1.
    if (fd >= 0) ::unlink(pattern.c_str());
    return fd;
}

std::string makeTempFile(std::string_view folder, std::string_view prefix, std::string_view extension,
                         unsigned mode) {
    std::string dir = folder.empty() ? tempFolder() : mapPath(folder);
    const std::string attempt = "Cannot create a temporary file in '" + dir + "'";
    const Fd opened = output_detail::openFolder(dir, attempt, false);
    for (int tries = 0; tries < 1000; ++tries) {
        const std::string name = std::string(prefix) + output_detail::uniquePart() + std::string(extension);
        // O_EXCL makes creation fail if the name is taken, so no existing file is reused. Only
        // that case tries another name; other errors end the loop at once.
        int fd = ::openat(opened.get(), name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
        if (fd >= 0) {
            ::close(fd);
            return joinPath(dir, name);
        }
        if (errno != EEXIST) throw FileError(attempt, errno);
    }
    throw FileError(attempt, EEXIST);
}

std::string makeTempFolder(std::string_view prefix) {
    std::string path = joinPath(tempFolder(), std::string(prefix) + "XXXXXX");
    // mkdtemp replaces the X's in place, so path holds the real name afterwards.
    if (::mkdtemp(path.data()) == nullptr) throw FileError("Cannot create a temporary folder '" + path + "'", errno);
    return path;
}

void removeTempFolder(std::string_view folder) {
    std::error_code ignored;
    // Failures to delete are dropped, so leftovers may remain. The path is used as given, without
    // mapPath, which suits what makeTempFolder returns.
    std::filesystem::remove_all(std::filesystem::path(folder), ignored);
}

}  // namespace rt
