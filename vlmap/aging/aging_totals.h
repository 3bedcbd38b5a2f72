#pragma once
// The figures of an AGING ANALYSIS block, and the run's block added up by
// the store for a format of totals alone.
//
// Totals are exact decimals of 31 digits with 2 places at every level
// (TotalAmount).

#include <array>

#include "runtime/date.h"
#include "vlmap/aging/aging_frame.h"
#include "vlmap/aging/payables_queue.h"

namespace vlmap {

// One AGING ANALYSIS block's figures.
struct AgingTotals {
    TotalAmount gross, discount, retainage, paid, net;
    std::array<TotalAmount, kAgingBuckets> open{};
    std::array<TotalAmount, kAgingBuckets> paidAged{};  // [0]: the paid invoices' current column

    // An entry's figures into a vendor's totals.
    void add(const InvoiceAge& age);
    // A vendor's totals carried up into a job's or the run's: the aged paid
    // columns beyond current stay where they are.
    void carry(const AgingTotals& vendor);
};

// The run's block and its amount selected for payment.
struct AgingRunTotals {
    AgingTotals totals;
    TotalAmount selected;
    bool any = false;  // an invoice was selected
};

// Whether the run of the format in the APLIMITS buffer keeps to the rules
// the store can add up (SumAgingTotals): no paid-date limit, no user-defined
// conditions and no manager limit, whose tests stand on each invoice's
// payments and on records of other files.
bool AgingTotalsAddUp();

// The run's block as the fill and AgeInvoice give it, entry by entry, for
// the invoices AgingFilter selects (built before), added up by the store
// instead: the invoices' amounts and their posted payments per due date,
// each group placed in its bucket by AgingBucket; the retention to be
// posted of the "U" invoices apart, which is not selected for payment.
// Only the invoices whose discount has not expired by `today` are read one
// by one, since whether such a discount counts depends on whether each
// invoice is paid off. The run must keep to AgingTotalsAddUp.
AgingRunTotals SumAgingTotals(AgingLead lead, rt::Date today, bool retentionInAging, bool subtractDiscounts);

}  // namespace vlmap
