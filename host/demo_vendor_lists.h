#pragma once
// The vendor form's lists and actions in the demo: the company gains
// purchase orders, a customer, an employee with two bank accounts, 1099
// history and two years of invoices (a voided pair, a held one) for the
// demo's vendor; the form attaches a file through the dialog and finds an
// invoice by "Invoice #".

#include <string>
#include <vector>

namespace host {

// Seeds the rows above, once: a company that has the vendor's purchase
// orders already gets nothing more.
void seedDemoVendorLists();

// Runs the vendor form on the demo's vendor under a script (a file
// attached through the dialog, an invoice found by "Invoice #" and viewed),
// printing the attachment's caption and the invoice found; in a company
// where that was done before, prints them again. Answers 0 when the script
// ran to its end.
int runVendorListsDemo(const std::vector<std::string>& commandLine);

}  // namespace host
