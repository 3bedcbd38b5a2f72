// The vendor lists' procedures the module exports by name.

#include "vlmap/procedures.h"
#include "vlmap/vendorlists/vendor_list_family.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"BrowseAPVendorListLimits", BrowseAPVendorListLimits, 0,
     "the vendor lists' and labels' saved formats: add, change, delete, copy, file under favourites, print",
     "Vendor Listings"},
    {"PrintAPVendorServer", PrintAPVendorServer, 0,
     "print the vendor-list format in the APLIMITS buffer (its number in DECIMALVARIABLE) by its report format"},
};
}  // namespace

const suite::ProcedureTable vlmap::vendorListProcedures = exported;
