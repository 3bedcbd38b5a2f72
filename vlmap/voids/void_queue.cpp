#include "vlmap/voids/void_queue.h"

#include <mutex>
#include <utility>

namespace vlmap {

namespace {
std::mutex queueLock;
std::vector<VoidQueueEntry> VoidQueue;
}  // namespace

void SetVoidQueue(std::vector<VoidQueueEntry> entries) {
    std::lock_guard hold(queueLock);
    VoidQueue = std::move(entries);
}

std::vector<VoidQueueEntry> VoidQueueEntries() {
    std::lock_guard hold(queueLock);
    return VoidQueue;
}

}  // namespace vlmap
