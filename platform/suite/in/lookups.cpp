#include "suite/in/lookups.h"

#include <string>

#include "runtime/text.h"
#include "suite/data/globals.h"
#include "suite/data/inventory_files.h"
#include "suite/standin/lookup.h"

namespace suite {

uint32_t vendorInFilter(const std::string& filter) {
    constexpr std::string_view prefix = "Vendor ";
    if (!filter.starts_with(prefix)) return 0;
    std::string number = rt::CLIP(rt::LEFT(filter.substr(prefix.size()), filter.size()));
    if (number.empty() || number.size() > 10 || number.find_first_not_of("0123456789") != std::string::npos) return 0;
    unsigned long long value = std::stoull(number);
    return value > 0xFFFFFFFFull ? 0 : uint32_t(value);
}

}  // namespace suite

void BROWSEINMASTER() {
    suite::chooseRow(suite::logRequest("BROWSEINMASTER", {{"INM:ItemID", INM.ItemID.str()}}), INM, "KEYITEMID");
}

void BROWSEINVENDOR() {
    std::string filter = REPORTFILTER.str();
    uint32_t vendor = suite::vendorInFilter(filter);
    const suite::Call& call = suite::logRequest(
        "BROWSEINVENDOR", {{"REPORTFILTER", filter}, {"vendor", std::to_string(vendor)}, {"INV:ItemID", INV.ItemID.str()}});
    suite::chooseRow(call, INV, "KEYITEMVENDOR", [vendor] { INV.VendorID = vendor; });
}

void BROWSEINLOC() {
    suite::chooseRow(suite::logRequest("BROWSEINLOC", {{"INL:LocationID", INL.LocationID.str()}}), INL,
                     "KEYLOCATIONID");
}

void BROWSEINBIN() {
    std::string location = JOBFIELD.str();
    const suite::Call& call =
        suite::logRequest("BROWSEINBIN", {{"JOBFIELD", location}, {"INBN:BinID", INBN.BinID.str()}});
    suite::chooseRow(call, INBN, "KEYLOCBIN", [&location] { INBN.LocationID = location; });
}
