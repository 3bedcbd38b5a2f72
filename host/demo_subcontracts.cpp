/*
 * Builds up a job's subcontract data, repairs and reviews it, and prints a detailed status report
 * to a PDF. runSubcontractDemo drives it all: the seeding functions write change orders, managers,
 * regions and two invoices with lines, one script runs the repair, another opens the review, and
 * the report is then printed from a format added for it. The order matters, since the repair needs
 * the stray lines and the figures are read after it. Functions share the global record buffers and
 * RXQUEUE, and the first step that fails ends the run.
 */
#include "host/demo_subcontracts.h"

#include <cstdio>
#include <exception>
#include <string>
#include <utility>
#include <vector>

#include "host/company.h"
#include "host/demo_report_pdf.h"
#include "host/procedures.h"
#include "host/run.h"
#include "host/script.h"
#include "runtime/store/errors.h"
#include "runtime/text.h"
#include "suite/books/books.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "vlmap/subcontracts/review_figures.h"
#include "vlmap/subcontracts/status_formats.h"
#include "vlmap/subcontracts/status_server.h"

namespace host {

namespace {

// The seeding and the review share this job. It also has to lie in the region the detailed format
// asks for, which seedJobRegions sees to.
constexpr const char* kJob = "1001";
constexpr const char* kPdf = "Subcontract Status Report.pdf";

// Subcontract 0300S of the imported draws, with its subcontractor and
// contract, and the job's contract; a change order of every status on
// 0300S and on 0600S.
bool seedLines() {
    // Amounts are filled in only where the contract is still zero, and change orders only where
    // their id is new, so figures already on file are kept. Answers false when a file cannot be
    // opened or a write fails.
    if (!openAll({&JCC, &JCH, &JCCOD, &JCCOH})) return false;
    bool ok = true;
    JCC.CLEAR();
    JCC.JobID = kJob;
    JCC.EntryMask = "0300S";
    if (JCC.GET(JCC.key("KEYJOBCODETYPE")) == 0 && JCC.OriginalContract.value().isZero()) {
        if (JCC.VendorNo == 0) JCC.VendorNo = 1028;
        JCC.OriginalContract = rt::Decimal::fromText("30000.00");
        // 30,000.00 plus the approved 1,250.00 and the internal 400.00 gives 31,650.00; the
        // pending 2,200.00 and the rejected 900.00 stay out.
        JCC.CurrentBudget = rt::Decimal::fromText("31650.00");  // with the approved and internal orders
        ok = JCC.PUT() == 0;
    }
    JCH.CLEAR();
    JCH.JobID = kJob;
    if (JCH.GET(JCH.key("KEYJOBID")) == 0 && JCH.CurrentContract.value().isZero()) {
        JCH.CurrentContract = rt::Decimal::fromText("420000.00");
        ok = ok && JCH.PUT() == 0;
    }
    const struct {
        const char *id, *status, *mask, *amount, *description;
    } orders[] = {{"CO-301", "Approved", "0300S", "1250.00", "Added circuits, level 2"},
                  {"CO-302", "Internal", "0300S", "400.00", "Panel relocation"},
                  {"CO-303", "Pending", "0300S", "2200.00", "Generator hookup"},
                  {"CO-304", "Rejected", "0300S", "900.00", "Lighting upgrade"},
                  {"CO-601", "Approved", "0600S", "10000.00", "Roof trusses"},
                  {"CO-602", "Pending", "0600S", "3500.00", "Deck framing"}};
    for (const auto& o : orders) {
        JCCOH.CLEAR();
        JCCOH.COID = o.id;
        // The header stands for the pair: when its id is on file, the detail row is taken to be
        // there too and neither is written.
        if (JCCOH.GET(JCCOH.key("KEYCOID")) == 0) continue;
        JCCOH.Status = o.status;
        JCCOH.Description = o.description;
        JCCOH.Date = rt::TODAY() - 10;
        JCCOD.CLEAR();
        JCCOD.JobID = kJob;
        JCCOD.CostCode = o.mask;
        JCCOD.COID = o.id;
        JCCOD.Amount = rt::Decimal::fromText(o.amount);
        // The header goes in before its detail, and the chain of && stops at the first failure: no
        // detail is added without its header, and after one failed write no later order is tried.
        ok = ok && JCCOH.ADD() == 0 && JCCOD.ADD() == 0;
    }
    closeAll({&JCCOH, &JCCOD, &JCH, &JCC});
    return ok;
}

// The job's project manager and superintendent, flagged as such.
bool seedManagers() {
    // Employee and job assignment are checked apart, so an employee already on file is left as is
    // but still gets a row on the job.
    if (!openAll({&PRE, &JCM})) return false;
    bool ok = true;
    const struct {
        uint16_t id;
        const char *name, *role;
    } managers[] = {{41, "Dana Whitlock", "Project Manager"}, {42, "Luis Ortega", "Superintendent"}};
    for (const auto& m : managers) {
        PRE.CLEAR();
        PRE.EmployeeID = m.id;
        if (PRE.GET(PRE.key("KEYEMPLOYEEID")) != 0) {
            PRE.CLEAR();
            PRE.EmployeeID = m.id;
            PRE.Name = m.name;
            PRE.ProjectManager = std::string(m.role) == "Project Manager";
            // The two flags are opposites: employee 41 gets ProjectManager 1 and Superintendent 0,
            // employee 42 the reverse.
            PRE.Superintendent = !PRE.ProjectManager;
            ok = ok && PRE.ADD() == 0;
        }
        JCM.CLEAR();
        JCM.JobID = kJob;
        JCM.EmployeeID = m.id;
        if (JCM.GET(JCM.key("KEYJOBEMPLOYEE")) == 0) continue;
        JCM.Role = m.role;
        ok = ok && JCM.ADD() == 0;
    }
    closeAll({&JCM, &PRE});
    return ok;
}

// The labels of the jobs' user-defined fields and each demo job's region:
// the detailed format takes the jobs of one region.
bool seedJobRegions() {
    if (!openAll({&USD, &JCH})) return false;
    bool ok = true;
    USD.CLEAR();
    // A reference to USD itself, not a copy, so the File set through it is what the GET below
    // looks up. It is set again after the CLEAR, which empties it.
    USERDEFRecord& labels = USD;
    labels.File = "JCHeader";
    if (USD.GET(USD.key("KEYFILE")) != 0) {
        USD.CLEAR();
        labels.File = "JCHeader";
        USD.U1 = "Region";
        USD.U2 = "Bonded";
        ok = USD.ADD() == 0;
    }
    for (const auto& [job, region] : {std::pair{"1001", "North"}, {"1002", "North"}, {"1003", "South"}}) {
        JCH.CLEAR();
        JCH.JobID = job;
        // Passes over a job that is not on file and one whose region is already filled in, so a
        // region entered by hand survives.
        if (JCH.GET(JCH.key("KEYJOBID")) != 0 || !rt::CLIP(JCH.UD1.str()).empty()) continue;
        JCH.UD1 = region;
        ok = ok && JCH.PUT() == 0;
    }
    closeAll({&JCH, &USD});
    return ok;
}

// A subcontract invoice entered with a line, which the repair removes, and
// one whose line was entered as equipment naming no job's subcontract.
bool postStrayLines() {
    // Posts two one-line invoices, then rewrites the line of the second as equipment. Answers true
    // only when that line was found and written back; a posting that throws is reported and
    // answers false.
    try {
        const rt::Date today = rt::TODAY();
        books::postInvoices(93, {{.vendor = 1028, .type = "S", .number = "DE-1230", .date = today - 5,
                                  .amount = "1800.00", .job = kJob, .costCode = "0300S",
                                  .lines = {{.amount = "1800.00", .account = "5000"}}},
                                 {.vendor = 1028, .type = "S", .number = "DE-1231", .date = today - 5,
                                  .amount = "350.00", .job = kJob, .costCode = "0300S",
                                  .lines = {{.amount = "350.00", .account = "5000"}}}});
    } catch (const std::exception& e) {
        std::fprintf(stderr, "the subcontract demo's invoices could not be posted: %s\n", e.what());
        return false;
    }
    if (!openAll({&API, &APD})) return false;
    bool marked = false;
    API.CLEAR();
    API.SET();
    // Searches by reading API from its start until the invoice number matches. A failed lookup of
    // its line breaks off the search with `marked` still false.
    while (!marked && API.NEXT() == 0) {
        if (API.InvoiceNo != "DE-1231") continue;
        APD.CLEAR();
        APD.InvoiceID = API.InvoiceID;
        const rt::KeyRef key = APD.key("KEYINVOICEID");
        // SET only positions on the key, and the NEXT after it may land on the line of another
        // invoice when this one has none; comparing the ids keeps that line from being changed.
        if (APD.SET(key, key) != 0 || APD.NEXT() != 0 || APD.InvoiceID != API.InvoiceID) break;
        APD.DetailType = "Equipment";
        APD.EquipmentID = "ZQ";
        APD.CostCategory = "S";
        marked = APD.PUT() == 0;
    }
    closeAll({&APD, &API});
    return marked;
}

// The detailed format: per job, the accrual, jobs within 50 of their
// contract left out, the jobs of the North region. Answers its number, 0
// when it could not be added.
uint32_t addDetailedFormat() {
    if (!openAll({&APL})) return 0;
    APL.CLEAR();
    // Fills the record with defaults, so it has to run before the fields set below.
    vlmap::SetSubcontractDefaults();
    APL.ReportTitle = "Subcontracts by job, with accrual";
    APL.NameTo = "J";
    APL.Orientation = "P";
    APL.Overpayments = 1;
    APL.NonJob = 1;
    APL.FPTo = rt::Decimal(50);
    const bool added = APL.ADD() == 0;
    if (!added) std::fprintf(stderr, "the subcontract format could not be added: %s\n", rt::ERROR().c_str());
    // The number is taken from the record while APL is still open, and is needed afterwards to tie
    // the region condition to this format. If that condition cannot be added, 0 is answered as
    // well.
    const uint32_t id = added ? APL.LimitID : 0;
    closeAll({&APL});
    return id != 0 && AddFormatCondition(id, "JCHeaderUD", 1, "North") ? id : 0;
}

// Prints the script before playing it, so the output shows which procedure was running should it
// stop short. The name has to be one that findProcedure knows.
int runScript(const char* procedure, const std::string& text, const std::vector<std::string>& commandLine) {
    std::printf("\n%s under the script:\n%s\n", procedure, text.c_str());
    Script script;
    readScript(text, script);
    return runUnder(*findProcedure(procedure), script, commandLine);
}

// The review's figures of subcontract 0300S.
void printReview() {
    if (!openAll({&JCC, &API, &APD, &APDP, &JCCOD, &JCCOH})) return;
    JCC.CLEAR();
    JCC.JobID = kJob;
    JCC.EntryMask = "0300S";
    if (JCC.GET(JCC.key("KEYJOBCODETYPE")) == 0) {
        // ReviewSubcontract takes no argument: it works from the JCC row just fetched, with the
        // invoice, payment and change order files open around it.
        const vlmap::ReviewFigures f = vlmap::ReviewSubcontract();
        std::printf("  subcontract 1001 0300S: gross billed %s, retention withheld %s, net paid %s, pending "
                    "change orders %s, %zu invoices\n",
                    f.grossBilled.toText(2).c_str(), f.withheld.toText(2).c_str(), f.net.paid.toText(2).c_str(),
                    f.pendingChangeOrders.toText(2).c_str(), f.invoices.size());
    }
    closeAll({&JCCOH, &JCCOD, &APDP, &APD, &API, &JCC});
}

// The report totals as the export's "Report Totals" block holds them.
void printReportTotals() {
    // Finds the first line that starts with the title and takes the figures from the line after
    // it. Reading that line replaces RXLINE, so the search is not resumed.
    for (std::size_t i = 1; RXQUEUE.get(i); ++i) {
        if (!RXQUEUE.RXLINE.str().starts_with("Report Totals")) continue;
        if (!RXQUEUE.get(i + 1)) return;
        std::vector<std::string> cells;
        std::string line = RXQUEUE.RXLINE.str();
        // Each pass stores the text before a tab, then cuts it off together with the tab. The last
        // cell has no tab behind it and is stored after the loop: three cells take two passes and
        // that final push.
        for (std::size_t at; (at = line.find('\t')) != std::string::npos; line.erase(0, at + 1))
            cells.push_back(line.substr(0, at));
        cells.push_back(line);
        // The highest cell printed is number 9 counting from 0, so a line with fewer than ten
        // cells is not printed at all.
        if (cells.size() < 10) return;
        std::printf("  report totals: original contract %s, billed gross %s, billed net %s, balance %s\n",
                    cells[1].c_str(), cells[4].c_str(), cells[8].c_str(), cells[9].c_str());
        return;
    }
}

}  // namespace

int runSubcontractDemo(const std::vector<std::string>& commandLine) {
    // Evaluated left to right, stopping at the first function that answers false; the later ones
    // are then not called.
    if (!seedLines() || !seedManagers() || !seedJobRegions() || !postStrayLines()) return 1;
    const uint32_t format = addDetailedFormat();
    if (format == 0) return 1;
    int code = runScript("FixAPDetail",
                         "window \"Repair Subcontract Invoices\"\npress ?Proceed\n"
                         "answer 1 \"The process has been completed.\"\n",
                         commandLine);
    if (code == 0)
        code = runScript("BrowseAPSubRev",
                         "window \"Subcontract Invoice Utility\"\npress ?Review\nwindow \"Subcontract Review\"\n"
                         "press ?OK\nwindow \"Subcontract Invoice Utility\"\npress ?Close\n",
                         commandLine);
    if (code != 0) return code;
    printReview();
    // The report procedure is started directly and not from the browse, so the format has to be
    // loaded beforehand.
    if (!LoadFormat(format)) return 1;
    const std::string pdf = rt::CLIP(DATAPATH().str()) + "/" + kPdf;
    UNIVERSALREPORT = 1;
    code = RunReportPdf("PrintAPSubStatServer", "window \"Generating Report\"\nwindow \"Generating PDF\"\n", pdf,
                        "detailed subcontract status report", commandLine);
    // Reset before the code is looked at, so that a failed report does not leave the flag set for
    // whatever runs next.
    UNIVERSALREPORT = 0;
    if (code != 0) return code;
    printReportTotals();
    for (const rt::Text<100>& line : vlmap::SubcontractLimits)
        if (line.str().starts_with("Job User Defined:")) std::printf("  parameter line: %s\n", line.str().c_str());
    std::printf("  %s: %d pages\n", kPdf, PdfPages(pdf));
    return 0;
}

}  // namespace host
