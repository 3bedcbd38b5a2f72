#pragma once
// The subcontract review and status in the demo: job 1001's subcontract
// lines gain change orders of every status, managers and their employees,
// and a subcontract invoice with a stray equipment line; the repair runs,
// the review shows subcontract 0300S, and the detailed status format prints
// silently to "Subcontract Status Report.pdf".

#include <string>
#include <vector>

namespace host {

// Answers 0 when every script ran to its end and the PDF was written.
int runSubcontractDemo(const std::vector<std::string>& commandLine);

}  // namespace host
