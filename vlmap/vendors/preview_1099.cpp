// The 1099 previews' stand-ins: each records its call with the vendor and
// the year in the buffers and answers through the body a test or the host
// set for its name (cancelled without one).

#include "vlmap/vendors/preview_1099.h"

#include <string>

#include "suite/data/vendor_files.h"
#include "suite/standin/registry.h"

namespace {

void preview1099StandIn(const char* procedure) {
    suite::standIn(procedure, "APHIST",
                   {{"APV:VendorID", std::to_string(APV.VendorID)}, {"APH:Year", std::to_string(APH.Year)}});
}

}  // namespace

void Preview1099Misc() { preview1099StandIn("Preview1099Misc"); }
void Preview1099Int() { preview1099StandIn("Preview1099Int"); }
