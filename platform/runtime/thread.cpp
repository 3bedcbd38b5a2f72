#include "runtime/thread.h"

#include <atomic>
#include <utility>

#include "runtime/window/user_port.h"

namespace rt {

namespace {

// Read during static initialisation, which runs on the program's first thread.
const std::thread::id firstThread = std::this_thread::get_id();
std::atomic<int> lastNumber{1};
thread_local int threadNumber = 0;

}  // namespace

ProcedureThread::ProcedureThread(std::function<void()> procedure, UserPort& port)
    : number_(++lastNumber),
      thread_([this, procedure = std::move(procedure), &port] {
          threadNumber = number_;
          ThreadUserPort installed(port);
          try {
              procedure();
          } catch (...) {
              error_ = std::current_exception();
          }
      }) {}

ProcedureThread::~ProcedureThread() {
    if (thread_.joinable()) thread_.join();
}

void ProcedureThread::join() {
    if (thread_.joinable()) thread_.join();
    if (std::exception_ptr error = std::exchange(error_, nullptr)) std::rethrow_exception(error);
}

int THREAD() {
    if (threadNumber) return threadNumber;
    return std::this_thread::get_id() == firstThread ? 1 : 0;
}

}  // namespace rt
