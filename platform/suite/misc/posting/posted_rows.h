#pragma once
// The rows the invoice batch posting writes for one batch invoice, shaped
// apart from the store: its ledger entry, the posted invoice, its lines,
// its prepayments and their line shares. docs/posting.md lists the fields.

#include <cstdint>
#include <string>
#include <vector>

#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/misc/journal.h"
#include "suite/misc/posting/invoice_ledger.h"
#include "suite/misc/posting/open_periods.h"

namespace suite::post {

// The invoice's ledger entry in `period`: its lines, then each
// prepayment's four, cash credit first: the cash line of payment k is line
// `firstPaymentLine` + 4 × k.
LedgerEntry invoiceEntry(const std::string& what, const APINVBRecord& invoice, const FiscalPeriod& period,
                         const std::string& payables, const std::vector<InvoiceLineFields>& lines,
                         const std::vector<APINVPMBRecord>& payments, const CompanyAccounts& accounts,
                         std::size_t& firstPaymentLine);

// The posted invoice, numbered `postedId`, posted in `period` by journal
// `journal`, the discounts of its prepayments taken.
APINVRecord postedInvoice(const APINVBRecord& invoice, uint32_t postedId, const FiscalPeriod& period,
                          uint32_t journal, const std::vector<APINVPMBRecord>& payments);

// A posted line of the posted invoice `postedId`, numbered `postedLineId`.
APDETAILRecord postedLine(const APDETBRecord& line, uint32_t postedId, uint32_t postedLineId);

// A posted prepayment, numbered `recordId`, of the posted invoice, naming
// its cash line `ledgerId`.
APINVPMTRecord postedPayment(const APINVPMBRecord& payment, const APINVBRecord& invoice, uint32_t postedId,
                             uint32_t recordId, const FiscalPeriod& period, uint32_t journal, uint32_t ledgerId);

// A posted line share of the posted payment `postedPaymentId`.
APDETPMTRecord postedShare(const APDETPMBRecord& share, const APINVPMBRecord& payment, uint32_t postedLineId,
                           uint32_t postedPaymentId);

}  // namespace suite::post
