// The procedures the aging family exports by name.

#include "vlmap/aging/aging_fm.h"
#include "vlmap/aging/aging_formats.h"
#include "vlmap/aging/asof_formats.h"
#include "vlmap/aging/cash_report.h"
#include "vlmap/aging/cash_requirements.h"
#include "vlmap/aging/print_server.h"
#include "vlmap/procedures.h"

namespace {
// The six functions the print server picks by format code are exported here one by one as well, so
// a new report needs an entry both here and in the server's own table. The functions of
// print_server.h take no arguments: their input travels in globals, which a caller has to set
// first. PrintAPAgingServer chooses its report from the format already in the APL buffer and
// writes REPORTFILTER itself before calling it. It is also the one entry that leaves out the last
// text.
constexpr suite::ExportedProcedure exported[] = {
    {"PrintAPAgingServer", PrintAPAgingServer, 0,
     "print the posted invoice analysis format REPORTFILTER names, and its cash projection"},
    {"PrintAPAgingStandard", PrintAPAgingStandard, 0,
     "print the standard aging report of the posted invoice analysis format REPORTFILTER names",
     "Generating Report"},
    {"PrintAPAgingDetail", PrintAPAgingDetail, 0,
     "print the detailed aging report of the posted invoice analysis format REPORTFILTER names", "Generating Report"},
    {"PrintAPAgingSummary", PrintAPAgingSummary, 0,
     "print the aging summary (vendor blocks, no invoice lines) of the posted invoice analysis format REPORTFILTER "
     "names",
     "Generating Report"},
    {"PrintAPAgingTotals", PrintAPAgingTotals, 0,
     "print the aging totals of the posted invoice analysis format REPORTFILTER names", "Generating Report"},
    {"PrintAPAged", PrintAPAged, 0,
     "print the aged open payables report of the posted invoice analysis format REPORTFILTER names",
     "Generating Report"},
    {"BrowseAPAgingLimits", BrowseAPAgingLimits, 0,
     "the posted invoice analysis formats: add, change, delete, copy, file under favourites, print",
     "Posted Invoice Analysis"},
    {"PrintAPCoPay", PrintAPCoPay, 0,
     "print the co-payee report of the posted invoice analysis format REPORTFILTER names", "Generating Report"},
    {"BrowseAPAsOfLimits", BrowseAPAsOfLimits, 0,
     "the open-as-of formats: add, change, delete, copy, file under favourites, print",
     "Accounts Payable Open AS OF Listing"},
    {"PrintAPOpenAsOf", PrintAPOpenAsOf, 0, "print the open-as-of listing of the format REPORTFILTER names",
     "Generating Report"},
    {"PrintAPAgingFM", PrintAPAgingFM, 0,
     "run the user-designed aging layout FRB::REPORTSEARCHPATH and FRB::REPORTFILENAME name, or design it",
     "Report"},
    {"PrintCashReq", PrintCashReq, 0, "print the last cash projection for the format REPORTFILTER names",
     "Generating Report"},
    {"CreateCashReq", CreateCashReq, 0,
     "print page headers over the posted invoices the filter in REPORTFILTER admits", "Generating Report"},
    {"BrowseAPTemp", BrowseAPTemp, 0, "say the cash requirements list is ready; Ok prints the last cash projection",
     "Printing"},
};
}  // namespace

// The array has internal linkage, so other translation units reach the entries through this
// constant. Being constexpr, the array is ready before any run-time initialisation, whichever
// file's globals are set up first.
const suite::ProcedureTable vlmap::agingProcedures = exported;
