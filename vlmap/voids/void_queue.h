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
    int32_t VQJOURNAL = 0;          // the journal that posted the check; 0 any
};

// The entry stands for `check`: numbers compare without trailing blanks, a
// blank account, a payment row 0 or a journal 0 in the entry matches any.
bool Awaits(const VoidQueueEntry& entry, const VoidQueueEntry& check);

// Replaces the queue's entries.
void SetVoidQueue(std::vector<VoidQueueEntry> entries);
// A copy of the entries, in the order the browse listed them.
std::vector<VoidQueueEntry> VoidQueueEntries();

}  // namespace vlmap
