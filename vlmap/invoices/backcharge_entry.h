#pragma once
// The backcharge of a subcontract or retention invoice as its form enters
// it: a G/L account, or a job and a cost code, as APIB:BackChargeAccountType
// says ("G/L Account", "Job"), kept in APIB:BackChargeAccount as one text
// (the account, or the job then the cost code).

#include "runtime/text.h"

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
};

}  // namespace vlmap
