#pragma once
// What the invoices of one subcontract (a job and cost code) add up to. Each
// figure is asked of the store as sums over the rows it counts, so a
// contract with thousands of invoices costs one query, not a walk through
// them. Amounts are exact decimals; nothing is written.

#include <cstdint>

#include "runtime/decimal.h"
#include "runtime/text.h"

namespace vlmap {

// What the other unposted subcontract invoices (type "S") of `job` and
// `costCode` bill, their approved amounts, in every batch, leaving out
// invoice `own` (the one being entered or changed). APIBALIAS must be open.
rt::Decimal OtherUnpostedBillings(const rt::Text<10>& job, const rt::Text<14>& costCode, uint32_t own);

// The retention still held on the posted invoices of `job` and `costCode`,
// of every type and vendor: retention less what was billed of it and what a
// posting is yet to bill. APINV must be open.
rt::Decimal RetainedToDate(const rt::Text<10>& job, const rt::Text<14>& costCode);

// The retention outstanding on the invoices of `job` and `costCode`, posted
// or not: retention less what was billed of it. APINV must be open.
rt::Decimal RetentionOutstanding(const rt::Text<10>& job, const rt::Text<14>& costCode);

}  // namespace vlmap
