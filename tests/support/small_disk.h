#pragma once
// Full disks for tests. SmallDisk is a file system of a few kilobytes: a
// child process mounts a tmpfs of the size asked for in a user and mount
// namespace of its own (no privilege needed) and holds it while the object
// lives; the test reaches it through the child's view of the file tree,
// /proc/<child>/root/<folder>. A write past its size fails with "No space
// left on device", as on a full disk. Where the system allows no such
// namespace (some containers), ready() is false and the test is skipped
// with that reason.

#include <sched.h>
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <fcntl.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

namespace vlmtest {

class SmallDisk {
public:
    // With `readOnly` the file system takes no write at all ("Read-only file
    // system", whoever writes, root too).
    explicit SmallDisk(std::size_t bytes, bool readOnly = false) {
        std::string pattern = (std::filesystem::temp_directory_path() / "vlm-disk-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) return;
        folder_ = pattern;
        // Everything the child needs is made before the fork: after it only
        // plain system calls run.
        const std::string uidMap = "0 " + std::to_string(::getuid()) + " 1\n";
        const std::string gidMap = "0 " + std::to_string(::getgid()) + " 1\n";
        const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            auto put = [](const char* file, const std::string& text) {
                int fd = ::open(file, O_WRONLY | O_CLOEXEC);
                bool ok = fd >= 0 && ::write(fd, text.data(), text.size()) == ssize_t(text.size());
                if (fd >= 0) ::close(fd);
                return ok;
            };
            char ok = ::unshare(CLONE_NEWUSER | CLONE_NEWNS) == 0 && put("/proc/self/setgroups", "deny") &&
                              put("/proc/self/uid_map", uidMap) && put("/proc/self/gid_map", gidMap) &&
                              ::mount("vlm-disk", folder_.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0,
                                      options.c_str()) == 0
                          ? 'y'
                          : 'n';
            if (::write(fds[1], &ok, 1) != 1 || ok != 'y') ::_exit(1);
            for (;;) ::pause();
        }
        ::close(fds[1]);
        char answer = 0;
        if (pid_ > 0 && ::read(fds[0], &answer, 1) == 1 && answer == 'y')
            path_ = "/proc/" + std::to_string(pid_) + "/root" + folder_;
        ::close(fds[0]);
    }
    ~SmallDisk() {
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        if (!folder_.empty()) ::rmdir(folder_.c_str());
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool ready() const { return !path_.empty(); }
    static constexpr const char* kNotReady =
        "this system allows no user and mount namespace, so no small file system can be made";
    // The folder on the small file system, and a file in it.
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    pid_t pid_ = -1;
    std::string folder_;  // as the child sees it
    std::string path_;    // as this process reaches it
};

// Runs `body` in a child process whose files cannot grow past `bytes` (a
// write beyond fails with "File too large"); answers its exit code, or -1
// when it did not end by itself.
inline int underFileSizeLimit(std::size_t bytes, const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{bytes, bytes};
        int code = 99;
        if (::setrlimit(RLIMIT_FSIZE, &limit) == 0) try {
                code = body();
            } catch (...) {
            }
        ::_exit(code);
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// While one lives, this process makes no file longer than `bytes`: a write
// past it fails with "File too large", as on a disk that filled, and
// SIGXFSZ is ignored meanwhile. The limit and the signal's handling are put
// back when it ends. For a store whose database the limit must reach at an
// exact point of a procedure (SQLite follows the links a SmallDisk path is
// reached through).
class FileSizeLimit {
public:
    explicit FileSizeLimit(std::size_t bytes) : handler_(::signal(SIGXFSZ, SIG_IGN)) {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        const rlimit limit{bytes, previous_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        ::signal(SIGXFSZ, handler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    sighandler_t handler_;
    rlimit previous_{};
};

}  // namespace vlmtest
