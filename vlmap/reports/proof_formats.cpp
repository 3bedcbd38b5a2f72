/*
 * Ties the proof list's saved formats to the shared format browse: one FormatFamily names their
 * file, form and report, and RunFormatBrowse works from it.
 */
#include "vlmap/reports/proof_formats.h"

#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/frame/formats/format_browse.h"
#include "vlmap/reports/proof_report.h"

namespace vlmap::reports {

const FormatFamily& ProofFamily() {
    // Built on the first call and kept, so the returned reference stays good until the program
    // ends.
    static const FormatFamily family{.file = APLimitsFormat,
                                     .report = kProofReport,
                                     .form = UpdateAPProofLimits,
                                     .print = PrintAPProof,
                                     .title = "Invoice Proof Listing",
                                     .procedure = "BrowseAPProofLimits",
                                     .helpTopic = "html/AP_Invoice_Proof_Listing.htm",
                                     .duplicate = false,
                                     .favourites = false,
                                     .list = {.title = 94, .user = 44, .date = 56, .resizable = false}};
    return family;
}

void SetProofDefaults() {
    // Writes straight into the APL buffer without clearing it; a caller that wants a blank format
    // must clear it first.
    APL.Report = kProofReport;
    APL.NonJob = 1;
    APL.InvoiceType = "B";
    APL.PrintOrder = "E";
    APL.UserID = USERID().str();
}

}  // namespace vlmap::reports

void BrowseAPProofLimits() { vlmap::RunFormatBrowse(vlmap::reports::ProofFamily()); }
