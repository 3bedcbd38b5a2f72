/*
 * Plays two scripts in the lien waiver window and checks what each leaves behind. The first prints
 * the most recent run to a PDF and makes a waiver from an earlier payment. The newest waiver of
 * the previous runs is then looked up, because the second script needs its row to change the
 * amount, before it prints through a designed layout and deletes one vendor's earlier waivers. The
 * order is fixed: addresses before the first print, layout and row lookup before the second
 * script.
 */
#include "host/demo_liens.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/company.h"
#include "host/demo_report_pdf.h"
#include "host/lien_forms.h"
#include "host/procedures.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/data/globals.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"

namespace host {

namespace {

constexpr const char* kWindow = "Print Lien Waiver Forms";
constexpr std::uint32_t kDeletedVendor = 1300;  // the instant check's payee
constexpr const char* kChangedAmount = "1500.00";

// Written to disk as it stands, so the raw string starts right at its header line. The filter lets
// through just the waivers whose Print is 1.
constexpr const char* kReleaseLayout = R"(VLMFORM 1
; The demo company's unconditional waiver on a progress payment, one page a waiver.
TYPE "PrintAPLienReleaseFM"
NAME "Unconditional waiver on progress payment"
FILTER "APLW:Print = 1"
ORDER "+APLW:VendorID,+APLW:CheckNumber,+APLW:JobID"
BAND DETAIL HEIGHT 6000 PAGEBREAK
  FIELD 0 0 7500 300 "CompanyName" SIZE 14 STYLE BOLD
  FIELD 0 300 7500 200 "CompanyAddress1 & ', ' & CompanyCity & ', ' & CompanyState & '  ' & CompanyZip"
  LABEL 0 800 7500 300 "UNCONDITIONAL WAIVER AND RELEASE ON PROGRESS PAYMENT" SIZE 12 STYLE BOLD ALIGN CENTER
  LABEL 0 1400 1500 200 "Claimant:"
  FIELD 1500 1400 6000 200 "APV:VendorName"
  LABEL 0 1650 1500 200 "Job:"
  FIELD 1500 1650 6000 200 "JCH:JobID & '  ' & JCH:JobName"
  FIELD 1500 1850 6000 200 "JCH:Address"
  FIELD 1500 2050 6000 200 "JCH:Address2"
  FIELD 1500 2250 6000 200 "CLIP(JCH:City) & ' ' & JCH:State & '  ' & JCH:Zip"
  LABEL 0 2600 1500 200 "Check:"
  FIELD 1500 2600 2000 200 "APLW:CheckNumber"
  LABEL 0 2850 1500 200 "Amount:"
  FIELD 1500 2850 2000 200 "APLW:Amount" PICTURE "@n-14.2"
  LABEL 0 3100 1500 200 "Through:"
  FIELD 1500 3100 2000 200 "APLW:CutoffDate" PICTURE "@d2"
  LABEL 0 3600 7500 200 "The claimant has been paid the amount above for labor, services, equipment or material"
  LABEL 0 3800 7500 200 "furnished to the job through the date above, and releases every lien right for it."
  LINE 0 4600 3500 0
  LABEL 0 4650 3500 200 "Claimant's signature"
)";

// Job 1001 keeps only a second street line; job 1002 lies in a state the
// forms' table does not name.
bool addJobAddresses() {
    if (!openAll({&JCH})) return false;
    struct Place {
        const char* job;
        const char* address;
        const char* address2;
        const char* city;
        const char* state;
        const char* zip;
    };
    bool written = true;
    for (const Place& p : {Place{"1001", "", "Building C, 210 River Rd", "Springfield", "IL", "62701"},
                           Place{"1002", "55 Avenida Oak", "", "Nuevo Laredo", "TM", "88000"}}) {
        JCH.CLEAR();
        JCH.JobID = p.job;
        // A company without this job is no failure; the job is passed over.
        if (JCH.GET(JCH.key("KEYJOBID")) != 0) continue;
        JCH.Address = p.address;
        JCH.Address2 = p.address2;
        JCH.City = p.city;
        JCH.State = p.state;
        JCH.Zip = p.zip;
        // PUT stands first in the expression so that it runs even when the job before could not be
        // written; either failure leaves the result false.
        written = JCH.PUT() == 0 && written;
    }
    if (!written) std::fprintf(stderr, "the jobs' addresses could not be written: %s\n", rt::ERROR().c_str());
    closeAll({&JCH});
    return written;
}

// The waivers of run `currentRun` (1 the most recent) in the window's order,
// and the id of the newest one of them.
struct Run {
    std::vector<std::string> lines;
    std::uint32_t newest = 0;
    // Counts from 1, as the rows of the window's list do; 0 when the run has no waivers.
    std::size_t newestRow = 0;
};
Run waivers(std::uint8_t currentRun) {
    Run run;
    if (!openAll({&APLW, &APV})) return run;
    APLW.CLEAR();
    APLW.CurrentRun = currentRun;
    // Both arguments name the key, so reading starts at the first waiver of this run, and the loop
    // ends at the first row of another run.
    if (APLW.SET(APLW.key("KEYCURRENTRUN"), APLW.key("KEYCURRENTRUN")) == 0)
        while (APLW.NEXT() == 0 && APLW.CurrentRun == currentRun) {
            // Cleared for each waiver, so that a vendor not found prints a blank name and not the
            // one of the row before.
            APV.CLEAR();
            APV.VendorID = APLW.VendorID;
            APV.GET(APV.key("KEYVENDORID"));
            char line[200];
            std::snprintf(line, sizeof line, "%-8s %-26s job %-8s %12s", APLW.CheckNumber.str().c_str(),
                          APV.VendorName.str().c_str(), APLW.JobID.str().c_str(),
                          APLW.Amount.value().toText(2).c_str());
            run.lines.push_back(line);
            // The highest record id marks the waiver added last, wherever the order puts it. With
            // ids 41, 57, 44 the result is newest 57 and newestRow 2, since the line has already
            // been added when the rows are counted.
            if (APLW.RECORDID > run.newest) {
                run.newest = APLW.RECORDID;
                run.newestRow = run.lines.size();
            }
        }
    closeAll({&APLW, &APV});
    return run;
}

int play(const std::string& what, const std::string& text, const std::vector<std::string>& commandLine) {
    std::printf("\n%s under the script:\n%s\n", what.c_str(), text.c_str());
    Script script;
    readScript(text, script);
    // The scripts print by way of the preview window, so preview is switched on for the run and
    // the user's own setting put back afterwards, whatever code the run answers.
    const uint8_t preview = GLO.PRINTPREVIEW;
    GLO.PRINTPREVIEW = 1;
    const int code = runUnder(*findProcedure("LimitLienWaivers"), script, commandLine);
    GLO.PRINTPREVIEW = preview;
    return code;
}

// The most recent run tagged and printed on the conditional progress form,
// dated by the cutoff, to `pdf`; then a waiver made from the earlier
// payment listed first.
std::string printAndCreateLines(const std::string& pdf) {
    // The piece after kWindow opens with the quote that closes the window's title, so one script
    // line runs across two pieces of the text.
    return std::string("window \"") + kWindow + R"("
press ?DASTAGALL
press ?CONDITIONALPROGRESS
press ?REPLACEAPLIENDATE
press ?PRINT
)" + PreviewToPdfLines(pdf) + "window \"" + kWindow + R"("
press ?CONDITIONALPROGRESS
press ?CREATE:2
window "Create a Lien Waiver from a Previous Payment"
press ?SELECT
window ")" + kWindow + R"("
press ?CLOSE
)";
}

