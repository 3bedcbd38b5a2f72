#pragma once
// The check run in the demo: the payments pending after payment selection,
// with a few vendors more (one with twenty invoices, one wanting lien
// waivers, two paid by EFT), are printed on the checking account's stock
// through the print driver, posted, and their PDFs filed.

#include <string>
#include <vector>

namespace host {

// The company made ready for a check run of its own: the checking account
// the default, with a balance to draw on; the current period this month's;
// one copy of each check. Answers false (the reason printed) when it cannot be.
bool prepareDemoCheckRun();

// Answers 0 when the run ran to its script's end and posted its checks.
int runCheckRunDemo(const std::vector<std::string>& commandLine);

}  // namespace host
