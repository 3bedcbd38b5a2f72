#pragma once
// The checks that come before an invoice is selected for payment, beside
// ShowVendorNote and PassSingleInvoiceChecks (ap_pay_select_routines.h):
// the insurance check of Select All, which asks nothing, and the refusal of
// an invoice whose payment rows a check run at work has marked.

#include "vlmap/payments/ap_pay_select_state.h"

namespace vlmap {

// Select All's insurance check of the invoice's vendor in APV: false when
// a policy or certificate has expired (the invoice is left out); the
// vendor's expired and expiring lines go to the state's two queues, one per
// vendor and queue.
bool PassBatchInsuranceCheck(PaySelectState& state);

// The invoice in API has rows a check run at work has marked: its selection
// cannot change until the run ends. Tells the user unless `quiet`.
bool HeldByCheckRun(bool quiet);

// Text shown left-justified in a picture ("@d1", "@n12.2"), blanks trimmed.
std::string Shown(const rt::Decimal& value, const char* picture);
std::string ShownDate(rt::Date date);

}  // namespace vlmap
