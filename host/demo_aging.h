#pragma once
// The aging reports in the demo: a held and a disputed invoice join the
// demo's books (whose invoices already stand in every age, with a void pair,
// payments in parts, retention and a voided check), the demo's aging
// formats are added, and the standard report prints silently to "Aging
// Report.pdf" in the company's folder.

#include <string>
#include <vector>

namespace host {

// Answers 0 when the report ran to its script's end and the PDF was written.
int runAgingDemo(const std::vector<std::string>& commandLine);

}  // namespace host
