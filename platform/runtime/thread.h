#pragma once
// Procedure threads: the host starts an exported procedure on a thread of
// its own, as the suite's menus do. The procedure works on that thread's
// instances of files, record buffers and globals (thread_local) and talks
// to the user through the port given for the thread.

#include <exception>
#include <functional>
#include <thread>

namespace rt {

class UserPort;

class ProcedureThread {
public:
    // Starts `procedure` on a new thread with `port` as that thread's user
    // port; the port must outlive the thread.
    ProcedureThread(std::function<void()> procedure, UserPort& port);
    // Waits for the procedure to end.
    ~ProcedureThread();
    ProcedureThread(const ProcedureThread&) = delete;
    ProcedureThread& operator=(const ProcedureThread&) = delete;

    // Waits for the procedure to end and rethrows what it threw (a script
    // failure, a halt turned into an exception).
    void join();
    // THREAD() of the procedure's thread.
    int number() const { return number_; }

private:
    int number_;
    std::exception_ptr error_;
    std::thread thread_;
};

// The number of the calling thread: 1 for the program's first thread,
// 2, 3, ... for procedure threads in the order they started, 0 for any
// other thread.
int THREAD();

}  // namespace rt
