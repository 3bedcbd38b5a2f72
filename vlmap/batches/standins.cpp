// The procedures the batch browse opens that are not built yet. Each records
// its call with the invoice or batch it was handed and answers through the
// body a test or the host set for its name (cancelled without one); its
// line goes when the procedure is built.

#include <string>

#include "runtime/text.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/standin/registry.h"
#include "vlmap/batches/invoice_forms.h"

namespace {

void batchStandIn(const char* procedure) {
    suite::standIn(procedure, "APBATCH", {{"APB:BatchID", std::to_string(APB.BatchID)}});
}

}  // namespace

void BrowseAPProofLimits() { batchStandIn("BrowseAPProofLimits"); }
