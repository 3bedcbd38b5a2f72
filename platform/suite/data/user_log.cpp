#include "suite/data/user_log.h"

#include "runtime/date.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"

namespace suite::data {

cl::Level LogUserActivity(std::string_view area, std::string_view text) {
    if (GLO.LOGUSERACTIVITY != 2) return cl::Level::Benign;
    cl::FileManager& log = Access.USERLOG;
    if (log.Open() != cl::Level::Benign) return cl::Level::Notify;
    cl::Level added = log.PrimeRecord();
    if (added == cl::Level::Benign) {
        ULOG.UserID = USERID();
        ULOG.Date = rt::TODAY();
        ULOG.Time = rt::CLOCK();
        ULOG.Area = area;
        ULOG.Text = text;
        added = log.Insert();
    }
    log.Close();
    return added;
}

}  // namespace suite::data
