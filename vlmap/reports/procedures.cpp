// The proof and tax reports' procedures the module exports by name.

#include "vlmap/procedures.h"
#include "vlmap/reports/services.h"

namespace {
// Each row ties an exported name to the function that runs it. The Print rows take no format
// number here: they find it in REPORTFILTER, so that must be set before they are called. A renamed
// entry is no longer found under its old name.
constexpr suite::ExportedProcedure exported[] = {
    {"BrowseAPProofLimits", BrowseAPProofLimits, 0,
     "the invoice proof list's saved formats over the tagged batches: add, change, delete, print",
     "Invoice Proof Listing"},
    {"PrintAPProof", PrintAPProof, 0, "print the proof list of the tagged batches on the format numbered in REPORTFILTER",
     "Generating Report"},
    {"BrowseAPTaxReportLimits", BrowseAPTaxReportLimits, 0,
     "the sales tax report's saved formats: add, change, delete, copy, file under favourites, print",
     "Sales Tax Report by State"},
    {"PrintAPTaxReport", PrintAPTaxReport, 0,
     "print the sales tax report by state of the format numbered in REPORTFILTER", "Generating Report"},
    {"BrowseGSTPSTLimits", BrowseGSTPSTLimits, 0, "the GST/PST liability report's saved formats: add, change, delete, print",
     "GST / PST Reporting"},
    {"PrintGSTPST", PrintGSTPST, 0,
     "print the GST/PST liability report of the format numbered in REPORTFILTER", "Generating Report"},
};
}  // namespace

// The array has static storage, so it lasts as long as the program, whatever the table keeps of
// it.
const suite::ProcedureTable vlmap::reportProcedures = exported;
