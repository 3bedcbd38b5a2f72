// The procedures the vendors export by name.

#include "classlib/requests.h"
#include "vlmap/procedures.h"
#include "vlmap/vendors/services.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"BrowseAPVendor", BrowseAPVendor, 0, "the vendors: add, change, delete, search, e-mail"},
    {"SearchAPVendor", SearchAPVendor, 0, "find a vendor by name or address"},
    {"UpdateAPVendor", UpdateAPVendor, cl::InsertRecord, "add vendors, or change, delete or view the one given"},
    {"UpdateRemitTo", UpdateRemitTo, cl::InsertRecord, "add a vendor's remit-to address, or change or view the one given"},
    {"UpdatePRDDepVendor", UpdatePRDDepVendor, cl::InsertRecord, "a vendor's EFT account: bank, routing and account number"},
    {"HoldPayment", HoldPayment, 0, "the reason for holding an invoice's payment"},
    {"DeactivateVendors", DeactivateVendors, 0, "make vendors without recent invoices inactive"},
    {"BrowseAPVendorAlias", BrowseAPVendorAlias, cl::SelectRecord, "choose a vendor (as a co-payee)"},
};
}  // namespace

const suite::ProcedureTable vlmap::vendorProcedures = exported;
