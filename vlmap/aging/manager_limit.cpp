/*
 * Resolves the signed-on user to an employee number through the user and employee records, and
 * tests jobs against the global ManagerLimitEmployee, which neither function sets.
 */
#include "vlmap/aging/manager_limit.h"

#include <string>

#include "runtime/text.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/system_files.h"
#include "suite/jc/manager_message.h"
#include "vlmap/frame/formats/report_globals.h"

namespace vlmap {

std::int32_t ManagerLimitOfUser() {
    USR.CLEAR();
    USR.USERID = USERID().str();
    if (USR.GET(USR.key("KEYUSERID")) != 0 || USR.EmployeeID == 0) return 0;
    const std::string access = USR.JobAccess.str();
    // The size test comes first because access[11] exists only in a code of 12 or more characters.
    if (access.size() < 12 || access[11] != '0') return 0;
    // Without this bound the cast below would wrap, and 65537 would look up employee 1.
    if (USR.EmployeeID > 0xFFFF) return 0;  // no employee has such a number
    PRE.CLEAR();
    PRE.EmployeeID = static_cast<std::uint16_t>(USR.EmployeeID);
    if (PRE.GET(PRE.key("KEYEMPLOYEEID")) != 0) return 0;
    if (!PRE.ProjectManager && !PRE.Superintendent) return 0;
    if (access.size() >= 13 && access[12] == '1') DISPLAYFORCEMANAGERMESSAGE();
    return PRE.EmployeeID;
}

bool ManagerAdmitsJob(const std::string& job) {
    if (ManagerLimitEmployee == 0 || rt::CLIP(job).empty()) return true;
    JCM.CLEAR();
    JCM.JobID = job;
    JCM.EmployeeID = static_cast<std::uint32_t>(ManagerLimitEmployee);
    // Any nonzero result refuses the job.
    return JCM.GET(JCM.key("KEYJOBEMPLOYEE")) == 0;
}

}  // namespace vlmap
