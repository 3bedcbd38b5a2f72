/*
 * Describes the GST/PST report's saved formats to the shared format browse. BrowseGSTPSTLimits
 * passes the family to RunFormatBrowse, and the family carries the form and print procedures as
 * function pointers, so the shared code can open either without knowing this report.
 */
#include "vlmap/reports/gst_formats.h"

#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/frame/formats/format_browse.h"
#include "vlmap/reports/gst_report.h"

namespace vlmap::reports {

const FormatFamily& GstPstFamily() {
    static const FormatFamily family{.file = APLimitsFormat,
                                     .report = kGstPstReport,
                                     .form = UpdateGSTPSTLimits,
                                     .print = PrintGSTPST,
                                     .title = "GST / PST Reporting",
                                     .procedure = "BrowseGSTPSTLimits",
                                     .helpTopic = "html/AP_Print_GST_PST.htm",
                                     .duplicate = false,
                                     .favourites = false,
                                     .numberZero = false,
                                     .list = {.title = 94, .user = 44, .date = 56, .shaded = false,
                                              .resizable = false}};
    return family;
}

// Sets three fields of the APL buffer and leaves the others as they are; nothing is written to
// file here. Report gets the same key the family carries.
void SetGstPstDefaults() {
    APL.Report = kGstPstReport;
    APL.UserID = USERID().str();
    APL.BarColor = kDefaultBarColour;
}

}  // namespace vlmap::reports

void BrowseGSTPSTLimits() { vlmap::RunFormatBrowse(vlmap::reports::GstPstFamily()); }
