// The procedures the aging family exports by name.

#include "vlmap/aging/aging_formats.h"
#include "vlmap/aging/cash_report.h"
#include "vlmap/aging/print_server.h"
#include "vlmap/procedures.h"

namespace {
constexpr suite::ExportedProcedure exported[] = {
    {"BrowseAPAgingLimits", BrowseAPAgingLimits, 0,
     "the posted invoice analysis formats: add, change, delete, copy, file under favourites, print",
     "Posted Invoice Analysis"},
    {"PrintAPAgingServer", PrintAPAgingServer, 0,
     "print the posted invoice analysis format REPORTFILTER names, and its cash projection"},
    {"PrintCashReq", PrintCashReq, 0, "print the last cash projection for the format REPORTFILTER names",
     "Generating Report"},
};
}  // namespace

const suite::ProcedureTable vlmap::agingProcedures = exported;
