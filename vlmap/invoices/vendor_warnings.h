#pragma once
// What the invoice forms tell the user about the vendor chosen: notes marked
// for invoice entry, and insurance that has expired or expires within 30
// days. Each reads the vendor's rows in NOTES or EXPIRE, which must be open.

#include <string>

struct APVENDORRecord;

namespace vlmap {

// A note's text as a message shows it: from the 50th character on, the first
// blank found becomes a line break ("|") and the search goes on 50
// characters further. A text without blanks stays as it is.
std::string WrapNoteText(const std::string& note);

// Each note of the vendor marked for invoice entry (remind type 1 or 3), as
// "Important Vendor Note" with its heading. The rows are not written back.
void ShowVendorNoteAlerts(uint32_t vendorID);
// With the vendor's WarnInvoice set: each insurance that expired before
// today, then each of the vendor's insurance documents that did. Only a date
// after 0 has expired.
void WarnInsuranceExpired(const APVENDORRecord& vendor);
// With the vendor's WarnAdvance set: each insurance, then each document,
// expiring after today and at most 30 days ahead.
void WarnInsuranceExpiring(const APVENDORRecord& vendor);

}  // namespace vlmap
