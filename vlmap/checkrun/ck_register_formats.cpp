#include "vlmap/checkrun/ck_register_formats.h"

#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "vlmap/checkrun/ck_register_lines.h"
#include "vlmap/checkrun/ck_register_report.h"

namespace vlmap::checkrun {

uint32_t DrawFormatNumber() {
    const GLLIMITSRecord held = GLL.record();
    uint32_t number = 0;
    if (GLL.primeAutoNumber() == 0) {
        number = GLL.LimitID;
        ClearLeftoverLists(number);
    } else
        rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Autoincrementing GLLimits");
    GLL.record() = held;
    return number;
}

bool StoreFormatNumber(const std::string& position, uint32_t number) {
    if (GLL.RESET(position) != 0 || GLL.NEXT() != 0) {
        rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Reading GLLimits");
        return false;
    }
    GLL.LimitID = number;
    if (GLL.PUT() == 0) return true;
    rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Saving GLLimits");
    return false;
}

void PrintRegisterFormat(uint32_t number) {
    REPORTFILTER = std::to_string(number);
    PrintAPCkRegister();
    if (GLO.PRINTPREVIEW == 0) GLO.PRINTPREVIEW = 1;
}

void ClearLeftoverLists(uint32_t number) {
    const rt::KeyRef key = LL.key("KEYLIMIT");
    for (;;) {
        LL.CLEAR();
        LL.LimitFile = kLimitsFile;
        LL.LimitID = number;
        if (LL.SET(key, key) != 0 || LL.NEXT() != 0 || LL.LimitFile != kLimitsFile || LL.LimitID != number) return;
        if (LL.DELETE() != 0) {
            rt::MESSAGE(rt::CLIP(rt::ERROR()) + " Deleting LimList");
            return;
        }
    }
}

bool LockedByAnother() { return GLL.Locked == 1 && !GLL.UserID.empty() && GLL.UserID != USERID().str(); }

bool SetFormatDefaults() {
    GLL.Report = kCheckRegisterReport;
    GLL.UserID = USERID().str();
    GLL.BarColor = kDefaultBarColour;
    const bool read = SYS.SET() == 0 && SYS.NEXT() == 0;
    GLL.AccountFrom = SYS.CheckingAccount;
    return read;
}

}  // namespace vlmap::checkrun
