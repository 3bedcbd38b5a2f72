// The vendor lists' procedures the module exports by name.

#include "classlib/requests.h"
#include "vlmap/procedures.h"
#include "vlmap/vendorlists/services.h"

namespace {
// Each row ties an exported name to its function, so the string and the function beside it must
// change together. The form alone carries cl::InsertRecord, matching its "Inserting" title; the
// other rows carry 0. The label rows' counts follow from the cells in mailing_labels.cpp: for
// Avery5160, 8500 / 2750 gives 3 across and 10000 / 1000 gives 10 down. A changed stock size there
// means a changed description here.
constexpr suite::ExportedProcedure exported[] = {
    {"BrowseAPVendorListLimits", BrowseAPVendorListLimits, 0,
     "the vendor lists' and labels' saved formats: add, change, delete, copy, file under favourites, print",
     "Vendor Listings"},
    {"UpdateAPVendorListLimits", UpdateAPVendorListLimits, cl::InsertRecord,
     "add a vendor-list format, or change, delete or view the one in the APLIMITS buffer",
     "Inserting a Vendor Listing  (New)"},
    {"PrintAPVendorServer", PrintAPVendorServer, 0,
     "print the vendor-list format DECIMALVARIABLE names by its report format (and, for labels, its stock)",
     "Generating Report"},
    {"PrintAPVName", PrintAPVName, 0,
     "print the vendor numbers and names the vendor-list format DECIMALVARIABLE names selects, three across",
     "Generating Report"},
    {"PrintAPVPhone", PrintAPVPhone, 0,
     "print the vendor numbers, names and telephones the vendor-list format DECIMALVARIABLE names selects",
     "Generating Report"},
    {"PrintAPVAddress", PrintAPVAddress, 0,
     "print the vendor address blocks the vendor-list format DECIMALVARIABLE names selects", "Generating Report"},
    {"PrintAPVDetail", PrintAPVDetail, 0,
     "print each vendor the vendor-list format DECIMALVARIABLE names selects with its insurance, expirations, notes "
     "and remit-to addresses",
     "Generating Report"},
    {"Avery5160", Avery5160, 0, "print address labels, 3 across and 10 down, for the vendors of the format DECIMALVARIABLE names",
     "Generating Report"},
    {"Avery5161", Avery5161, 0, "print address labels, 2 across and 10 down, for the vendors of the format DECIMALVARIABLE names",
     "Generating Report"},
    {"Avery5366", Avery5366, 0, "print file-folder labels of vendor names, 2 across and 15 down, for the format DECIMALVARIABLE names",
     "Generating Report"},
    {"Avery5385", Avery5385, 0, "print rotary cards, 2 across and 4 down, for the vendors of the format DECIMALVARIABLE names",
     "Generating Report"},
    {"PrintVendorListFM", PrintVendorListFM, 0,
     "print the vendors through the user-designed layout FRB::REPORTFILENAME names, or design it",
     "Printing Report"},
};
}  // namespace

// The array above is local to this source file, so other code reaches the procedures through this
// table. The qualified name defines a variable that an included header must already declare in
// namespace vlmap; without that declaration this line does not compile.
const suite::ProcedureTable vlmap::vendorListProcedures = exported;
