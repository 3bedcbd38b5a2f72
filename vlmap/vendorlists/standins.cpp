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
void Avery5160() { vendorListReport("Avery5160"); }
void Avery5161() { vendorListReport("Avery5161"); }
void Avery5366() { vendorListReport("Avery5366"); }
void Avery5385() { vendorListReport("Avery5385"); }
