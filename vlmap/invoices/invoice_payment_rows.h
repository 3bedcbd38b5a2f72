#pragma once
// The payment of a batch invoice, rebuilt from the invoice and its lines at
// every save of the invoice.
//
// A prepaid invoice (APIB:PrePaid 1 hand check, 2 credit card) gets one
// APINVPMB row paying the approved amount less retention and discount, with
// the discount, the check number ("Card" for a card), date, account, job and
// the co-payee of its instant check (APIB:PendingCoPayee); each line is paid
// in full (APDB:Payments) with one APDETPMB share of its total (not the
// release lines of a retention payment invoice, type "R"). An open
// invoice has no payment rows and its payment fields cleared. The rows go
// through the payment layer (vlmap/payments), as every writer's do. The
// invoice forms' save runs it; the batch import, below invoice entry, runs
// it by name on the APINVB buffer for the invoices it writes
// ("RebuildInvoicePaymentRows", vlmap::RunProcedure).

struct APINVBRecord;

namespace vlmap {

// Deletes the invoice's payment rows and, for a prepaid invoice, writes them
// anew; sets the invoice's payment fields in `invoice` (the form's buffer,
// which the save writes afterwards). Runs inside this thread's transaction
// when it holds the payment files and the lines, else in one of its own
// (5 seconds' wait; without it the rows are written all the same). APINVPMB,
// APDETPMB and APDETB must be open. A failed write is reported and the
// rebuild goes on.
void RebuildInvoicePaymentRows(APINVBRecord& invoice);

}  // namespace vlmap
