// The procedures the subcontract review and status export by name.

#include "classlib/requests.h"
#include "vlmap/procedures.h"
#include "vlmap/subcontracts/services.h"

namespace {
// Each entry pairs an exported name with its function, the request it runs under, a description
// and a window title. Two entries carry a request: UpdateAPSubRev opens to change a record,
// UpdateAPSubLimits to insert one; the rest have 0. The name is a plain string the compiler does
// not compare with the function, so a renamed procedure needs both edited.
constexpr suite::ExportedProcedure exported[] = {
    {"BrowseAPSubRev", BrowseAPSubRev, 0,
     "the subcontract lines of the jobs, optionally only the user's own; review one", "Subcontract Invoice Utility"},
    {"UpdateAPSubRev", UpdateAPSubRev, cl::ChangeRecord,
     "what was billed, scheduled, paid and retained against the subcontract line in the JCCOST buffer",
     "Subcontract Review"},
    {"FixAPDetail", FixAPDetail, 0,
     "remove the distribution lines wrongly made for subcontract invoices, rebuilding an equipment line's coding",
     "Repair Subcontract Invoices"},
    {"BrowseAPSubLimits", BrowseAPSubLimits, 0,
     "the subcontract status formats: add, change, delete, copy, file under favourites, print",
     "Subcontract Status Review"},
    {"UpdateAPSubLimits", UpdateAPSubLimits, cl::InsertRecord,
     "add, change, delete or view the subcontract status format in the APLIMITS buffer (GLOBALREQUEST)",
     "Inserting a Subcontract Report"},
    {"PrintAPSubStatServer", PrintAPSubStatServer, 0,
     "print the subcontract status format in the APLIMITS buffer (its number in REPORTFILTER) in its report",
     "Generating Report"},
    {"PrintAPSubStatDetail", PrintAPSubStatDetail, 0,
     "print the detailed subcontract status report of the subcontract status format REPORTFILTER names",
     "Generating Report"},
    {"PrintAPSubStatSummary", PrintAPSubStatSummary, 0,
     "print the subcontract status summary, or its totals alone, of the subcontract status format REPORTFILTER names",
     "Generating Report"},
};
}  // namespace

// The array is private to its unnamed namespace and is reached through this table. The qualified
// name defines a variable that must already be declared in namespace vlmap.
const suite::ProcedureTable vlmap::subcontractProcedures = exported;
