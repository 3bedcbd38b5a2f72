#include <string>

#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "vlmap/frame/formats/format_family.h"
#include "vlmap/frame/formats/report_globals.h"
#include "vlmap/frame/print_menu.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/frame/row_reads.h"

namespace vlmap {

namespace {

// VENDORUDLIMITS and JOBUDLIMITS from the format's list rows.
void markConditions(const std::string& label, std::uint32_t number) {
    VENDORUDLIMITS = 0;
    JOBUDLIMITS = 0;
    ProcedureFiles files{Access.LIMLIST};
    if (!files.Open()) return;
    const rt::KeyRef key = LL.key("KEYLIMIT");
    LL.CLEAR();
    LL.LimitFile = label;
    LL.LimitID = number;
    RequireRead(LL.SET(key, key));
    while (RowRead(LL.NEXT()) && LL.LimitFile == label && LL.LimitID == number) {
        if (LL.LimitType == "APVendorUD") VENDORUDLIMITS = 1;
        if (LL.LimitType == "JCHeaderUD") JOBUDLIMITS = 1;
    }
}

}  // namespace

void PrintFormat(const FormatFamily& family, std::uint32_t number) {
    const DirectPrintOnce press;
    // What the family reads before its report runs fails the run as the
    // report's own reads do.
    ReadsThrough([&] {
        markConditions(family.file().label, number);
        if (family.numberIn == NumberHandedIn::DecimalVariable)
            DECIMALVARIABLE = number;
        else
            REPORTFILTER = std::to_string(number);
        family.print();
    });
}

}  // namespace vlmap
