// The procedures the invoice batches export by name.

#include "classlib/requests.h"
#include "vlmap/batches/services.h"
#include "vlmap/procedures.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"BrowseAPBatch", BrowseAPBatch, 0, "the invoice batches: enter, tag, move, import, export and post",
     "Accounts Payable Invoices"},
    {"UpdateAPBatch", UpdateAPBatch, cl::InsertRecord, "add batches, or change, delete or view the one given",
     "Adding a Batch"},
};
}  // namespace

const suite::ProcedureTable vlmap::batchProcedures = exported;
