// The procedures of the invoice export, import and batch lookup, by name.

#include "classlib/requests.h"
#include "vlmap/batches/import/batch_io.h"
#include "vlmap/procedures.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"LookupAPBatch", LookupAPBatch, cl::SelectRecord, "choose an invoice batch", "Select an Invoice Batch"},
    {"ExportAPInv", ExportAPInv, 0, "write the batch in the APBATCH buffer to a text file",
     "Accounts Payable Invoice Export"},
    {"ImportAPInv", ImportAPInv, 0, "import invoices from a text file into the batch in the APBATCH buffer",
     "Import AP Invoices"},
    {"UpdateAPInvImport", UpdateAPInvImport, cl::InsertRecord, "add an invoice import source, or change the one given",
     "Adding an AP Invoice Import Source  (New)"},
};
}  // namespace

const suite::ProcedureTable vlmap::batchIoProcedures = exported;
