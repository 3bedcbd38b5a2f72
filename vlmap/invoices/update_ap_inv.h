#pragma once
// UpdateAPInv: "Trade Invoice Entry", one trade invoice of a batch (APINVB)
// with its lines, purchase-order lines, discount, attachments, notes and
// totals.
//
// The batch browse sets GLOBALREQUEST (1 insert, 2 change, 6 view), leaves
// the batch in APBATCH and, for a change or view, the invoice in APINVB; for
// a new invoice it has set POReconcileMode and the remembered values of the
// batch. GLOBALRESPONSE is 1 when an invoice was saved. A batch that inserts
// repeatedly keeps the form open on a new invoice after each save.
void UpdateAPInv();
