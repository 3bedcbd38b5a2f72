#pragma once
// The GST/PST liability report in the demo: two customers billed with GST
// and PST in Ontario and British Columbia (receivable invoices and their tax
// codes), the Ontario vendor's paid invoice of the sales tax step carrying
// its GST and PST, and the demo's GST/PST format printing from its browse to
// a PDF named in the file dialog.

#include <string>
#include <vector>

namespace host {

// Adds the demo's GST/PST format, customers, tax codes and receivable invoices.
void seedDemoGstReport();

// Answers 0 when the browse ran to its script's end and the PDF was written.
int runGstReportDemo(const std::vector<std::string>& commandLine);

}  // namespace host
