// The proof and tax reports' procedures the module exports by name.

#include "vlmap/batches/invoice_forms.h"
#include "vlmap/procedures.h"
#include "vlmap/reports/proof_report.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"BrowseAPProofLimits", BrowseAPProofLimits, 0,
     "the invoice proof list's saved formats over the tagged batches: add, change, delete, print",
     "Invoice Proof Listing"},
    {"PrintAPProof", PrintAPProof, 0, "print the proof list of the tagged batches on the format numbered in REPORTFILTER",
     "Printing Report"},
};
}  // namespace

const suite::ProcedureTable vlmap::reportProcedures = exported;
