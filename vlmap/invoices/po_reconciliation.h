#pragma once
// An invoice entered against a purchase order (the invoice in the APINVB
// buffer, the purchase order in POMASTER): choosing the order, taking it
// into the invoice, undoing the reconciliation of an order, and billing
// every open line at once ("Mark as Fully Received").
//
// What the invoice bills on each line stands in the line's working fields
// (POD:QtyThisInvoice, POD:PriceThisInvoice, POD:PreTaxThisInvoice,
// POD:TaxThisInvoice, POD:TotalThisInvoice) until the invoice is saved.

#include <cstdint>

#include "runtime/decimal.h"

namespace vlmap {

// The purchase order `order` read into POMASTER and checked for the invoice:
// one fully reconciled is refused ("PO Already Reconciled"); one another
// unposted invoice carries asks "Reconcile Purchase Order?". A refused
// order leaves the invoice without purchase order (APIB:PurchaseOrderID
// blank, APIB:POID 0). Answers whether the order may be taken.
bool AcceptPurchaseOrder(uint32_t order);

// Whether `order` has a line of type "Inventory" or naming a serialised
// item: such an order is billed line by line, "Mark as Fully Received" is
// not offered.
bool OrderHasStockLines(uint32_t order);

// Takes the purchase order of the POMASTER buffer into the invoice: every
// line's price this invoice is its unit price; the invoice's vendor, job,
// purchase order and terms are the order's. Answers whether "Mark as Fully
// Received" is offered for it.
bool TakePurchaseOrder();

// Undoes the invoice's reconciliation of `order`: the working fields of the
// lines it billed go back to 0 and its POREC rows of them are deleted, in
// one transaction; the invoice's amounts and `invoiceTotal` become 0.
void ZapReconciliation(uint32_t order, rt::Dec<15, 2>& invoiceTotal);

// "Mark as Fully Received": `checked` bills every open line of the invoice's
// purchase order for what is left of it (ordered, less invoiced by posted
// invoices and by other invoices still in a batch) at its unit price, with
// its tax at the order's rate out of the order's tax that other invoices
// have not billed (what rounding leaves goes to the first taxable line this
// invoice bills); unchecked clears them. Sets the invoice's pre-tax, tax,
// GST and distributed amounts.
void Mark100Percent(bool checked);

}  // namespace vlmap
