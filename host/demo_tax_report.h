#pragma once
// The sales tax report by state in the demo: vendors in California, Nevada
// and Ontario are paid for taxed invoices (entered and posted as the books
// builder does, paid by hand check at entry), and the demo's tax format
// (every state, readability bars) prints to a PDF from its browse.

#include <string>
#include <vector>

namespace host {

// Adds the demo's tax format.
void seedDemoTaxReport();

// Answers 0 when the browse ran to its script's end and the PDF was written.
int runTaxReportDemo(const std::vector<std::string>& commandLine);

}  // namespace host
