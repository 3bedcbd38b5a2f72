#pragma once
// The backcharge of a subcontract or retention invoice as its form enters
// it: a G/L account, or a job and a cost code, as APIB:BackChargeAccountType
// says ("G/L Account", "Job"), kept in APIB:BackChargeAccount as one text
// (the account, or the job then the cost code).

#include <string>
#include <vector>

#include "runtime/text.h"
#include "vlmap/frame/module_window.h"

namespace rt {
class Window;
}

namespace vlmap {

struct BackchargeEntry {
    rt::Text<12> account;
    rt::Text<10> job;
    rt::Text<14> costCode;

    // Binds the backcharge's entries, its type and amounts, and the
    // vendor's insurance shown beside them.
    void bind(rt::Window& window);
    // APIB:BackChargeAccount from the parts its type names; another type
    // leaves it.
    void compose() const;
    // The parts from the invoice's stored APIB:BackChargeAccount.
    void split();
    // The entry a save needs filled before the backcharge books to an
    // account: a "G/L Account" backcharge's account, a "Job" backcharge's
    // job, and its cost code ending in a cost-type letter (the letter names
    // the job-cost account); empty when there is none.
    std::string missingEntry() const;
    // The three entries missingEntry names, as the form declares them.
    static std::vector<NeededEntry> neededEntries();
};

}  // namespace vlmap
