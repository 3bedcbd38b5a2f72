#pragma once
// A purchase order in the demo: three lines for Birch Lumber Co. (two
// taxable lumber lines and a delivery charge), and a script that enters an
// invoice of batch 1 against it with "Mark as Fully Received". After the
// posting the order's invoiced quantities are printed.

#include <string>
#include <vector>

namespace host {

// Only what is missing.
void seedDemoPurchaseOrder();

// Answers 0 when the script was played to its end. A company whose order
// was billed before only shows it.
int runPOInvoiceDemo(const std::vector<std::string>& commandLine);

// The order's lines: ordered, invoiced by posted invoices.
void printPurchaseOrder();

}  // namespace host
