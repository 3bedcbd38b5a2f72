#pragma once
// The check void in the demo: a check of the run that paid three invoices of
// Delta Plumbing is recorded in the check voids browse with method 'R' and a
// reason, and posted. Its payment rows and ledger lines, which now net to
// zero, and its invoices, open again, are printed.

#include <string>
#include <vector>

namespace host {

// Two card payments on one account and a check printed in two parts
// ("3150:1", "3150:2") for the vendor whose check is voided, pending until
// the check run posts them, so that the void form's check list shows a card
// payment per row and the parts of a check as one row. Run before the check
// run, once its vendor has been added. Answers false when they could not be
// written.
bool seedDemoCheckVoids();
// Answers 0 when the script was played to its end, or when the run printed
// no check of the vendor (nothing to void).
int runCheckVoidDemo(const std::vector<std::string>& commandLine);

}  // namespace host
