#include "vlmap/frame/tag_queue.h"

#include "suite/data/globals_queues.h"

namespace vlmap {

namespace {
const rt::QueueOrder<TAGQUERow> kAscending{rt::ascending<&TAGQUERow::TAGQUE>};
}  // namespace

bool IsTagged(uint32_t id) {
    TAGQUE.TAGQUE = id;
    return TAGQUE.get(kAscending);
}

void SetTag(uint32_t id, bool on) {
    if (IsTagged(id) == on) return;
    if (!on) {
        (void)TAGQUE.remove();
        return;
    }
    TAGQUE.TAGQUE = id;
    TAGQUE.add(kAscending);
}

void TagOnly(const std::vector<uint32_t>& ids) {
    TAGQUE.free();
    for (uint32_t id : ids) {
        TAGQUE.TAGQUE = id;
        TAGQUE.add();
    }
    TAGQUE.sort(kAscending);
}

void ReverseTags(const std::vector<uint32_t>& ids) {
    std::vector<uint32_t> untagged;
    for (uint32_t id : ids)
        if (!IsTagged(id)) untagged.push_back(id);
    TagOnly(untagged);
}

std::string TaggedList() {
    std::string list = ",";
    for (std::size_t k = 1; k <= TAGQUE.records(); ++k)
        if (TAGQUE.get(k)) list += std::to_string(TAGQUE.TAGQUE) + ",";
    return list;
}

}  // namespace vlmap
