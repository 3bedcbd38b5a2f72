/*
 * Binds the open-as-of listing's form, report and texts into one FormatFamily record, which the
 * browse runs on and the form is constructed with, and supplies the starting values of a format.
 */
#include "vlmap/aging/asof_formats.h"

#include "classlib/browse_class.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/formats/format_browse.h"

namespace vlmap {

const FormatFamily& AsOfFamily() {
    // Built on the first call and then shared by reference, so every caller sees the same record.
    static const FormatFamily family{.file = APLimitsFormat,
                                     .report = kAsOfReport,
                                     .favouriteName = "A/P Open As Of Invoice Analysis",
                                     .form = UpdateAPAsOfLimits,
                                     .print = PrintAPOpenAsOf,
                                     .title = "Accounts Payable Open AS OF Listing",
                                     .procedure = "BrowseAPAsOfLimits",
                                     .helpTopic = "html/AP_As_Of_Invoice_Analysis.htm",
                                     .rowFields = [](cl::BrowseClass& b) { b.AddField(APL.RetentionInAging, 0); },
                                     .deleteAsks = true};
    return family;
}

// Writes to the APLIMITS buffer and saves nothing. Fields not named here, the vendor, job and
// account selections among them, keep what the buffer already holds.
void SetAsOfDefaults() {
    APL.Report = kAsOfReport;
    APL.InvoiceType = "B";
    APL.ReportFormat = "St";
    APL.InvoicePrintOrder = "P";
    APL.JobNonJob = "B";
    AsOfFields::vendorOrder() = "A";
    APL.LabelFormat = "User";
    APL.PayStatusAsOf = 1;
    APL.BarColor = kDefaultBarColour;
    APL.UserID = USERID().str();
}

}  // namespace vlmap

void BrowseAPAsOfLimits() { vlmap::RunFormatBrowse(vlmap::AsOfFamily()); }
