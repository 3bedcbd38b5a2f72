#pragma once
// The check run in the demo: the payments pending after payment selection,
// with a few vendors more (one with twenty invoices, one wanting lien
// waivers, two paid by EFT), are printed on the checking account's stock
// through the print driver, posted, and their PDFs filed.

#include <string>
#include <vector>

namespace host {

// Answers 0 when the run ran to its script's end and posted its checks.
int runCheckRunDemo(const std::vector<std::string>& commandLine);

}  // namespace host
