// The procedures the invoice batches export by name.

#include "classlib/requests.h"
#include "vlmap/batches/services.h"
#include "vlmap/procedures.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"UpdateAPBatch", UpdateAPBatch, cl::InsertRecord, "add batches, or change, delete or view the one given"},
};
}  // namespace

const suite::ProcedureTable vlmap::batchProcedures = exported;
