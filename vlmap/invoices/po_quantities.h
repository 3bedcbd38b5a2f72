#pragma once
// What is left to bill on a purchase order's lines.
//
// A line's "Not Rec'd" quantity is the quantity ordered less what posted
// invoices billed (POD:QtyInvoiced) and less what the invoices still in a
// batch bill on it (their POREC rows); an invoice that is neither in a batch
// nor posted any more bills nothing.

#include <cstdint>
#include <unordered_map>

#include "runtime/decimal.h"

struct PODETAILRecord;

namespace vlmap {

// What the invoices in a batch bill on the lines of one purchase order,
// added up per line by the store when built, leaving out `exceptInvoice`'s
// own rows (0: every invoice in a batch counts). The files PODETAIL, POREC
// and APIBALIAS must be open; their buffers are left as they are.
class POQuantities {
public:
    explicit POQuantities(uint32_t order, uint32_t exceptInvoice = 0);
    // The line's "Not Rec'd" quantity.
    rt::Decimal NotReceived(const PODETAILRecord& line) const;
    // The purchase order's tax that invoices other than `invoice` already
    // billed (their POREC rows, whether posted or in a batch).
    static rt::Decimal TaxBilledElsewhere(uint32_t order, uint32_t invoice);

private:
    // Adds (or takes away) per line what the invoices in a batch bill on
    // the order's lines: all of them, or only `invoice`.
    void addBilled(uint32_t order, uint32_t invoice, bool less);
    std::unordered_map<uint32_t, rt::Decimal> billed_;  // by POD:DetailID
};

// The tax the reconciliation of `line` may take: the purchase order's tax
// less what its other taxable lines hold this invoice; 0 when one of them
// holds none yet (only the last of them takes the rest). The purchase
// order is in the POMASTER buffer.
rt::Decimal RemainingTaxForLine(const PODETAILRecord& line);

}  // namespace vlmap
