#pragma once
// The insurance warnings of the subcontract invoice form, with the offer of
// an insurance surcharge. A subcontractor's four insurances (workers comp,
// general liability, excess liability, auto) count when their "on file"
// flag is set; its further certificates are the vendor's EXPIRE rows, which
// must be open.

#include <string>

#include "runtime/decimal.h"

struct APVENDORRecord;

namespace vlmap {

// Each insurance that expired before today: one with a surcharge asks
// whether to apply it, one without is told of when the vendor wants
// warnings (WarnInvoice). Answers the sum of the surcharge rates accepted.
rt::Decimal WarnSubInsuranceExpired(const APVENDORRecord& vendor);

// With the vendor's WarnAdvance set: each insurance, then each certificate,
// expiring after today and at most 30 days ahead.
void WarnSubInsuranceExpiring(const APVENDORRecord& vendor);

// A surcharge rate as the messages write it: 2, 1.5.
std::string PlainRate(const rt::Decimal& rate);

}  // namespace vlmap
