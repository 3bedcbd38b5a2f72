#pragma once
// The invoice proof list in the demo: the batch browse tags the batch that
// holds the void's unposted copy and the batch of the two subcontract
// invoices, and prints the demo's proof format (duplicate and overpayment
// checks, landscape) to a PDF.

#include <string>
#include <vector>

namespace host {

// Adds the demo's proof format.
void seedDemoProofList();

// Answers 0 when the browse ran to its script's end and the PDF was written.
int runProofListDemo(const std::vector<std::string>& commandLine);

}  // namespace host
