#pragma once
// UpdatePaymentDistribution: "Distributing Payment Detail", the amount to
// pay on one distribution line of a posted invoice and the line's co-payee.
// The APDETAIL buffer holds the line; GLOBALREQUEST 2 changes it (OK writes
// it), 6 shows it; an insert or delete request is refused. GLOBALRESPONSE 1
// when the line was written, else 2.
//
// Any amount is taken (the pending payment's OK checks that the lines add
// up). A co-payee must be a vendor, and its number fit a payment row's 16
// bits: an unknown one opens the vendor lookup, one above 65535 is refused.
void UpdatePaymentDistribution();
