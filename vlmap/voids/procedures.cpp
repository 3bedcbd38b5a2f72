// The procedures the voids export by name.

#include "classlib/requests.h"
#include "vlmap/procedures.h"
#include "vlmap/voids/services.h"

namespace {
// The third value is a request: only UpdateAPVoid carries one, an insert, while the browses and
// the report have 0. Each entry pairs the exported name with its function, so a renamed procedure
// must be changed in both places.
constexpr suite::ExportedProcedure exported[] = {
    {"BrowseAPVoid", BrowseAPVoid, 0, "the checks to be voided: record, change, delete and post them",
     "Automatic Check Voiding"},
    {"UpdateAPVoid", UpdateAPVoid, cl::InsertRecord, "record a check to be voided, or change, delete or view one",
     "Adding a Voided Check"},
    {"PostAPVoid", PostAPVoid, 0, "list the voided checks that REPORTFILTER admits", "Printing Report"},
    {"BrowseAPInvoiceVoid", BrowseAPInvoiceVoid, 0, "the invoices that may be voided: tag, search and post them",
     "Automatic A/P Invoice Voiding"},
};
}  // namespace

const suite::ProcedureTable vlmap::voidProcedures = exported;
