/*
 * Describes the subcontract formats to the shared browse and gives a new format its starting
 * values. SubcontractFamily ties the file, the report name, the form and the print procedure
 * together, so BrowseAPSubLimits just passes it on to RunFormatBrowse.
 */
#include "vlmap/subcontracts/status_formats.h"

#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/formats/format_browse.h"
#include "vlmap/subcontracts/status_server.h"

namespace vlmap {

const FormatFamily& SubcontractFamily() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const FormatFamily family{.file = APLimitsFormat,
                                     .report = kSubcontractReport,
                                     .favouriteName = "A/P Subcontract Report",
                                     .form = UpdateAPSubLimits,
                                     .print = PrintAPSubStatServer,
                                     .title = "Subcontract Status Review",
                                     .procedure = "BrowseAPSubLimits",
                                     .helpTopic = "html/AP_Subcontract_Report.htm",
                                     .refusalIcon = rt::Icon::Information};
    return family;
}

void SetSubcontractDefaults() {
    // Writes into the shared APL buffer; fields not named here keep what they hold.
    APL.Report = kSubcontractReport;
    APL.InvoiceType = "B";
    APL.NonJob = 0;
    APL.PayStatusOpen = 1;
    APL.PayStatusReady = 1;
    APL.DateLimitType = "I";
    APL.ReportFormat = "D";
    APL.InvoicePrintOrder = "I";
    SubcontractFields::inactiveVendors() = 1;
    APL.UserID = USERID().str();
    SubcontractFields::order() = "N";
}

}  // namespace vlmap

void BrowseAPSubLimits() { vlmap::RunFormatBrowse(vlmap::SubcontractFamily()); }
