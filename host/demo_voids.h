#pragma once
// The voids in the demo: an unpaid posted invoice is tagged in the invoice
// voids browse and voided with a reason, an unposted copy placed in the
// first invoice batch. The voided invoice, the invoice that reverses it and
// the copy in the batch are printed.

#include <string>
#include <vector>

namespace host {

// The company's current fiscal period, the month of today, where none is
// set: the invoice voids post into it.
void seedDemoVoids();
// Answers 0 when the script was played to its end, or when no invoice may
// be voided (nothing to show).
int runInvoiceVoidDemo(const std::vector<std::string>& commandLine);

}  // namespace host
