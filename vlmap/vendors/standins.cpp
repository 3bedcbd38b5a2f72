// The vendor procedures not built yet. Each records its call with the
// vendor in the APVENDOR buffer and answers through the body a test or the
// host set for its name (cancelled without one); its line goes when the
// procedure is built.

#include <string>

#include "suite/data/vendor_files.h"
#include "suite/standin/registry.h"
#include "vlmap/vendors/services.h"

namespace {

void vendorStandIn(const char* procedure) {
    suite::standIn(procedure, "APVENDOR",
                   {{"APV:VendorID", std::to_string(APV.VendorID)}, {"APV:VendorName", APV.VendorName.str()}});
}

}  // namespace

void DeactivateVendors() { vendorStandIn("DeactivateVendors"); }
