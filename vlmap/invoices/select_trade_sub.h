#pragma once
// SelectTradeSub: "Invoice Type", the question the batch browse asks before
// a new invoice. It focuses the button of PreselectedInvoiceType and answers
// in InvoiceEntryType: "T" trade (REPORTFILTER blanked), "S" subcontract,
// "R" retention payment, blank when the window closes without a choice (Esc
// or its close box), so no form opens.
void SelectTradeSub();
