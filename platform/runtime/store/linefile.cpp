// Line files, and the sequential file under them and under flat files.

#include "runtime/store/linefile.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <stdexcept>
#include <unistd.h>

#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"

namespace rt {

namespace store_detail {

namespace {
constexpr std::size_t kChunk = 64 * 1024;
}

SequentialFile::~SequentialFile() {
    if (fd_ >= 0) ::close(fd_);
}

int SequentialFile::fail(int code, std::string_view detail) const { return setError(code, name_, detail); }

int SequentialFile::failErrno(std::string_view attempt, int err) const {
    switch (err) {
        case ENOENT:
        case ENOTDIR: return fail(kFileNotFound);
        case EACCES:
        case EPERM:
        case EROFS: return fail(kAccessDenied);
        default: return fail(kDriverError, std::string(attempt) + " " + name_ + ": " + std::strerror(err));
    }
}

// The file system's name for `name`, or an error already set.
int SequentialFile::mapName(std::string_view name, std::string& path) {
    name_.assign(name);
    try {
        path = mapPath(name);
        return kNoError;
    } catch (const std::runtime_error& e) {
        return fail(kDriverError, e.what());
    }
}

int SequentialFile::create(std::string_view name) {
    if (isOpen()) return fail(kFileAlreadyOpen);
    std::string path;
    if (int rc = mapName(name, path)) return rc;
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0) return failErrno("Creating", errno);
    if (::close(fd) != 0) return failErrno("Creating", errno);
    return ok();
}

int SequentialFile::open(std::string_view name) {
    if (isOpen()) return fail(kFileAlreadyOpen);
    std::string path;
    if (int rc = mapName(name, path)) return rc;
    fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (fd_ < 0) return failErrno("Opening", errno);
    buffer_.clear();
    bufferPos_ = 0;
    readPos_ = 0;
    return ok();
}

int SequentialFile::close() {
    if (!isOpen()) return fail(kFileNotOpen);
    int rc = ::close(fd_);
    fd_ = -1;
    return rc == 0 ? ok() : failErrno("Closing", errno);
}

int SequentialFile::append(std::string_view bytes) {
    if (!isOpen()) return fail(kFileNotOpen);
    off_t end = ::lseek(fd_, 0, SEEK_END);
    if (end < 0) return failErrno("Writing", errno);
    std::size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = ::pwrite(fd_, bytes.data() + done, bytes.size() - done, end + off_t(done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            int err = n < 0 ? errno : EIO;
            // Take back the part that was written, so no half line is left.
            [[maybe_unused]] int ignored = ::ftruncate(fd_, end);
            return failErrno("Writing", err);
        }
        done += std::size_t(n);
    }
    return ok();
}

// Reads more of the file behind the buffer; answers the bytes read, 0 at the
// end, -1 on an error (errno says which).
long SequentialFile::fill() {
    buffer_.erase(0, bufferPos_);
    bufferPos_ = 0;
    std::size_t had = buffer_.size();
    buffer_.resize(had + kChunk);
    ssize_t n;
    do n = ::pread(fd_, buffer_.data() + had, kChunk, readPos_ + off_t(had));
    while (n < 0 && errno == EINTR);
    buffer_.resize(had + std::size_t(n > 0 ? n : 0));
    return long(n);
}

void SequentialFile::consume(std::size_t n) {
    bufferPos_ += n;
    readPos_ += std::int64_t(n);
}

int SequentialFile::readLine(std::string& line, std::size_t keep, bool& overlong) {
    line.clear();
    overlong = false;
    if (!isOpen()) return fail(kFileNotOpen);
    bool any = false;
    while (true) {
        if (bufferPos_ == buffer_.size()) {
            long n = fill();
            if (n < 0) return failErrno("Reading", errno);
            if (n == 0) break;
        }
        std::string_view rest = std::string_view(buffer_).substr(bufferPos_);
        std::size_t lf = rest.find('\n');
        std::string_view part = rest.substr(0, lf);
        any = true;
        if (line.size() + part.size() > keep) overlong = true;
        line.append(part.substr(0, keep - std::min(keep, line.size())));
        if (lf != std::string_view::npos) {
            consume(part.size() + 1);
            return ok();
        }
        consume(part.size());
    }
    return any ? ok() : fail(kRecordNotAvailable);
}

int SequentialFile::read(std::string& bytes, std::size_t n) {
    bytes.clear();
    if (!isOpen()) return fail(kFileNotOpen);
    while (bytes.size() < n) {
        if (bufferPos_ == buffer_.size()) {
            long got = fill();
            if (got < 0) return failErrno("Reading", errno);
            if (got == 0) break;
        }
        std::size_t take = std::min(n - bytes.size(), buffer_.size() - bufferPos_);
        bytes.append(buffer_, bufferPos_, take);
        consume(take);
    }
    return bytes.empty() ? fail(kRecordNotAvailable) : ok();
}

}  // namespace store_detail

int LineFile::CREATE(std::string_view name) { return file_.create(name); }

int LineFile::OPEN(std::string_view name) {
    int rc = file_.open(name);
    if (rc == 0) lineNumber_ = 0;
    return rc;
}

int LineFile::CLOSE() { return file_.close(); }

int LineFile::ADD(std::string_view line) {
    if (!file_.isOpen()) return file_.fail(kFileNotOpen);
    if (line.find_first_of("\r\n") != std::string_view::npos)
        return file_.fail(kDeclarationMismatch, "a line may not hold a line break");
    if (charCount(line) > length_)
        return file_.fail(kDeclarationMismatch,
                          "a line of " + std::to_string(charCount(line)) + " characters is longer than " +
                              std::to_string(length_));
    std::string bytes(line);
    bytes += "\r\n";
    return file_.append(bytes);
}

int LineFile::NEXT(std::string& line) {
    // Characters are at most 4 bytes: keep enough for the longest line and a CR.
    bool overlong = false;
    int rc = file_.readLine(line, 4 * length_ + 1, overlong);
    if (rc) return rc;
    ++lineNumber_;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (overlong || charCount(line) > length_) {
        line.clear();
        return file_.fail(kDeclarationMismatch, "line " + std::to_string(lineNumber_) + " is longer than " +
                                                    std::to_string(length_) + " characters");
    }
    return rc;
}

}  // namespace rt
