#pragma once
// UpdateAPRetInvoice: "Retention Payment Invoice Entry", a retention payment
// invoice of a batch, with the request in GLOBALREQUEST and the invoice in
// the APINVB buffer (a new one goes into the batch in the APBATCH buffer).
void UpdateAPRetInvoice();
