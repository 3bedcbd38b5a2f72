/*
 * Describes the vendor lists' saved formats in one family record and opens the format browse over
 * it. The browse is handed the form and the printing as functions in that record, so neither is
 * called directly here.
 */
#include "vlmap/vendorlists/vendor_list_family.h"

#include "suite/data/access.h"
#include "suite/data/report_files.h"
#include "vlmap/frame/formats/format_browse.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/vendorlists/vendor_list_format.h"

namespace vlmap::vendorlists {

namespace {

// The format in the buffer, its number in DECIMALVARIABLE: the vendors of
// its job listed, then the dispatcher.
void printVendorList() {
    // When the files do not open, nothing is queued or printed. The queue must be filled before
    // the dispatcher runs, as the reports it starts rely on the job's vendors.
    ProcedureFiles files{Access.JCCOST, Access.APINV};
    if (!files.Open()) return;
    FillJobVendorQueue();
    PrintAPVendorServer();
}

}  // namespace

const FormatFamily& VendorListFamily() {
    static const FormatFamily family{.file = APLimitsFormat,
                                     .report = kVendorListReport,
                                     .favouriteName = "A/P Vendor Listing",
                                     .form = UpdateAPVendorListLimits,
                                     .print = printVendorList,
                                     .numberIn = NumberHandedIn::DecimalVariable,
                                     .title = "Vendor Listings",
                                     .procedure = "BrowseAPVendorListLimits",
                                     .helpTopic = "html/AP_Vendor_Lists.htm",
                                     .list = {.title = 113, .user = 44, .date = 61}};
    return family;
}

}  // namespace vlmap::vendorlists

void BrowseAPVendorListLimits() { vlmap::RunFormatBrowse(vlmap::vendorlists::VendorListFamily()); }
