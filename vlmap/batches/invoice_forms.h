#pragma once
// The procedures of invoice entry and the proof list that the batch browse
// opens; the proof list's browse lives with the reports.

// The invoice forms, with the request in GLOBALREQUEST and the invoice in
// the APINVB buffer (a new one goes into the batch in the APBATCH buffer).
void UpdateAPInv();
void UpdateAPSubInvoice();
void UpdateAPRetInvoice();
// "Invoice Type": sets InvoiceEntryType ("T", "S", "R"; blank on Esc).
void SelectTradeSub();
// "Invoice Date Change" over the batches of TAGQUE.
void DateChangeLimits();
// The proof list of the batches of TAGQUE.
void BrowseAPProofLimits();
