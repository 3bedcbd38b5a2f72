#pragma once
// Voiding a posted invoice: a reversing posted invoice, its ledger lines the
// original's reversed, the job costs taken back, both invoices paid and
// linked, and optionally an unposted copy in a batch. The invoice void
// posting does it for each tagged invoice; a check void may do it for the
// invoices its checks paid. docs/posting.md lists every field written.

#include <cstdint>
#include <string>
#include <vector>

#include "runtime/date.h"
#include "suite/data/invoice_files.h"
#include "suite/misc/journal.h"
#include "suite/misc/posting/invoice_ledger.h"
#include "suite/misc/posting/open_periods.h"

namespace rt {
class FileBase;
}

namespace suite {

struct InvoiceVoid {
    std::string reason;         // the ledger lines' description and API:VoidReason
    uint16_t copiesBatch = 0;   // the batch for an unposted copy; 0 for none
    FiscalPeriod period;        // the period the reversing invoice is posted to
    rt::Date date = 0;          // its date
};

// The files voidInvoice writes, to be opened (post::OpenFiles) and named to
// the posting's journal, beside post::postingReadFiles() opened for reading.
std::vector<rt::FileBase*> invoiceVoidFiles();

// Why the posted invoice may not be voided by the invoice void posting (it
// is not open, or has payments or retention billed, a zero approved amount,
// or is a retention invoice); empty when it may.
std::string voidRefusal(const APINVRecord& invoice);

// Voids the posted invoice `id` in the journal and answers the reversing
// invoice's id. Throws PostingError when the invoice is missing or voided
// already, or a job line's cost code is missing.
uint32_t voidInvoice(Journal& journal, uint32_t id, const InvoiceVoid& request, const CompanyAccounts& accounts);

}  // namespace suite
