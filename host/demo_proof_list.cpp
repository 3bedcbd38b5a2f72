#include "host/demo_proof_list.h"

#include <cstdio>
#include <string>

#include "host/company.h"
#include "host/demo_report_pdf.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/report_files.h"
#include "vlmap/reports/proof_formats.h"

namespace host {

namespace {

// Batches 8 and 1 (the first two rows of the batch browse, in its order)
// tagged, and the proof list printed from the formats' browse.
std::string proofScript(const std::string& pdf) {
    return R"(window "Accounts Payable Invoices"
choose ?BatchList 1
press ?DASTAG
choose ?BatchList 2
press ?DASTAG
press ?PROOFLIST
)" + PrintToPdfLines("Invoice Proof Listing", pdf) +
           R"(window "Accounts Payable Invoices"
press ?DASUNTAGALL
press ?Close
)";
}

}  // namespace

void seedDemoProofList() {
    if (!openAll({&APL})) return;
    APL.CLEAR();
    vlmap::reports::SetProofDefaults();
    APL.ReportTitle = "Pre-post proof";
    APL.DuplicateNumber = 1;
    APL.DuplicateAmount = 1;
    APL.Overpayments = 1;
    APL.Orientation = "L";
    if (APL.ADD() != 0) std::fprintf(stderr, "the proof format could not be added: %s\n", rt::ERROR().c_str());
    closeAll({&APL});
}

int runProofListDemo(const std::vector<std::string>& commandLine) {
    const std::string pdf = rt::CLIP(DATAPATH().str()) + "/Invoice Proof Listing.pdf";
    if (const int code =
            RunReportPdf("BrowseAPBatch", proofScript(pdf), pdf, "proof list of batches 1 and 8", commandLine))
        return code;
    // What the run found, from the lines it built for its export.
    for (std::size_t i = 1; RXQUEUE.get(i); ++i) {
        const std::string line = RXQUEUE.RXLINE.str();
        if (line.starts_with("Duplicate")) std::printf("  %s\n", line.c_str());
        if (line.starts_with("\t\t\t\t\tGrand Totals") && RXQUEUE.get(i + 2))
            std::printf("  grand totals (gross, discount, retainage, backcharge, paid, net):%s\n",
                        RXQUEUE.RXLINE.str().c_str());
    }
    return 0;
}

}  // namespace host
