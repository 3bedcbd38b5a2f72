#pragma once
// UpdateAPVendor: the vendor form. GLOBALREQUEST 1 adds vendors one after
// another, 2 changes, 3 deletes and 6 views the vendor in the APVENDOR
// buffer; GLOBALRESPONSE 1 once a vendor was saved or deleted, else 2 (and
// always 2 after a view).
void UpdateAPVendor();
