#pragma once
// What is left to bill on a purchase order's lines.
//
// A line's "Not Rec'd" quantity is the quantity ordered less what posted
// invoices billed (POD:QtyInvoiced) and less what the invoices still in a
// batch bill on it (their POREC rows); an invoice that is neither in a batch
// nor posted any more bills nothing.

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "runtime/decimal.h"

struct PODETAILRecord;

namespace vlmap {

// What the invoices in a batch bill on the lines of one purchase order, read
// at once when built: the order's lines joined with their reconciliation
// rows and each row's batch invoice (the PODETAIL, POREC and APIBALIAS
// buffers are used, so build it before reading the order's lines). The
// files PODETAIL, POREC and APIBALIAS must be open.
class POQuantities {
public:
    explicit POQuantities(uint32_t order);
    // The line's "Not Rec'd" quantity, leaving out `exceptInvoice`'s own
    // rows (0: every invoice in a batch counts).
    rt::Decimal NotReceived(const PODETAILRecord& line, uint32_t exceptInvoice = 0) const;
    // The purchase order's tax that invoices other than `invoice` already
    // billed (their POREC rows, whether posted or in a batch).
    static rt::Decimal TaxBilledElsewhere(uint32_t order, uint32_t invoice);

private:
    struct Billed {
        uint32_t invoice;
        rt::Decimal quantity;
    };
    std::unordered_map<uint32_t, std::vector<Billed>> billed_;  // by POD:DetailID
};

// The tax the reconciliation of `line` may take: the purchase order's tax
// less what its other taxable lines hold this invoice; 0 when one of them
// holds none yet (only the last of them takes the rest). The purchase
// order is in the POMASTER buffer.
rt::Decimal RemainingTaxForLine(const PODETAILRecord& line);

}  // namespace vlmap
