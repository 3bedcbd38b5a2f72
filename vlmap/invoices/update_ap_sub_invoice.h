#pragma once
// UpdateAPSubInvoice: "Subcontract Invoice Entry", one subcontract invoice
// of a batch (APINVB, type "S"): a subcontractor's progress billing on one
// job and subcontract cost code, with retention, backcharges, an insurance
// surcharge, a discount, and payment by hand check or card, attachments and
// notes.
//
// The batch browse sets GLOBALREQUEST (1 insert, 2 change, 6 view) and
// leaves the batch in APBATCH and, for a change or view, the invoice in
// APINVB. GLOBALRESPONSE is 1 when an invoice was saved. A batch that
// inserts repeatedly keeps the form open on a new invoice after each save.
void UpdateAPSubInvoice();
