#pragma once
// The posting of invoice batches: each invoice of a batch becomes a posted
// invoice with its lines and prepayments, booked to the ledger in one
// journal, and leaves the batch files (a repeating batch keeps its invoices).
// docs/posting.md lists every field written.

#include <cstdint>
#include <optional>

#include "runtime/date.h"
#include "suite/misc/journal.h"
#include "suite/misc/posting/invoice_ledger.h"
#include "suite/misc/posting/open_periods.h"
#include "suite/misc/posting/posting_files.h"

namespace suite {

class BatchPosting {
public:
    // Opens the files the posting reads and writes and starts its journal.
    // Throws PostingError when the posting cannot start.
    BatchPosting();

    // Posts every invoice of the batch into the journal. Throws PostingError
    // naming the batch or invoice and why; nothing stands until commit().
    void post(uint16_t batch);

    // Commits the posting; a posting not committed is rolled back when it
    // goes. A posting that met no invoice writes nothing: it is rolled back
    // too, so it takes no journal number.
    void commit() {
        if (posted_) journal_.commit();
    }

    uint32_t journalNumber() const { return journal_.number(); }

private:
    void postInvoice(uint16_t batch, uint32_t id, bool repeating);

    post::OpenFiles read_;
    post::OpenFiles written_;
    Journal journal_;
    CompanyAccounts accounts_;
    OpenPeriods periods_;
    rt::Date today_;
    bool posted_ = false;
};

}  // namespace suite
