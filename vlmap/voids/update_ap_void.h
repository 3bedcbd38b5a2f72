#pragma once
// UpdateAPVoid: one check recorded to be voided (a row of APVOID awaiting
// the check void posting). GLOBALREQUEST 1 insert, 2 change, 3 delete (the
// standard confirmation, no form), 6 view, the row in the APVD buffer;
// GLOBALRESPONSE 1 when it was saved or deleted.
//
// The user picks a vendor, then one of its checks; the check's payments and
// its ledger lines are shown side by side and the check is taken only when
// both carry the same amount. Checks already awaiting their void (VoidQueue)
// are not offered again. Changing the vendor drops the chosen check.

void UpdateAPVoid();
