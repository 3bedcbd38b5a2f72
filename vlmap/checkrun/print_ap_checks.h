#pragma once
// The print driver's parts that the check run's own code and its tests reach
// beside PrintAPChecks (print_procedures.h).

#include <string>

namespace vlmap::checkprint {

// The builder of the check-print file the driver calls before each form:
// CreateAPCPrint. A test or a benchmark may put a builder of its own in
// place.
extern void (*buildCheckPrintFile)();

// Cuts the check run's pass file `passFile` into one file per APCPRINT row,
// of the pages the form printed the row on (FormRowPages), named after the
// row's check number ("Voucher #" in the voucher pass), each added to
// CheckPdfQueue and kept for the run (DeleteCheckPdfs). Only when the form
// printed the rows the file holds and the file has their pages; otherwise
// it writes nothing. A row without a page of its own gets no file.
void splitPassPdf(const std::string& passFile, bool vouchers);

}  // namespace vlmap::checkprint