// The new waiver's amount changed in place on the second tab and tagged with
// the most recent run; the tagged rows printed through the designed release
// to the spool folder; the previous runs' waivers of one vendor deleted.
std::string releaseAndDeleteLines(std::size_t row) {
    // Names a cell by row and column: row 2 gives ?LIST[2,5]. The row counts in the list of the
    // second tab, which is why the script turns to that tab before choosing it.
    const std::string cell = "?LIST[" + std::to_string(row) + ",5]";
    // Typed as both ends of the vendor range, which limits the deletion to this one vendor.
    const std::string vendor = std::to_string(kDeletedVendor);
    return std::string("window \"") + kWindow + R"("
press ?DASTAGALL
choose ?SHEET1 2
choose ?LIST )" + std::to_string(row) + R"(
press ?CHANGE
type )" + cell + " " + kChangedAmount + R"(
key )" + cell + R"( Enter
press ?DASTAG
press ?UNCONDITIONALPROGRESS
press ?PRINT
window "Print Preview"
press ?Print
printer ok
window ")" + kWindow + R"("
press ?DELETEALL
window "Delete Lien Waivers"
press ?SELECTVENDORS
type ?VENDORFROM )" + vendor + R"(
type ?VENDORTO )" + vendor + R"(
press ?PROCEED
answer 1 "Are you sure you want to delete lien waiver records from previous check runs?"
answer 1 "The program has deleted"
window ")" + kWindow + R"("
press ?CLOSE
)";
}

