#pragma once
// Other processes for the store's multi-user tests: a child runs a body and
// ends; every wait for it is bounded and a child that outlives the bound is
// killed. Close every file before forking: a child must open its own.

#include <chrono>
#include <csignal>
#include <functional>
#include <thread>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace storetest {

// Waits up to `bound` for the child to end; answers its exit code, or -1
// when it had to be killed.
inline int waitForChild(pid_t pid, std::chrono::seconds bound = std::chrono::seconds(30)) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    for (;;) {
        int status = 0;
        if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// Runs `body` in a child process; answers its result (its exit code).
inline int inChild(const std::function<int()>& body) {
    pid_t pid = ::fork();
    if (pid == 0) {
        int code = 99;
        try {
            code = body();
        } catch (...) {
        }
        ::_exit(code);
    }
    return waitForChild(pid);
}

// A child that signals through a pipe when it has done `body`, then waits to
// be killed. `start` answers its pid once the signal came, or -1 (the child
// is then killed) when it did not come within the bound.
class StoppedChild {
public:
    explicit StoppedChild(const std::function<bool()>& body) {
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            char ok = body() ? 'y' : 'n';
            if (::write(fds[1], &ok, 1) != 1) ::_exit(98);
            for (;;) ::pause();
        }
        ::close(fds[1]);
        pollfd p{fds[0], POLLIN, 0};
        char answer = 0;
        if (::poll(&p, 1, 30000) == 1 && ::read(fds[0], &answer, 1) == 1) done_ = answer == 'y';
        ::close(fds[0]);
    }
    ~StoppedChild() { kill(); }
    bool done() const { return done_; }
    void kill() {
        if (pid_ <= 0) return;
        ::kill(pid_, SIGKILL);
        int status = 0;
        ::waitpid(pid_, &status, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
    bool done_ = false;
};

}  // namespace storetest
