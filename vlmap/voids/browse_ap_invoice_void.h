#pragma once
// BrowseAPInvoiceVoid: "Automatic A/P Invoice Voiding", the posted invoices
// that may still be voided (open, nothing paid or pending, no retention
// billed, not a retention invoice, a non-zero amount), by vendor name and
// invoice number. The user tags invoices (TAGQUE), searches the list and
// posts the tagged ones (POSTTYPE 14) after the voiding options; a posting
// that places copies in a batch shows the batch browse afterwards. The
// window's result goes to GLOBALRESPONSE.

void BrowseAPInvoiceVoid();
