#pragma once
// The batch browse and posting in the demo: the company's ledger (control
// and expense accounts, a missing-items account, a card account, this
// year's fiscal periods and the next year's first open, the current period
// this month), a second batch repeating monthly, and a script that opens
// BrowseAPBatch, tags batch 1 and posts it. The invoices the posting's
// journal holds and its debit and credit totals are printed.

#include <string>
#include <vector>

namespace host {

// Only what is missing. The ledger comes first: the other seeds post into it.
void seedDemoLedger();
void seedDemoBatchPosting();

// Answers 0 when the script was played to its end. A company whose batch 1
// was posted before only shows the result.
int runBatchPostingDemo(const std::vector<std::string>& commandLine);

}  // namespace host
