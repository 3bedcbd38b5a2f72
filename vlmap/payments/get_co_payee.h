#pragma once
// GetCoPayee: "Assign Co-Payee", the vendor named on a check together with
// the vendor paid. The caller leaves the vendor paid in the APVENDOR buffer
// and this thread's CoPayee and SelectedVendorName at the co-payee it
// suggests (0 and blank for none); CoPayee is the one chosen when the
// dialog closes (0 none). The vendor paid is refused as its own co-payee,
// and so is a vendor number above 65535, which a payment row's co-payee
// cannot hold. It writes no file and leaves the APVENDOR buffer alone.

void GetCoPayee();
