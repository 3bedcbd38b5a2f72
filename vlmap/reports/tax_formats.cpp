/*
 * Ties the saved tax formats to their form, report and browse, and fills in the starting values of
 * a format. The browse is run from the family alone, so its titles, column widths and entry points
 * are set here.
 */
#include "vlmap/reports/tax_formats.h"

#include <string>

#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/formats/format_browse.h"
#include "vlmap/reports/tax_report.h"

namespace vlmap::reports {

// Built on the first call and shared by reference from then on, so the form and the browse work
// from the same family.
const FormatFamily& TaxFamily() {
    static const FormatFamily family{.file = APLimitsFormat,
                                     .report = kTaxReport,
                                     .favouriteName = "A/P Sales Tax Report",
                                     .form = UpdateAPTaxReportLimits,
                                     .print = PrintAPTaxReport,
                                     .title = "Sales Tax Report by State",
                                     .procedure = "BrowseAPTaxReportLimits",
                                     .helpTopic = "html/AP_Sales_Tax_Report.htm",
                                     .list = {.title = 115, .user = 44, .date = 61, .dateHeadingCentred = true}};
    return family;
}

// Fields not set here keep what the buffer holds, such as the dates and the vendor and job limits.
void SetTaxDefaults() {
    APL.Report = kTaxReport;
    TaxReportFields::state() = kAllStates;
    APL.PrintOrder = "d";
    APL.BarColor = kDefaultBarColour;
    APL.UserID = USERID().str();
}

}  // namespace vlmap::reports

void BrowseAPTaxReportLimits() { vlmap::RunFormatBrowse(vlmap::reports::TaxFamily()); }
