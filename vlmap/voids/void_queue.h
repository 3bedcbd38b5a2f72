#pragma once
// VoidQueue: the checks already awaiting their void, as the check voids
// browse lists them. The browse fills it just before it opens the void form
// to insert or change a row; the form leaves those checks out of its check
// list. One queue for the whole module, shared by its threads.

#include <cstdint>
#include <string>
#include <vector>

namespace vlmap {

struct VoidQueueEntry {
    uint32_t VQVENDOR = 0;
    std::string VQCHECKNO;          // as the void stores it
    std::string VQCHECKINGACCOUNT;  // blank: any account
    uint32_t VQAPIPID = 0;          // a card payment's row; 0 none
};

// The entry stands for the check `number` of `vendor` on `account` (card
// payment row `apipid`, 0 for a check): numbers compare without trailing
// blanks, a blank account or a payment row 0 in the entry matches any.
bool Awaits(const VoidQueueEntry& entry, uint32_t vendor, const std::string& number, const std::string& account,
            uint32_t apipid);

// Replaces the queue's entries.
void SetVoidQueue(std::vector<VoidQueueEntry> entries);
// A copy of the entries, in the order the browse listed them.
std::vector<VoidQueueEntry> VoidQueueEntries();

}  // namespace vlmap
