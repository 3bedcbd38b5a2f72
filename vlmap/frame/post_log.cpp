#include "vlmap/frame/post_log.h"

#include <algorithm>

#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "vlmap/frame/company_record.h"
#include "vlmap/frame/procedure_files.h"

namespace vlmap {

void AddPostLogRow(const std::string& kind, const std::string& text) {
    ProcedureFiles files;
    files.Add(Access.POSTLOG);
    files.Add(Access.NETUSER);
    files.Add(Access.SYSTEMS);
    files.Add(Access.CONTROL);
    if (!files.Open()) return;
    // A number that cannot be drawn now is drawn again by the insert: the
    // row is still tried, so the event is not left out of the log.
    if (Access.POSTLOG.TryPrimeAutoInc() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Autoincrementing PostLog");
    PLOG.Kind = kind;
    PLOG.Text = text;
    PLOG.UserID = USERID().str();
    PLOG.Date = rt::TODAY();
    PLOG.Time = rt::CLOCK();
    PLOG.Users = uint8_t(std::min<long long>(NET.RECORDS(), 255));
    PLOG.Reserved = "";
    PLOG.Number = 0;
    ReadCompanyRecord();
    CTRL.SET();
    if (CTRL.NEXT() != 0) CTRL.CLEAR();
    PLOG.Amount = SYS.PostLogAmount.value();
    PLOG.ControlText = rt::SUB(CTRL.PostLogText.str(), 1, 20);
    PLOG.CompanyDate = SYS.PostLogDate;
    if (Access.POSTLOG.TryInsert() != 0) rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Inserting PostLog");
}

}  // namespace vlmap
