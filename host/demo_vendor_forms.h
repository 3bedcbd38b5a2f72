#pragma once
// The vendor's smaller forms in the demo: an EFT account, a remit-to
// address made the default and pushed to the unpaid invoices, a payment
// hold with its reason, and the deactivation of idle vendors.

#include <string>
#include <vector>

namespace host {

// Dated invoices for the demo vendors that have none: recent ones, and for
// every fourth active vendor one from two years back, so that some vendors
// are idle since last year; only into a company that has none dated.
void seedDemoVendorForms();

// Runs the vendor form on vendor 1021 under a script (EFT, remit-to made the
// default, a hold with its reason, saved), then the deactivation with a
// cutoff of January 1 last year and one row untagged, printing what came of
// it; in a company where that was done before, prints it again. Answers 0
// when every script ran to its end.
int runVendorFormsDemo(const std::vector<std::string>& commandLine);

}  // namespace host
