#pragma once
// Subcontract invoices in the demo: from the batch browse, two invoices on
// job 1001's framing subcontract in batch 8. The first bills to date with
// the subcontract's 10 % retention, a backcharge to another job and the
// surcharge of the subcontractor's expired workers' comp insurance; the
// second is paid by hand check, whose check is printed on the spot (two
// copies), its number remembered and its lien waiver made. The batch's
// invoice dates then move on 30 days, both invoices are listed with their
// payment row, and the batch is posted: its journal's lines are listed.

#include <string>
#include <vector>

namespace host {

// The subcontract, its subcontractor and the batch, where missing: made
// when the step runs, after the steps that walk all batches and vendors.
void seedDemoSubInvoices();
// Answers 0 when the browse and both forms ran to the script's end.
int runSubInvoiceDemo(const std::vector<std::string>& commandLine);
// The two invoices with their payment rows, on standard output.
void printDemoSubInvoices();
// Posts batch 8 from the batch browse and prints the journal's lines;
// answers 0 when the script was played to its end.
int postDemoSubInvoices(const std::vector<std::string>& commandLine);

}  // namespace host
