// The procedures the vendors export by name.

#include "classlib/requests.h"
#include "vlmap/procedures.h"
#include "vlmap/vendors/services.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"BrowseAPVendor", BrowseAPVendor, 0, "the vendors: add, change, delete, search, e-mail",
     "Accounts Payable Vendors"},
    {"SearchAPVendor", SearchAPVendor, 0, "find a vendor by name or address", "Search the Vendor File"},
    {"UpdateAPVendor", UpdateAPVendor, cl::InsertRecord, "add vendors, or change, delete or view the one given",
     "Adding a Vendor  (New)"},
    {"UpdateRemitTo", UpdateRemitTo, cl::InsertRecord,
     "add a vendor's remit-to address, or change or view the one given",
     "Adding a Remit To Address"},
    {"UpdatePRDDepVendor", UpdatePRDDepVendor, cl::InsertRecord,
     "a vendor's EFT account: bank, routing and account number",
     "EFT Settings"},
    {"HoldPayment", HoldPayment, 0, "the reason for holding an invoice's payment", "Placing a Payment Hold"},
    {"DeactivateVendors", DeactivateVendors, 0, "make vendors without recent invoices inactive", "Deactivate Vendors"},
    {"BrowseAPVendorAlias", BrowseAPVendorAlias, cl::SelectRecord, "choose a vendor (as a co-payee)",
     "Select a Vendor"},
};
}  // namespace

const suite::ProcedureTable vlmap::vendorProcedures = exported;
