#pragma once
// ChangeRemitToLocation: "Remit To Location", where the payment of one
// invoice goes: the vendor's own address (remit-to id 0) or one of the
// vendor's remit-to addresses (its ARSHIPTO record id), which the window
// also adds, changes and deletes through UpdateRemitTo. DECIMALVARIABLE 0
// works on the batch invoice in the APINVB buffer, any other value on the
// posted invoice in APINV. OK sets that buffer's RemitToID (GLOBALRESPONSE
// completed); Cancel leaves it as it was. Nothing is written to the invoice.
void ChangeRemitToLocation();
