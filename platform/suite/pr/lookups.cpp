#include "suite/pr/lookups.h"

#include "suite/data/payroll_files.h"
#include "suite/standin/lookup.h"

void BROWSEPREMP() {
    suite::chooseRow(suite::logRequest("BROWSEPREMP", {{"PRE:EmployeeID", std::to_string(PRE.EmployeeID)}}), PRE,
                     "KEYEMPLOYEEID");
}
