/*
 * Runs the one report a two-letter format code selects, then the cash projection if the stored
 * format asks for it. The steps share globals: the caller leaves the format in APL, and the PDF
 * name, mail switches and manager limit are set before the report starts. REPORTFILTER then
 * carries the format's number to the second step, which ends without printing when no number can
 * be read from it.
 */
#include "vlmap/aging/print_server.h"

#include <optional>
#include <string>

#include "runtime/text.h"
#include "suite/data/payroll_files.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "vlmap/aging/cash_projection.h"
#include "vlmap/aging/manager_limit.h"
#include "vlmap/frame/formats/format_file.h"
#include "vlmap/frame/formats/report_globals.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/frame/road/pdf_request.h"

namespace vlmap {

namespace {

struct AgingReport {
    const char* code;
    void (*print)();
};

constexpr AgingReport kReports[] = {
    {"De", PrintAPAgingDetail}, {"Su", PrintAPAgingSummary}, {"To", PrintAPAgingTotals},
    {"Ag", PrintAPAged},        {"St", PrintAPAgingStandard}, {"Co", PrintAPCoPay},
};

void runReportOfFormat() {
    if (APL.PayStatusAsOf != 0) return;
    for (const AgingReport& report : kReports)
        if (APL.ReportFormat == report.code) {
            // Written before the call because the second half of PrintAPAgingServer parses this
            // number again after the report returns.
            REPORTFILTER = std::to_string(APL.LimitID);
            report.print();
            return;
        }
}

}  // namespace

}  // namespace vlmap

void PrintAPAgingServer() {
    using namespace vlmap;
    PDFFILENAME = rt::CLIP(DATAPATH().str()) + "\\Aging Report.pdf";
    EMAILME = 0;
    PDFME = 0;
    ManagerLimitEmployee = 0;
    if (QuietFiles users{&USR, &PRE}; users.Opened()) ManagerLimitEmployee = ManagerLimitOfUser();
    runReportOfFormat();
    QuietFiles formats{&APL};
    if (!formats.Opened()) return;
    const std::optional<std::uint32_t> number = FormatNumberIn(rt::CLIP(REPORTFILTER.str()));
    if (!number) return;
    // Reading the record back by key makes the projection depend on the stored flag, not on what
    // the buffer held during the report.
    APL.CLEAR();
    APL.LimitID = *number;
    if (APL.GET(APL.key("KEYLIMITID")) == 0 && APL.VendorsWithNoInvoices == 1) ProjectCash();
}
