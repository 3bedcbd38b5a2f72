#pragma once
// Saving an invoice entered against a purchase order (the invoice in the
// APINVB buffer): what it bills on each line of its purchase order becomes
// its distribution lines (APDETB) and one reconciliation row (POREC) per
// line, and the lines' working fields go back to 0.
//
// The invoice's lines are derived from the order at every save: their ids
// are given out again in order, and the ids left over are deleted. A line
// of a serialised item becomes one distribution line per unit, each with
// its serial number; an item bought in another unit than it is stocked in
// is counted in stock units. Quantities keep their four places.

namespace vlmap {

// One transaction over PODETAIL, APDETB, INSERIAL, PODETSER and POREC; a
// row that cannot be written is shown and the save goes on with the next.
void SaveReconciledInvoice();

}  // namespace vlmap
