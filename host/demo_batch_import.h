#pragma once
// The invoice import in the demo: a file in the export layout (three trade
// invoices, two subcontract invoices with retention) is previewed through
// the built-in import source and imported into batch 1, whose invoices are
// then printed with their lines' totals.

#include <string>
#include <vector>

namespace host {

// The file "demo-import.txt" in the data folder, the built-in source naming
// it, batch 1 and the cost codes its subcontract invoices bill; only what is
// missing.
void seedDemoBatchImport();

// Runs ImportAPInv on batch 1 under a script; answers 0 when the script was
// played to its end. A company that imported the file before only shows
// the result.
int runBatchImportDemo(const std::vector<std::string>& commandLine);

}  // namespace host
