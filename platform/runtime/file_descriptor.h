#pragma once
// An open file descriptor that closes itself, and a write loop that either
// writes every byte or answers why not.

#include <cerrno>
#include <cstddef>
#include <utility>

#include <unistd.h>

namespace rt {

class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0) ::close(fd_);
    }
    Fd(Fd&& o) noexcept : fd_(o.release()) {}
    Fd& operator=(Fd&& o) noexcept {
        if (this != &o) {
            if (fd_ >= 0) ::close(fd_);
            fd_ = o.release();
        }
        return *this;
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// Writes all `size` bytes to `fd`, going on after short writes and
// interruptions; 0, or the errno value of the write that failed (EIO for a
// write that took nothing).
inline int writeAll(int fd, const void* bytes, std::size_t size) {
    const char* p = static_cast<const char*>(bytes);
    for (std::size_t done = 0; done < size;) {
        ssize_t wrote = ::write(fd, p + done, size - done);
        if (wrote > 0) done += static_cast<std::size_t>(wrote);
        else if (wrote == 0) return EIO;
        else if (errno != EINTR) return errno;
    }
    return 0;
}

}  // namespace rt
