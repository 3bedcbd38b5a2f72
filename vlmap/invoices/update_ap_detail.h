#pragma once
// UpdateAPDetail: "Invoice Line Item Detail", one distribution line (APDETB)
// of an unposted trade invoice, charged to a job and cost code, a general-
// ledger account, a piece of equipment and its cost category, or an
// inventory item in a location and area.
//
// The trade invoice form sets GLOBALREQUEST (1 insert, 2 change, 3 delete,
// 6 view), leaves the line in the APDETB buffer (for an insert its invoice
// id), the invoice in APINVB, its batch in APBATCH and its vendor in
// APVENDOR. GLOBALRESPONSE is 1 when OK saved the line, 2 otherwise. The
// form leaves its requests to the trade form in invoice_values.h:
// RecalcDiscountPending when a line is saved, ApportionTaxPending when its
// taxable code or total changed, SelectTaxPending for a new line and Enter
// on OK; Cancel clears InsertLinePending, which ends a repeated insert.
// DECIMALVARIABLE follows the line's total.
void UpdateAPDetail();
