#pragma once
// The subcontract status reports in the demo: a summary format per
// subcontractor is added and printed from the subcontract formats' browse
// through the previewer's "Generate PDF File" to "Subcontract Status
// Report.pdf" in the company's folder.

#include <string>
#include <vector>

namespace host {

// Answers 0 when the report ran to its script's end and the PDF was written.
int runSubStatusDemo(const std::vector<std::string>& commandLine);

}  // namespace host
