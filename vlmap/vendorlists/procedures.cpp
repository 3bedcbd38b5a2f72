// The vendor lists' procedures the module exports by name.

#include "classlib/requests.h"
#include "vlmap/procedures.h"
#include "vlmap/vendorlists/vendor_list_family.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"BrowseAPVendorListLimits", BrowseAPVendorListLimits, 0,
     "the vendor lists' and labels' saved formats: add, change, delete, copy, file under favourites, print",
     "Vendor Listings"},
    {"UpdateAPVendorListLimits", UpdateAPVendorListLimits, cl::InsertRecord,
     "add a vendor-list format, or change, delete or view the one in the APLIMITS buffer",
     "Inserting a Vendor Listing  (New)"},
    {"PrintAPVendorServer", PrintAPVendorServer, 0,
     "print the vendor-list format in the APLIMITS buffer (its number in DECIMALVARIABLE) by its report format"},
};
}  // namespace

const suite::ProcedureTable vlmap::vendorListProcedures = exported;
