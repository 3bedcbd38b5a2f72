#pragma once
// The print driver's parts that the check run's own code and its tests reach
// beside PrintAPChecks (print_procedures.h).

#include <string>

namespace vlmap::checkprint {

// The builder of the check-print file the driver calls before each form:
// CreateAPCPrint. A test or a benchmark may put a builder of its own in
// place.
extern void (*buildCheckPrintFile)();

// Cuts the pass file `passFile` into one file per APCPRINT row, page n for
// row n, named after the row's check number ("Voucher #" in the voucher
// pass), each added to CheckPdfQueue. Only when the file holds at least as
// many pages as the check-print file has rows; otherwise it writes nothing.
// `forRun`: the files belong to the check run (DeleteCheckPdfs).
void splitPassPdf(const std::string& passFile, bool vouchers, bool forRun);

}  // namespace vlmap::checkprint
