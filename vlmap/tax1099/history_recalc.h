#pragma once
// The 1099 history rebuilt from the books: every APHIST record deleted,
// then one record per vendor and calendar year holding the general
// ledger's instant checks (a credit adds, a debit takes off) and the
// vendor's posted payments (amount paid and retention paid), by the year
// of their date. The boxes of the rebuilt records are zero, and every
// vendor's paid figures are zeroed. A payment of an invoice whose vendor is
// not on file counts for nobody.
//
// The history is rebuilt inside a transaction over APHIST (waiting up to 5
// seconds; without one when it cannot start): a run that dies halfway
// leaves the old history whole. The sums are made in memory and each
// vendor-year written once. A read of the books that fails is told
// (message 35) and leaves the history and the paid figures as they were.

#include <functional>

namespace vlmap::tax1099 {

// APHIST, APVENDOR, APINV, APINVPMT and GLTRANS are open. `progress` is
// told the percentage done as vendors are read (never a division by zero,
// also without vendors). Failures of single writes are told and the work
// goes on. False when a read failed and nothing was changed.
bool RecalculateHistory(const std::function<void(int percent)>& progress = {});

}  // namespace vlmap::tax1099
