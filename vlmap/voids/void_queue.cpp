#include "vlmap/voids/void_queue.h"

#include <mutex>
#include <utility>

#include "runtime/text.h"

namespace vlmap {

namespace {
std::mutex queueLock;
std::vector<VoidQueueEntry> VoidQueue;
}  // namespace

bool Awaits(const VoidQueueEntry& entry, uint32_t vendor, const std::string& number, const std::string& account,
            uint32_t apipid) {
    const std::string entryAccount = rt::CLIP(entry.VQCHECKINGACCOUNT);
    return entry.VQVENDOR == vendor && rt::CLIP(entry.VQCHECKNO) == rt::CLIP(number) &&
           (entryAccount.empty() || entryAccount == rt::CLIP(account)) &&
           (entry.VQAPIPID == 0 || entry.VQAPIPID == apipid);
}

void SetVoidQueue(std::vector<VoidQueueEntry> entries) {
    std::lock_guard hold(queueLock);
    VoidQueue = std::move(entries);
}

std::vector<VoidQueueEntry> VoidQueueEntries() {
    std::lock_guard hold(queueLock);
    return VoidQueue;
}

}  // namespace vlmap
