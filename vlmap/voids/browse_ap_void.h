#pragma once
// BrowseAPVoid: "Automatic Check Voiding", the checks recorded to be voided
// and not yet posted. Voids are added, changed and deleted through
// UpdateAPVoid; "Post Voided Checks" posts all of them (POSTTYPE 10), after
// asking for the batch of the invoices' unposted copies when a void asks
// for copies, and then shows the batch browse. GLOBALREQUEST 6 only views;
// the window's result goes to GLOBALRESPONSE.

void BrowseAPVoid();
