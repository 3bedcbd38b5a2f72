#pragma once
// PrintAPProof: the "Payables Pre-Post Proof Report" of the tagged batches
// (TAGQUE), on the proof-list format whose number REPORTFILTER holds. Each
// selected unposted invoice prints vendor by vendor with its status, dates,
// amounts and lines, the overpayment and duplicate findings the format asks
// for, the vendor totals, the grand totals and the hash totals.

#include <string_view>

#include "runtime/decimal.h"

void PrintAPProof();

namespace vlmap::reports {

// A hash total's share of an id: the id's digits, in order, read as one
// whole number; other characters are skipped, and an id without digits adds 0.
rt::Decimal HashOf(std::string_view id);

}  // namespace vlmap::reports
