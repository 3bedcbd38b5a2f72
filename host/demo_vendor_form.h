#pragma once
// The vendor form in the demo: the company's vendor defaults and what hangs
// on its vendors, then a vendor added through the wizard and another
// changed, under scripts.

#include <cstdint>
#include <string>
#include <vector>

namespace host {

// Company defaults, classifications, field labels, contact rows, accounts
// and invoices of the demo vendors; only into a company that has none.
void seedDemoVendorForm();

// Adds a vendor through the wizard and changes vendor 1014 (new address,
// payments held), printing what came of it; in a company where that was
// done before, prints it again. Answers 0 when both ran to their scripts'
// end.
int runVendorFormDemo(const std::vector<std::string>& commandLine);

// The vendor form changing a vendor, as the vendor list runs it (nothing
// when the vendor is not there).
void changeVendorOnForm(uint32_t vendorId);

}  // namespace host
