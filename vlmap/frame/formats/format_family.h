#pragma once
// A family of saved report formats: the records of one limits file whose
// Report holds the family's value, the form that edits one, the report that
// prints one, and what the family's browse shows. A new family declares one
// of these and runs the kit's browse (format_browse.h) and form pieces
// (format_form.h) on it.
//
//     const vlmap::FormatFamily& AsOfFamily() {
//         static const vlmap::FormatFamily family{
//             .file = vlmap::APLimitsFormat, .report = "Open As Of",
//             .favouriteName = "A/P Open As Of Invoice Analysis",
//             .form = UpdateAPAsOfLimits, .print = PrintAPOpenAsOf,
//             .title = "Accounts Payable Open AS OF Listing", .procedure = "BrowseAPAsOfLimits",
//             .helpTopic = "html/AP_As_Of_Invoice_Analysis.htm",
//             .rowFields = [] (cl::BrowseClass& b) { b.AddField(APL.RetentionInAging, 0); }};
//         return family;
//     }
//     void BrowseAPAsOfLimits() { vlmap::RunFormatBrowse(AsOfFamily()); }

#include <cstdint>
#include <functional>
#include <string>

#include "runtime/window/user_port.h"
#include "vlmap/frame/formats/format_file.h"
#include "vlmap/frame/formats/format_lock.h"

namespace cl {
class BrowseClass;
}

namespace vlmap {

// The browse's list: the widths of its three columns (title, owner, date),
// whether its rows are shaded by their place, whether the user may widen the
// columns and where the date's heading stands.
struct FormatList {
    int title = 126, user = 44, date = 57;
    bool shaded = true;
    bool resizable = true;
    bool dateHeadingCentred = false;
};

// Where the browse and the form hand the number of the format to print.
enum class NumberHandedIn { ReportFilter, DecimalVariable };

struct FormatFamily {
    FormatFile (*file)() = nullptr;  // the limits file, on the calling thread
    std::string report{};            // the Report value of the family's formats
    std::string favouriteName{};     // the report's name in the favourites (MEMLIMIT)
    void (*form)() = nullptr;        // insert, change, delete or view (GLOBALREQUEST)
    void (*print)() = nullptr;       // prints the format the number handed in names (the buffer holds it)
    NumberHandedIn numberIn = NumberHandedIn::ReportFilter;
    LockRule lock = LockRule::OwnerMustExist;

    // The browse.
    std::string title{};      // its window's title
    std::string procedure{};  // the name the error manager is given
    std::string helpTopic{};
    std::string listTip{}, insertTip{}, changeTip{}, deleteTip{};
    bool duplicate = true;  // the "Duplicate Highlighted Report" button
    // "Add to Favorite Reports", and the single-format mode of GLOBALREPORTLIMIT.
    bool favourites = true;
    // A format of number 0 is numbered before it prints; false: it prints as 0.
    bool numberZero = true;
    FormatList list{};
    // Fields each row carries unseen besides the number and the lock.
    std::function<void(cl::BrowseClass&)> rowFields{};
    // Close ends the browse cancelled; false: as the module's other browses.
    bool closeCancels = false;
    // Delete asks and deletes without showing the form; false: the form
    // shows the format and its OK asks.
    bool deleteAsks = false;
    // The icon of the browse's refusals: a locked format not deleted, a
    // favourite already added, Print on an empty list.
    rt::Icon refusalIcon = rt::Icon::Exclamation;
};

// Prints the family's format numbered `number`: the flags of its conditions
// set from its list rows, REPORTFILTER (or DECIMALVARIABLE) naming it, the family's print run,
// and preview on again afterwards (a direct print lasts one run).
void PrintFormat(const FormatFamily& family, std::uint32_t number);

}  // namespace vlmap
