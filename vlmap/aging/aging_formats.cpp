/*
 * Ties the aging formats to the shared format browse: one FormatFamily record names the limits
 * file, the form, the print server and the captions, and BrowseAPAgingLimits hands it to
 * RunFormatBrowse. SetAgingDefaults only assigns starting values to the format's fields; it saves
 * nothing itself.
 */
#include "vlmap/aging/aging_formats.h"

#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/aging/print_server.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/formats/format_browse.h"

namespace vlmap {

const FormatFamily& AgingFamily() {
    static const FormatFamily family{.file = APLimitsFormat,
                                     .report = kAgingReport,
                                     .favouriteName = "A/P Posted Invoice Analysis",
                                     .form = UpdateAPAgingLimits,
                                     .print = PrintAPAgingServer,
                                     .title = kAgingReport,
                                     .procedure = "BrowseAPAgingLimits",
                                     .helpTopic = "html/AP_Posted_Invoice_Analysis.htm",
                                     .closeCancels = true,
                                     .deleteAsks = true};
    return family;
}

// Fields not assigned here, such as PayStatusPaid, keep what the buffer held, so a caller that
// needs a blank format has to clear the buffer first.
void SetAgingDefaults() {
    APL.Report = kAgingReport;
    APL.InvoiceType = "B";
    APL.PayStatusOpen = 1;
    APL.PayStatusReady = 1;
    APL.DateLimitType = "I";
    APL.ReportFormat = "St";
    APL.InvoicePrintOrder = "P";
    APL.JobNonJob = "B";
    AgingFields::vendorOrder() = "A";
    AgingFields::dueDatePreset() = "User";
    APL.BarColor = kDefaultBarColour;
    APL.UserID = USERID().str();
    AgingFields::vendorType() = "B";
}

}  // namespace vlmap

void BrowseAPAgingLimits() { vlmap::RunFormatBrowse(vlmap::AgingFamily()); }
