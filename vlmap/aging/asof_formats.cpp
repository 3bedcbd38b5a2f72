#include "vlmap/aging/asof_formats.h"

#include "classlib/browse_class.h"
#include "suite/data/report_files.h"
#include "vlmap/frame/formats/format_browse.h"

namespace vlmap {

const FormatFamily& AsOfFamily() {
    static const FormatFamily family{.file = APLimitsFormat,
                                     .report = kAsOfReport,
                                     .favouriteName = "A/P Open As Of Invoice Analysis",
                                     .form = UpdateAPAsOfLimits,
                                     .print = PrintAPOpenAsOf,
                                     .title = "Accounts Payable Open AS OF Listing",
                                     .procedure = "BrowseAPAsOfLimits",
                                     .helpTopic = "html/AP_As_Of_Invoice_Analysis.htm",
                                     .rowFields = [](cl::BrowseClass& b) { b.AddField(APL.RetentionInAging, 0); }};
    return family;
}

}  // namespace vlmap

void BrowseAPAsOfLimits() { vlmap::RunFormatBrowse(vlmap::AsOfFamily()); }
