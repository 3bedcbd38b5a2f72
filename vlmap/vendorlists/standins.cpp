// The vendor lists' form and dispatcher, not built yet. Each records its
// call with what it was handed and answers through the body a test or the
// host set for its name. A line goes when its procedure is built.

#include <string>

#include "suite/data/globals.h"
#include "suite/standin/registry.h"
#include "vlmap/vendorlists/vendor_list_family.h"
#include "vlmap/vendorlists/vendor_list_format.h"

void UpdateAPVendorListLimits() { suite::standIn("UpdateAPVendorListLimits", "APLIMITS"); }

void PrintAPVendorServer() {
    using vlmap::vendorlists::JobVendorQueue;
    std::string vendors;
    for (std::size_t i = 1; JobVendorQueue.get(i); ++i)
        vendors += (i > 1 ? " " : "") + std::to_string(JobVendorQueue.VendorID);
    suite::standIn("PrintAPVendorServer", "APLIMITS",
                   {{"DECIMALVARIABLE", DECIMALVARIABLE.value().toText(0)}, {"JobVendorQueue", vendors}});
}
