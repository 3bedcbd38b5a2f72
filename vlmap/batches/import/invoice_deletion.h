#pragma once
// Deleting unposted invoices from the batch browse: the rules that keep an
// invoice or a batch from being deleted here, the questions, and what goes
// with an invoice in the other files (its lines with their payment rows and
// shares, its purchase-order reconciliation, the retention it released,
// amortization links, attachments and notes), with the audit lines.
//
// The browse asks its in-use question first; then, when these answer so,
// its ordinary delete of the highlighted invoice or batch follows.

namespace vlmap::batchio {

// The invoice in the APINVB buffer: refused for an invoice of a unit-price
// billing, else confirmed (with the instant-check warning where a check was
// printed). True when the browse's ordinary delete of the invoice follows:
// its form, which asks once more and then deletes it by
// DeleteInvoiceWithRows.
bool ConfirmInvoiceDelete();

// Deletes the invoice in the APINVB buffer with all that hangs on it, in one
// transaction: all of it goes, or nothing (the user told why). Once it
// stands, the attachments' stored files go and the deletion is logged (the
// posting log names a printed instant check). The buffer keeps the invoice.
bool DeleteInvoiceWithRows();

enum class BatchDeletion { Nothing, InvoicesOnly, InvoicesAndBatch };

// The batch in the APBATCH buffer: refused for another owner's secured
// batch, a unit-price billing invoice or a printed instant check; the user
// chooses the invoices only or the batch too (only the invoices of a batch
// payroll fills). The invoices are removed in one transaction. With
// InvoicesAndBatch the browse's ordinary delete of the batch follows.
BatchDeletion DeleteBatch();

}  // namespace vlmap::batchio
