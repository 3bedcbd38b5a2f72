#pragma once
// ReconcilePODetail: "Reconcile Purchase Order Detail", what this invoice
// bills on one purchase-order line. The caller leaves the line in the
// PODETAIL buffer, its order in POMASTER, the invoice in APINVB and, for a
// taxable line, RemainingPOTax; GLOBALREQUEST is change (2) or view (6).
// The user states the quantity, unit cost and amount billed; the form keeps
// them with the tax and total in the line's "this invoice" fields, asks
// about possible over- and under-billing on OK, collects the serial numbers
// of a serialized item, and writes the line (GLOBALRESPONSE completed).
// Cancel writes nothing and leaves the buffer as the caller gave it.
// LineFormOkFlag is 1 once the OK button has been touched.
void ReconcilePODetail();
