/*
 * Grants claims by counting: the first records its thread as owner, nested claims on that thread
 * raise the depth, and the end of the last one frees the guard for other threads.
 */
#include "vlmap/checkrun/run_guard.h"

#include <mutex>
#include <thread>

#include "runtime/window/user_port.h"

namespace vlmap {

namespace {

std::mutex guard;
std::thread::id owner;
int depth = 0;

}  // namespace

CheckRunClaim::CheckRunClaim() {
    {
        std::lock_guard lock(guard);
        if (depth == 0 || owner == std::this_thread::get_id()) {
            owner = std::this_thread::get_id();
            ++depth;
            held_ = true;
            return;
        }
    }
    // Shown after the inner block has released the lock; otherwise an open message would keep the
    // owning thread from giving up its claim.
    rt::MESSAGE("Checks are being printed in another window of this program.|"
                "Only one check run or check print can be under way at a time.",
                "Check Printing", rt::Icon::Exclamation);
}

CheckRunClaim::~CheckRunClaim() {
    if (!held_) return;
    std::lock_guard lock(guard);
    if (--depth == 0) owner = std::thread::id();
}

}  // namespace vlmap
