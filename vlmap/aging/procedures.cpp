// The procedures the aging family exports by name.

#include "vlmap/aging/cash_report.h"
#include "vlmap/aging/print_server.h"
#include "vlmap/procedures.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"PrintAPAgingServer", PrintAPAgingServer, 0,
     "print the posted invoice analysis format REPORTFILTER names, and its cash projection"},
    {"PrintAPAgingStandard", PrintAPAgingStandard, 0,
     "print the standard aging report of the posted invoice analysis format REPORTFILTER names",
     "Generating Report"},
    {"PrintCashReq", PrintCashReq, 0, "print the last cash projection for the format REPORTFILTER names",
     "Generating Report"},
};
}  // namespace

const suite::ProcedureTable vlmap::agingProcedures = exported;
