#include "vlmap/checkrun/ck_register_formats.h"

#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "vlmap/checkrun/ck_register_browse.h"
#include "vlmap/checkrun/ck_register_form.h"
#include "vlmap/checkrun/ck_register_lines.h"
#include "vlmap/checkrun/ck_register_report.h"
#include "vlmap/frame/company_record.h"

namespace vlmap::checkrun {

const FormatFamily& RegisterFamily() {
    static const FormatFamily family{.file = GLLimitsFormat,
                                     .report = kCheckRegisterReport,
                                     .favouriteName = "A/P Check Register",
                                     .form = UpdateAPCheckRegisterLimits,
                                     .print = PrintAPCkRegister,
                                     .lock = LockRule::OwnerIdOnly,
                                     .title = "Accounts Payable Check Register Listing",
                                     .procedure = "BrowseAPCheckRegisterLimits",
                                     .helpTopic = "html/AP_Check_Register_Listing.htm",
                                     .listTip = "Check Register Listings",
                                     .insertTip = "Add a Check Register",
                                     .changeTip = "Change Highlighted Check Register",
                                     .deleteTip = "Delete Highlighted Check Register",
                                     .duplicate = false};
    return family;
}

bool SetFormatDefaults() {
    GLL.Report = kCheckRegisterReport;
    GLL.UserID = USERID().str();
    GLL.BarColor = kDefaultBarColour;
    const bool read = ReadCompanyRecord({}, OnNoCompany::Keep);
    GLL.AccountFrom = SYS.CheckingAccount;
    return read;
}

}  // namespace vlmap::checkrun
