// The check run's procedures the module exports by name.

#include "vlmap/checkrun/check_options.h"
#include "vlmap/checkrun/ck_register_browse.h"
#include "vlmap/checkrun/ck_register_report.h"
#include "vlmap/procedures.h"

namespace {
// A row pairs the name a procedure is exported under with its function and its descriptive texts.
// PrintAPCkRegister takes its format from REPORTFILTER, so that global is set before the call.
constexpr suite::ExportedProcedure exported[] = {
    {"CheckOptions", CheckOptions, 0, "prepare a check run on the pending payments: account, numbers, checks",
     "Check Printing"},
    {"BrowseAPCheckRegisterLimits", BrowseAPCheckRegisterLimits, 0,
     "the check register's saved formats: add, change, delete, file under favourites, print",
     "Accounts Payable Check Register Listing"},
    {"PrintAPCkRegister", PrintAPCkRegister, 0, "print the check register of the format numbered in REPORTFILTER",
     "Generating Report"},
};
}  // namespace

// The array is private to this file; this object is how other code reaches its rows.
const suite::ProcedureTable vlmap::checkRunProcedures = exported;
