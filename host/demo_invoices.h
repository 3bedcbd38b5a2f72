#pragma once
// Trade invoice entry in the demo: a vendor with a default G/L account and
// an active job with a budgeted cost code; a script that opens the batch
// browse on batch 1, inserts a trade invoice (the vendor found by the
// start of its name, a job line whose cost code is completed, a line on
// the vendor's account, the vendor's sales tax spread over both) and saves
// it, before the batch is posted. After the
// posting its posted totals are printed.

#include <string>
#include <vector>

namespace host {

// Only what is missing.
void seedDemoInvoices();

// Answers 0 when the script was played to its end; a company whose batch 1
// was posted before enters nothing.
int runInvoicesDemo(const std::vector<std::string>& commandLine);

// The trade invoice's posted totals.
void printDemoInvoice();

}  // namespace host
