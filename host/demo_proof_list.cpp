/*
 * Stores a proof format and prints the proof list of two tagged batches to a PDF by a script on
 * the batch browse. The run then checks that the file exists and picks the duplicate warnings and
 * grand totals out of RXQUEUE, the lines the report left in memory, so the queue has to be read
 * before another report fills it.
 */
#include "host/demo_proof_list.h"

#include <cstdio>
#include <filesystem>
#include <string>

#include "host/company.h"
#include "host/procedures.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/report_files.h"
#include "vlmap/reports/proof_formats.h"

namespace host {

namespace {

// Batches 8 and 1 (the first two rows of the batch browse, in its order)
// tagged, the proof list's Print previewed, and "Generate PDF File" into the
// file named.
std::string proofScript(const std::string& pdf) {
    return R"(window "Accounts Payable Invoices"
choose ?BatchList 1
press ?DASTAG
choose ?BatchList 2
press ?DASTAG
press ?PROOFLIST
window "Invoice Proof Listing"
press ?Print
window "Generating Report"
window "Print Preview"
press ?Extra:2
press ?Close
file ")" + pdf + R"("
answer 2 "View PDF?"
window "Generating PDF"
window "Invoice Proof Listing"
press ?Close
window "Accounts Payable Invoices"
press ?DASUNTAGALL
press ?Close
)";
}

}  // namespace

void seedDemoProofList() {
    if (!openAll({&APL})) return;
    APL.CLEAR();
    vlmap::reports::SetProofDefaults();
    // Set after the defaults, so these values stand whatever SetProofDefaults put in the same
    // fields.
    APL.ReportTitle = "Pre-post proof";
    APL.DuplicateNumber = 1;
    APL.DuplicateAmount = 1;
    APL.Overpayments = 1;
    APL.Orientation = "L";
    if (APL.ADD() != 0) std::fprintf(stderr, "the proof format could not be added: %s\n", rt::ERROR().c_str());
    closeAll({&APL});
}

int runProofListDemo(const std::vector<std::string>& commandLine) {
    // DATAPATH is clipped of its trailing blanks before the name is joined on; the same path goes
    // into the script and into the check for the file.
    const std::string pdf = rt::CLIP(DATAPATH().str()) + "/Invoice Proof Listing.pdf";
    const std::string text = proofScript(pdf);
    std::printf("\nThe proof list of batches 1 and 8 printed to a PDF under the script:\n%s\n", text.c_str());
    Script script;
    readScript(text, script);
    // The script waits for the "Print Preview" window, so the preview is forced on; the user's
    // setting returns even when the script fails.
    const uint8_t preview = GLO.PRINTPREVIEW;
    GLO.PRINTPREVIEW = 1;
    const int code = runUnder(*findProcedure("BrowseAPBatch"), script, commandLine);
    GLO.PRINTPREVIEW = preview;
    if (code != 0) return code;
    if (!std::filesystem::exists(rt::mapPath(pdf))) {
        std::fprintf(stderr, "the proof list wrote no PDF\n");
        return 1;
    }
    // What the run found, from the lines it built for its export.
    for (std::size_t i = 1; RXQUEUE.get(i); ++i) {
        // Copied out because the get(i + 2) below loads another row into the same buffer; the
        // totals' figures stand two rows under their heading.
        const std::string line = RXQUEUE.RXLINE.str();
        if (line.starts_with("Duplicate")) std::printf("  %s\n", line.c_str());
        if (line.starts_with("\t\t\t\t\tGrand Totals") && RXQUEUE.get(i + 2))
            std::printf("  grand totals (gross, discount, retainage, backcharge, paid, net):%s\n",
                        RXQUEUE.RXLINE.str().c_str());
    }
    std::printf("proof list printed: %s\n", rt::mapPath(pdf).c_str());
    return 0;
}

}  // namespace host
