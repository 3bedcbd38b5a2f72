#pragma once
// Payment selection in the demo, after the batch posting: vendors with EFT
// records (one with its pre-notification still to be sent), a vendor whose
// checks need a co-payee, a payment-selection note, an expired and an
// expiring insurance policy, held and disputed invoices and a discount
// expiring today, all as posted invoices; then a script that opens
// APPaySelect, selects one invoice in full, one by hand check, one by EFT
// (a check carrying the pre-notification), and one vendor's Shift range by
// Select All, and closes past the hand-check reminder. Each pending payment
// row is printed for the check run.

#include <string>
#include <vector>

namespace host {

// Adds the vendors and invoices and runs the script; answers 0 when it was
// played to its end. A company that has them ran it before: the pending
// rows are only shown.
int runPaySelectDemo(const std::vector<std::string>& commandLine);

}  // namespace host
