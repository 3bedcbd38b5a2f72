// The vendor lists' procedures the module exports by name.

#include "vlmap/procedures.h"
#include "vlmap/vendorlists/vendor_list_family.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"BrowseAPVendorListLimits", BrowseAPVendorListLimits, 0,
     "the vendor lists' and labels' saved formats: add, change, delete, copy, file under favourites, print",
     "Vendor Listings"},
};
}  // namespace

const suite::ProcedureTable vlmap::vendorListProcedures = exported;
