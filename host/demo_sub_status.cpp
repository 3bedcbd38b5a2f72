/*
 * Adds a summary report format, prints it to a PDF through the formats' browse and echoes the
 * totals from the report's export. The format has to be on file before the browse is played, and
 * RXQUEUE is read only after the report has answered 0.
 */
#include "host/demo_sub_status.h"

#include <cstdio>
#include <string>

#include "host/company.h"
#include "host/demo_report_pdf.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/report_files.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/subcontracts/status_formats.h"

namespace host {

namespace {

bool addSummaryFormat() {
    if (!openAll({&APL})) return false;
    APL.CLEAR();
    // Defaults go in first, so that the settings below override them.
    vlmap::SetSubcontractDefaults();
    APL.ReportTitle = "Subcontractors summary";
    APL.ReportFormat = "S";
    vlmap::SubcontractFields::pagination() = "S";
    const bool added = APL.ADD() == 0;
    if (!added) std::fprintf(stderr, "the subcontract summary format could not be added: %s\n", rt::ERROR().c_str());
    closeAll({&APL});
    return added;
}

// The cell `at` (from 0) of the export's line `row`.
std::string cell(std::size_t row, std::size_t at) {
    // With tabs between a, b and c, an `at` of 1 drops "a" and its tab and answers "b"; one past
    // the end stays on "c". A row outside the queue gives an empty string.
    if (!RXQUEUE.get(row)) return {};
    std::string line = RXQUEUE.RXLINE.str();
    for (std::size_t i = 0; i < at && line.find('\t') != std::string::npos; ++i) line.erase(0, line.find('\t') + 1);
    return line.substr(0, line.find('\t'));
}

// The report totals as the export's last block holds them.
void printReportTotals() {
    for (std::size_t i = 1; RXQUEUE.get(i); ++i) {
        if (RXQUEUE.RXLINE.str() != "Report Totals") continue;
        // cell() moves RXQUEUE to another line, so the search ends here.
        std::printf("  report totals: current contract %s, billed net %s, balance %s\n", cell(i + 3, 1).c_str(),
                    cell(i + 1, 8).c_str(), cell(i + 1, 9).c_str());
        return;
    }
}

}  // namespace

int runSubStatusDemo(const std::vector<std::string>& commandLine) {
    if (!addSummaryFormat()) return 1;
    const std::string pdf = rt::CLIP(DATAPATH().str()) + "/Subcontract Status Summary.pdf";
    const int code = RunReportPdf("BrowseAPSubLimits", PrintToPdfLines("Subcontract Status Review", pdf), pdf,
                                  "subcontract status summary per subcontractor", commandLine);
    if (code == 0) printReportTotals();
    return code;
}

}  // namespace host