void printRuns() {
    const char* const titles[] = {"previous runs", "most recent run"};
    // The value is both the CurrentRun to read and the index of its title: 1 is the most recent
    // run, 0 the previous ones.
    for (const std::uint8_t run : {std::uint8_t(1), std::uint8_t(0)}) {
        const Run rows = waivers(run);
        std::printf("  waivers of the %s: %zu\n", titles[run], rows.lines.size());
        for (const std::string& line : rows.lines) std::printf("    %s\n", line.c_str());
    }
}

}  // namespace

int runLienDemo(const std::vector<std::string>& commandLine) {
    if (!addJobAddresses()) return 1;
    const std::string data = rt::CLIP(DATAPATH().str());
    const std::string pdf = data + "\\Lien Release.pdf";
    int code = play("The lien waivers printed and one made from an earlier payment", printAndCreateLines(pdf),
                    commandLine);
    if (code != 0) return code;
    // A script played to its end does not show that a file was written, so the PDF is looked for
    // on disk.
    if (!std::filesystem::exists(rt::mapPath(pdf))) {
        std::fprintf(stderr, "the conditional progress waivers wrote no PDF\n");
        return 1;
    }
    std::printf("conditional progress waivers printed: %s, %d page(s)\n", rt::mapPath(pdf).c_str(), PdfPages(pdf));

    const std::string layout = data + "\\Forms\\Unconditional Progress.vlmform";
    // The program is given the path with backslashes, while the file system calls here need the
    // mapped one.
    const std::string file = rt::mapPath(layout);
    std::filesystem::create_directories(std::filesystem::path(file).parent_path());
    // An existing layout is kept, with any changes made to it. The unnamed stream closes at the
    // end of the statement, so the file is complete before the form setting names it.
    if (!std::filesystem::exists(file)) std::ofstream(file, std::ios::binary) << kReleaseLayout;
    if (!host::setLienWaiverForms({"UP=" + layout})) return 1;
    // Read between the two scripts: the new waiver exists only after the first, and the second
    // needs its row. It is looked for among the previous runs because it was made from an earlier
    // payment; newest stays 0 when there are none.
    const Run previous = waivers(0);
    if (previous.newest == 0) {
        std::fprintf(stderr, "no waiver was made from an earlier payment\n");
        return 1;
    }
    // Set up before the script starts, so that what the release prints falls within the watch.
    const SpoolWatch spool;
    code = play("The waiver's amount changed, the release printed and one vendor's earlier waivers deleted",
                releaseAndDeleteLines(previous.newestRow), commandLine);
    if (code != 0) return code;
    if (spool.printSpooled() == 0) {
        std::fprintf(stderr, "the designed release printed nothing\n");
        return 1;
    }
    // Comes after the deletion, so the list shows the waivers that are left.
    printRuns();
    return 0;
}

}  // namespace host
