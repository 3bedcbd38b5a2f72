// The subcontract status summary and totals reports through the print
// server: each shape's pages as the previewer draws them and its export
// (read by Python's csv module) against golden files; the PDF read back,
// its report totals against plain SQL over the books; the summary and the
// totals agreeing; and the runs that print nothing.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/store/errors.h"
#include "runtime/window/window.h"
#include "subcontract_books.h"
#include "suite/books/books.h"
#include "suite/books/posting_books.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "support/damaged_rows.h"
#include "support/folder_files.h"
#include "support/golden_file.h"
#include "support/opened_files.h"
#include "vlmap/frame/road/pdf_request.h"
#include "vlmap/frame/road/report_readback.h"
#include "vlmap/subcontracts/status_formats.h"
#include "vlmap/subcontracts/status_server.h"

namespace {

// J1's books of 0300S and a material invoice of 120 on 0100M, and J2's 0200S
// (contract 2,500) billed 2,520 paid at entry and credited 50 unpaid: 30
// left to bill, 20 paid over.
class StatusSummary : public subtest::SubcontractBooks, public reporttest::ReportReadback {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SubcontractBooks::SetUp());
        std::vector<uint32_t> ids;
        ASSERT_NO_FATAL_FAILURE(postLineBooks(ids));
        const rt::Date june25 = rt::DATE(6, 25, 2026);
        books::postInvoices(5, {{.vendor = 12, .number = "X-1", .date = june25, .amount = "2520.00", .job = "J2",
                                 .lines = {{.amount = "2520.00", .job = "J2", .costCode = "0200S"}},
                                 .paidBy = books::HandCheck{"804", june25, postingbooks::account::Checking}},
                                {.vendor = 12, .number = "X-2", .date = june25, .amount = "-50.00", .job = "J2",
                                 .lines = {{.amount = "-50.00", .job = "J2", .costCode = "0200S"}}},
                                {.vendor = 12, .number = "M-1", .date = june25, .amount = "120.00", .job = "J1",
                                 .lines = {{.amount = "120.00", .job = "J1", .costCode = "0100M"}}}});
        ASSERT_NO_FATAL_FAILURE(enterForJob(ids));
        vlmtest::OpenedFiles files{&APV};
        APV.CLEAR();
        APV.VendorID = 13;
        ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
        APV.Phone = "555-0113";
        ASSERT_EQ(APV.PUT(), 0);
        GLO.PRINTPREVIEW = 1;
        UNIVERSALREPORT = EMAILME = EXPORTME = 0;
        vlmap::PDFME = 0;
    }

    // A format of the family, the defaults then `fill`.
    static uint32_t addFormat(const std::function<void()>& fill) {
        vlmtest::OpenedFiles files{&APL};
        APL.CLEAR();
        vlmap::SetSubcontractDefaults();
        APL.ReportTitle = "Status";
        fill();
        EXPECT_EQ(APL.ADD(), 0) << rt::ERROR();
        return APL.LimitID;
    }

    // Prints the format through the server, previewed: its `pages` pages as
    // the previewer draws them kept in shownPages, the PDF made by the
    // previewer's button, the export written to `exported`. The change order
    // of 0300S without its header is told when that line is selected.
    void print(uint32_t format, const std::string& exported, int pages, bool subcontracts = true) {
        {
            vlmtest::OpenedFiles files{&APL};
            APL.LimitID = format;
            ASSERT_EQ(APL.GET(APL.key("KEYLIMITID")), 0);
        }
        REPORTFILTER = std::to_string(format);
        user.window("Generating Report");
        if (subcontracts) user.answer(1, "Getting JCCOH");
        user.window("Print Preview");
        readPreviewPages(user, pages, shownPages);
        savePreview(user, pdf(), exported);
        PrintAPSubStatServer();
    }
    std::string pdf() const { return dir.file("Subcontract Status Report.pdf"); }

    // The rows of the export from its "Report Totals" line on.
    std::vector<std::string> reportTotalsRows(const std::string& file) {
        const std::vector<std::string> rows = exportRows(file);
        for (std::size_t i = 0; i < rows.size(); ++i)
            if (rows[i].starts_with("Report Totals")) return {rows.begin() + static_cast<long>(i), rows.begin() + static_cast<long>(i) + 5};
        ADD_FAILURE() << "no report totals in " << file;
        return {};
    }

    // The selected subcontract lines' current contract and their billed
    // gross (with the workers' compensation holding), retention withheld and
    // remaining, backcharges, net and balance, as plain SQL over the books
    // reads them: subcontract and retention invoices filed under a line, any
    // other invoice by its lines there, whatever job its header names.
    std::string reportTotalsBySql() const {
        return vlmtest::runTool({"python3", "-c", R"py(import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
lines = "SELECT JobID, EntryMask, CurrentBudget FROM JCCOST WHERE CostType = 'S' AND VendorNo <> 0"
current = db.execute("SELECT SUM(CurrentBudget) FROM (" + lines + ")").fetchone()[0]
gross, withheld, remaining, back, net = db.execute("""
SELECT COALESCE(SUM(i.ApprovedAmount + i.BackCharged - i.RetentionBillingsApplied + COALESCE(p.RetentionPaid, 0)
                    + i.WCSurchargeAmount), 0),
       COALESCE(SUM(i.Retention), 0), COALESCE(SUM(i.Retention - i.RetentionBillingsApplied), 0),
       COALESCE(SUM(i.BackCharged + i.WCSurchargeAmount), 0),
       COALESCE(SUM(i.ApprovedAmount - i.Retention + COALESCE(p.RetentionPaid, 0)), 0)
FROM APINV i JOIN (""" + lines + """) c ON c.JobID = i.JobID AND c.EntryMask = i.CostCode
LEFT JOIN (SELECT InvoiceID, SUM(RetentionPaid) AS RetentionPaid FROM APINVPMT WHERE Posted <> 0 GROUP BY InvoiceID) p
  ON p.InvoiceID = i.InvoiceID
WHERE i.Type IN ('S', 'R')""").fetchone()
coded = db.execute("""
SELECT COALESCE(SUM(d.TotalAmount), 0)
FROM APDETAIL d JOIN APINV i ON i.InvoiceID = d.InvoiceID
JOIN (""" + lines + """) c ON c.JobID = d.JobID AND c.EntryMask = d.CostCode
WHERE i.Type NOT IN ('S', 'R')""").fetchone()[0]
figures = [gross + coded, withheld, remaining, back, net + coded, current - net - coded - back]
show = lambda cents: '{:,.2f}'.format(cents / 100).replace(',', ' ')
print(show(current) + '|' + ' '.join(show(f) for f in figures), end='')
)py",
                                dir.file("company.db")})
            .output;
    }

    std::vector<std::string> shownPages;
};

