// The vendor lists' reports, not built yet. Each records its call
// with what it was handed and answers through the body a test or the host
// set for its name. A line goes when its procedure is built.

#include <string>

#include "suite/data/globals.h"
#include "suite/standin/registry.h"
#include "vlmap/vendorlists/vendor_list_format.h"
#include "vlmap/vendorlists/vendor_list_reports.h"

namespace {

void vendorListReport(const char* name) {
    using vlmap::vendorlists::JobVendorQueue;
    std::string vendors;
    for (std::size_t i = 1; JobVendorQueue.get(i); ++i)
        vendors += (i > 1 ? " " : "") + std::to_string(JobVendorQueue.VendorID);
    suite::standIn(name, "APLIMITS",
                   {{"DECIMALVARIABLE", DECIMALVARIABLE.value().toText(0)}, {"JobVendorQueue", vendors}});
}

}  // namespace

void PrintAPVDetail() { vendorListReport("PrintAPVDetail"); }
