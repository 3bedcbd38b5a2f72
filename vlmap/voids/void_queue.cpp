/*
 * One mutex guards the module's list: the setter replaces it whole and the reader copies it out,
 * so callers work on their own snapshot.
 */
#include "vlmap/voids/void_queue.h"

#include <mutex>
#include <utility>

#include "runtime/text.h"

namespace vlmap {

namespace {
std::mutex queueLock;
std::vector<VoidQueueEntry> VoidQueue;
}  // namespace

// Not symmetric: an entry with journal 0 matches a check with journal 7, but an entry with 7
// doesn't match a check with 0.
bool Awaits(const VoidQueueEntry& entry, const VoidQueueEntry& check) {
    const std::string entryAccount = rt::CLIP(entry.VQCHECKINGACCOUNT);
    return entry.VQVENDOR == check.VQVENDOR && rt::CLIP(entry.VQCHECKNO) == rt::CLIP(check.VQCHECKNO) &&
           (entryAccount.empty() || entryAccount == rt::CLIP(check.VQCHECKINGACCOUNT)) &&
           (entry.VQAPIPID == 0 || entry.VQAPIPID == check.VQAPIPID) &&
           (entry.VQJOURNAL == 0 || entry.VQJOURNAL == check.VQJOURNAL);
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