// Each shape's export and pages against golden/summary-<shape>.txt and
// .pages.txt.
TEST_F(StatusSummary, EachShapePrintsAndExportsItsBands) {
    struct Case {
        const char* name;
        std::function<void()> fill;
        int pages;
        bool subcontracts = true;
    };
    const std::vector<Case> cases{
        // Each job on a page of its own, then the report totals without a heading.
        {"by-job", [] { APL.ReportFormat = "S"; }, 3},
        // Each subcontractor on its page by name, job and code heading each line.
        {"by-subcontractor-by-name", [] { APL.ReportFormat = "S", APL.NameTo = "S", APL.PrintOrder = "A"; }, 5},
        // The totals alone, the jobs one after another.
        {"totals-by-job", [] { APL.ReportFormat = "T"; }, 1},
        // A blank format: the totals of each vendor, material lines, one of no vendor.
        {"totals-by-vendor-materials", [] { APL.ReportFormat = "", APL.NameTo = "S", APL.DuplicateAmount = 1; }, 1, false},
        {"materials-landscape", [] { APL.ReportFormat = "S", APL.DuplicateAmount = 1, APL.Orientation = "L"; }, 2, false},
        // J2 within 50 billed (30) and paid (-20) is left out into the differential.
        {"totals-uncompleted-tolerance-50", [] {
             APL.ReportFormat = "T", APL.NonJob = 1, APL.FPTo = rt::Dec<5, 0>(50);
         }, 1},
        // Per subcontractor nothing is left out and no differential prints.
        {"totals-by-subcontractor-uncompleted", [] {
             APL.ReportFormat = "X", APL.NameTo = "S", APL.NonJob = 1, APL.FPTo = rt::Dec<5, 0>(50);
         }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = dir.file(std::string(c.name) + ".txt");
        print(addFormat(c.fill), file, c.pages, c.subcontracts);
        const std::filesystem::path golden = std::filesystem::path(__FILE__).parent_path() / "golden";
        std::string rows;
        for (const std::string& row : exportRows(file)) rows += row + "\n";
        vlmtest::expectGoldenFile(golden / ("summary-" + std::string(c.name) + ".txt"), rows);
        std::string drawn;
        for (const std::string& page : shownPages) drawn += page;
        vlmtest::expectGoldenFile(golden / ("summary-" + std::string(c.name) + ".pages.txt"), drawn);
    }
}

// The PDF is sound; its last page holds the report totals alone, whose
// current contract, billed net and balance plain SQL over the books gives.
// The summary and the totals report agree on every report total, and the
// detailed report on the contract and billed ones: only the paid figures
// differ, by the retention the payments paid.
TEST_F(StatusSummary, TheReportTotalsAreTheBooks) {
    const std::string summary = dir.file("summary.txt"), totals = dir.file("totals.txt"),
                      detailed = dir.file("detailed.txt");
    print(addFormat([] { APL.ReportFormat = "S"; }), summary, 3);
    expectSoundPdf(pdf());
    const std::vector<pdftest::Word> last = pdftest::pageWords(pdf(), pdftest::pageCount(pdf()));
    ASSERT_EQ(pdftest::pageCount(pdf()), 3);
    EXPECT_EQ(wordsRightOf(last, {"Current", "Contract:"}, nullptr) + "|" + wordsRightOf(last, {"Billed:"}, nullptr),
              reportTotalsBySql());
    EXPECT_EQ(wordsRightOf(last, {"Report", "Totals"}, nullptr), "");
    EXPECT_EQ(pdftest::pageText(pdf(), 3).find("Subcontractor Status Summary"), std::string::npos);
    print(addFormat([] { APL.ReportFormat = "T"; }), totals, 1);
    EXPECT_EQ(reportTotalsRows(summary), reportTotalsRows(totals));
    EXPECT_NE(pdftest::pageText(pdf(), 1).find("Subcontractor Status Totals"), std::string::npos);
    print(addFormat([] { APL.ReportFormat = "D"; }), detailed, 4);
    const std::vector<std::string> detail = reportTotalsRows(detailed), sums = reportTotalsRows(summary);
    ASSERT_EQ(detail.size(), 5u);
    EXPECT_EQ(detail[1], sums[1]);  // original contract, billed gross to balance
    EXPECT_EQ(detail[3], sums[3]);  // current contract
    EXPECT_NE(detail[1].find("|Billed:|7,140.00|"), std::string::npos) << detail[1];
}

// A number that names no format, and a format whose selection finds no cost
// line, print nothing and count the invoices on file.
TEST_F(StatusSummary, NothingToPrintCountsTheInvoices) {
    const std::string count = sql("SELECT COUNT(*) FROM APINV");
    const std::string said = "Your Limits have excluded all " + count.substr(0, count.size() - 1) + " records!";
    REPORTFILTER = "999";
    user.window("Generating Report").answer(1, said);
    PrintAPSubStatSummary();
    EXPECT_EQ(GLOBALRESPONSE, 2);
    const uint32_t none = addFormat([] {
        APL.ReportFormat = "S";
        APL.SelectedJobs = 1;
        APL.JobFrom = APL.JobTo = "J9";
    });
    {
        vlmtest::OpenedFiles files{&APL};
        APL.LimitID = none;
        ASSERT_EQ(APL.GET(APL.key("KEYLIMITID")), 0);
    }
    REPORTFILTER = std::to_string(none);
    user.window("Generating Report").answer(1, said);
    PrintAPSubStatServer();
    EXPECT_EQ(GLOBALRESPONSE, 2);
}

// An invoice file that cannot be read to its end is no shorter one: the run
// says which file failed and prints nothing, neither the summary nor the
// detail.
TEST_F(StatusSummary, ADamagedInvoiceFileEndsTheRunWithNothingPrinted) {
    const vlmtest::DamagedColumn damaged(dir.path().string(), "APINV", "ApprovedAmount", "InvoiceNo = 'X-1'");
    for (const char* shape : {"S", "D"}) {
        SCOPED_TRACE(shape);
        const uint32_t format = addFormat([&] { APL.ReportFormat = shape; });
        {
            vlmtest::OpenedFiles files{&APL};
            APL.LimitID = format;
            ASSERT_EQ(APL.GET(APL.key("KEYLIMITID")), 0);
        }
        REPORTFILTER = std::to_string(format);
        GLO.PRINTPREVIEW = 0;
        user.window("Printing Report")
            .answer(1, "Getting JCCOH")
            .answer(1, "attempting to access a record from the APINV file.");
        PrintAPSubStatServer();
        GLO.PRINTPREVIEW = 1;
        EXPECT_EQ(user.messages().back().title, "Record Retrieval Error");
        EXPECT_EQ(GLOBALRESPONSE, 2);
        EXPECT_TRUE(vlmtest::filesEndingIn(dir.path() / "Spool", ".pdf").empty());
        EXPECT_FALSE(std::filesystem::exists(pdf()));
    }
}

}  // namespace
