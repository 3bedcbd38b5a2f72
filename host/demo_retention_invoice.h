#pragma once
// The retention payment invoice in the demo: after batch 1 was posted, the
// two subcontract invoices of job 1001, cost code 0300S (subcontractor
// 1028) hold retention. A script enters a retention payment invoice for that
// contract in batch 1, pays part of the retention spread by percent, saves
// it; the batch is posted again, and each earlier invoice's retention billed
// and pay status are printed.

#include <string>
#include <vector>

namespace host {

// The contract's subcontractor and the job made active; only what is missing.
void seedDemoRetentionInvoice();

// Answers 0 when both scripts were played to their end. A company whose
// retention was released before only shows the result.
int runRetentionInvoiceDemo(const std::vector<std::string>& commandLine);

}  // namespace host
