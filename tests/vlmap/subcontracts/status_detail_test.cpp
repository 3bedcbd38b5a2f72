// The detailed subcontract status report through the print server: its
// pages and export in each shape (per job, per subcontractor, materials,
// landscape, accrual, tolerance), its PDF read back against plain SQL over
// the books, and the silent run's PDF under its name.

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/errors.h"
#include "subcontract_books.h"
#include "suite/books/books.h"
#include "suite/books/posting_books.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/jc_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "support/golden_file.h"
#include "support/opened_files.h"
#include "vlmap/frame/road/report_readback.h"
#include "vlmap/frame/road/pdf_request.h"
#include "vlmap/subcontracts/status_formats.h"
#include "vlmap/subcontracts/status_server.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class StatusDetail : public subtest::SubcontractBooks, public reporttest::ReportReadback {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(SubcontractBooks::SetUp());
        std::vector<uint32_t> ids;
        ASSERT_NO_FATAL_FAILURE(postLineBooks(ids));
        const rt::Date june20 = rt::DATE(6, 20, 2026);
        // J2's subcontract (its vendor not on file): billed 2,470 against
        // 2,500, of which 2,520 paid: 30 left to bill, 20 overpaid.
        costLine("J1", "0600M", 0, "400.00");
        books::postInvoices(
            4, {{.vendor = 14, .type = "S", .number = "S-20", .date = june20, .amount = "2520.00", .job = "J2",
                 .costCode = "0200S", .lines = {{.amount = "2520.00", .account = postingbooks::account::Expense}},
                 .paidBy = books::HandCheck{"804", june20, postingbooks::account::Checking}},
                {.vendor = 14, .number = "CR-21", .date = june20, .amount = "-50.00", .job = "J2",
                 .lines = {{.amount = "-50.00", .job = "J2", .costCode = "0200S"}}},
                {.vendor = 12, .number = "M-22", .date = june20, .amount = "180.00", .job = "J1",
                 .lines = {{.amount = "180.00", .job = "J1", .costCode = "0100M"}}}});
        books::job({.id = "J1", .name = "Job J1", .more = [](JCHEADERRecord& j) {
                        j.CurrentContract = rt::Decimal::fromText("25000.00");
                    }});
        vlmtest::OpenedFiles files{&APV, &EXP};
        // Vendor 13 with both address lines, phone, ids and insurance; 12 with the second line only.
        const auto vendor = [](uint32_t id, const std::function<void()>& fill) {
            APV.VendorID = id;
            ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
            fill();
            ASSERT_EQ(APV.PUT(), 0);
        };
        vendor(13, [] {
            APV.Address = "12 Mill Road", APV.Address2 = "Unit 4", APV.City = "Fairview", APV.State = "OR";
            APV.Zip = "97024", APV.Phone = "555-0113", APV.FederalID = "93-1234567";
            APV.WCompExpire = rt::DATE(9, 30, 2026), APV.LiabExpire = rt::DATE(12, 31, 2026);
        });
        vendor(12, [] { APV.Address2 = "PO Box 9", APV.City = "Salem", APV.State = "OR"; });
        const std::pair<const char*, rt::Date> documents[] = {
            {"Auto", rt::DATE(3, 1, 2027)}, {"Umbrella", 0}, {"Bond", rt::DATE(5, 1, 2027)},
            {"Pollution", rt::DATE(6, 1, 2027)}, {"Crane", rt::DATE(7, 1, 2027)}};
        for (const auto& [document, expires] : documents) {
            EXP.CLEAR();
            EXP.VendorID = 13;
            EXP.Document = document;
            EXP.ExpireDate = expires;
            ASSERT_EQ(EXP.ADD(), 0) << rt::ERROR();
        }
        GLO.PRINTPREVIEW = 1;
        UNIVERSALREPORT = EMAILME = EXPORTME = 0;
        vlmap::PDFME = 0;
        COMPANYNAME = "Harbour Builders";
    }

    static uint32_t addFormat(const std::function<void()>& fill) {
        vlmtest::OpenedFiles files{&APL};
        APL.CLEAR();
        vlmap::SetSubcontractDefaults();
        APL.ReportTitle = "Status";
        APL.NameTo = "J";
        APL.Orientation = "P";
        fill();
        EXPECT_EQ(APL.ADD(), 0) << rt::ERROR();
        return APL.LimitID;
    }

    // The change order of J1's 0300S whose header is missing is told as the
    // report gathers the line.
    void expectMissingHeader() { user.answer(1, "Record Not Found Getting JCCOH"); }

    // Prints the format through the server, previewed: the previewer must
    // show `pages` pages (kept as text in `shownPages`); the export goes to
    // `exported` and the PDF is made for the e-mail.
    void print(uint32_t format, const std::string& exported, int pages, bool subcontracts = true) {
        user.window("Generating Report");
        if (subcontracts) expectMissingHeader();
        user.window("Print Preview");
        readPreviewPages(user, pages, shownPages);
        exportPreview(user, exported, true);
        runServer(format);
    }
    // The format into the APLIMITS buffer and its number (or `filter`) into
    // REPORTFILTER, as the browse hands it, and the print server run.
    static void runServer(uint32_t format, const std::string& filter = "") {
        {
            vlmtest::OpenedFiles files{&APL};
            APL.LimitID = format;
            ASSERT_EQ(APL.GET(APL.key("KEYLIMITID")), 0);
        }
        REPORTFILTER = filter.empty() ? std::to_string(format) : filter;
        PrintAPSubStatServer();
    }

    // One shape: its pages against golden/status-<shape>.pages.txt and its
    // export, as Python's csv module reads it, against golden/status-<shape>.txt;
    // the export's rows.
    std::string printShape(const std::string& shape, const std::function<void()>& fill, int pages, bool subcontracts) {
        RXQUEUE.free();
        const std::string file = dir.file(shape + ".txt");
        print(addFormat(fill), file, pages, subcontracts);
        const std::filesystem::path golden = std::filesystem::path(__FILE__).parent_path() / "golden";
        std::string drawn, rows;
        for (const std::string& page : shownPages) drawn += page;
        for (const std::string& row : exportRows(file)) rows += row + "\n";
        vlmtest::expectGoldenFile(golden / ("status-" + shape + ".pages.txt"), drawn);
        vlmtest::expectGoldenFile(golden / ("status-" + shape + ".txt"), rows);
        return rows;
    }

    std::vector<std::string> shownPages;
};

TEST_F(StatusDetail, EachShapePrintsAndExportsItsBands) {
    struct Case {
        const char* shape;
        std::function<void()> fill;
        int pages;
        bool subcontracts = true;
    };
    const std::vector<Case> cases{
        {"per-job", [] {}, 4},
        {"per-subcontractor-by-name", [] { APL.NameTo = "S", APL.PrintOrder = "A"; }, 5},
        {"materials", [] { APL.DuplicateAmount = 1; }, 2, false},
        {"landscape", [] { APL.Orientation = "L"; }, 5},
        {"accrual", [] { APL.Overpayments = 1, APL.DuplicateNumber = 1; }, 4},
        {"tolerance-50", [] { APL.NonJob = 1, APL.FPTo = rt::Decimal(50); }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        const std::string rows = printShape(c.shape, c.fill, c.pages, c.subcontracts);
        if (std::string(c.shape) != "per-job") continue;
        // The pending change order and its total are exported as printed;
        // the totals rows carry no pending change orders.
        EXPECT_THAT(rows, HasSubstr("\nCO2|P|"));
        EXPECT_THAT(rows, HasSubstr("\n|||Pending:|250.00\n"));
        EXPECT_THAT(rows, Not(HasSubstr("Pending COs")));
    }
}

// The report totals the PDF shows are the books' as plain SQL reads them:
// the current contract of the subcontract lines and, of the invoices filed
// under them or with lines on them (whatever job their headers name), gross,
// retention, backcharges, net and the balance left.
TEST_F(StatusDetail, ThePdfsReportTotalsAreTheBooks) {
    print(addFormat([] {}), dir.file("totals.txt"), 4);
    const std::string pdf = dir.file("Subcontract Status Report.pdf");
    expectSoundPdf(pdf);
    const std::string query = R"py(import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
lines = db.execute("SELECT JobID, EntryMask, CurrentBudget FROM JCCOST WHERE CostType = 'S' AND VendorNo <> 0").fetchall()
current = sum(c for _, _, c in lines)
gross = withheld = remaining = back = net = 0
for job, code, _ in lines:
    for inv, approved, retention, applied, charged, wc in db.execute("""
        SELECT InvoiceID, ApprovedAmount, Retention, RetentionBillingsApplied, BackCharged, WCSurchargeAmount
        FROM APINV WHERE JobID = ? AND CostCode = ? AND Type IN ('S', 'R')""", (job, code)):
        paid = db.execute("SELECT COALESCE(SUM(RetentionPaid), 0) FROM APINVPMT WHERE InvoiceID = ? AND Posted <> 0",
                          (inv,)).fetchone()[0]
        g = approved + charged - (applied - paid)
        gross += g + wc
        withheld += retention
        remaining += retention - applied
        back += charged + wc
        net += g - (retention - applied) - charged
    (amount,) = db.execute("""SELECT COALESCE(SUM(d.TotalAmount), 0) FROM APDETAIL d JOIN APINV i ON i.InvoiceID = d.InvoiceID
        WHERE i.Type NOT IN ('S', 'R') AND d.JobID = ? AND d.CostCode = ?""", (job, code)).fetchone()
    gross += amount
    net += amount
show = lambda v: '{:,.2f}'.format(v / 100).replace(',', ' ')
print(show(current) + '|' + ' '.join(show(v) for v in (gross, withheld, remaining, back, net, current - net - back)), end='')
)py";
    const std::string expected = pdftest::runTool({"python3", "-c", query, dir.file("company.db")}).output;
    const std::string billed = wordsRightOf(pdf, {"Billed:"});
    const std::string reportBilled = billed.substr(billed.rfind('|') + 1);
    EXPECT_EQ(wordsRightOf(pdf, {"Current", "Budget:"}) + "|" + reportBilled, expected);
    EXPECT_EQ(expected, "20 500.00|7 140.00 300.00 300.00 70.00 6 770.00 13 660.00");
}

// In materials mode the invoice's number and date and the totals' row
// captions stand left of the net amount: with a net amount of four digits,
// no two words of the PDF overlap on any line (pdftotext -bbox).
TEST_F(StatusDetail, MaterialsModePrintsNoFigureOverAnother) {
    books::postInvoices(5, {{.vendor = 12, .number = "M-23", .date = rt::DATE(6, 21, 2026), .amount = "4321.00",
                             .job = "J1", .lines = {{.amount = "4321.00", .job = "J1", .costCode = "0100M"}}}});
    const uint32_t format = addFormat([] { APL.DuplicateAmount = 1; });
    UNIVERSALREPORT = 1;
    user.window("Generating Report").window("Generating PDF");
    runServer(format);
    UNIVERSALREPORT = 0;
    const std::string pdf = dir.file("Subcontract Status Report.pdf");
    std::string amounts;
    for (int page = 1; page <= pdftest::pageCount(pdf); ++page) {
        const std::vector<pdftest::Word> words = pdftest::pageWords(pdf, page);
        for (std::size_t i = 0; i < words.size(); ++i) {
            const pdftest::Word& a = words[i];
            if (a.text == "4" || a.text == "321.00") amounts += a.text + " ";
            for (std::size_t j = i + 1; j < words.size(); ++j) {
                const pdftest::Word& b = words[j];
                const bool sameLine = std::abs(a.yMax - b.yMax) < 1.5;  // one baseline, in points
                EXPECT_FALSE(sameLine && a.xMin < b.xMax && b.xMin < a.xMax)
                    << "page " << page << ": \"" << a.text << "\" over \"" << b.text << "\"";
            }
        }
    }
    EXPECT_THAT(amounts, HasSubstr("4 321.00"));  // the invoice's net amount printed
}

// Without dialogs the report goes straight to its PDF under the server's
// name, in the data folder; a selection without cost lines says nothing.
TEST_F(StatusDetail, ASilentRunWritesThePdfUnderItsName) {
    const uint32_t all = addFormat([] {});
    const uint32_t none = addFormat([] { APL.SelectedJobs = 1, APL.JobFrom = "X", APL.JobTo = "Y"; });
    UNIVERSALREPORT = 1;
    user.window("Generating Report");
    expectMissingHeader();
    user.window("Generating PDF").window("Generating Report");
    runServer(all);
    EXPECT_EQ(GLOBALRESPONSE, 1);
    EXPECT_EQ(pdftest::pageCount(dir.file("Subcontract Status Report.pdf")), 4);
    std::filesystem::remove(dir.file("Subcontract Status Report.pdf"));
    const std::size_t told = user.messages().size();
    runServer(none);
    EXPECT_EQ(GLOBALRESPONSE, 2);
    EXPECT_FALSE(std::filesystem::exists(dir.file("Subcontract Status Report.pdf")));
    EXPECT_EQ(user.messages().size(), told);  // no "Nothing to Print..."
    UNIVERSALREPORT = 0;
}

// Previewed, a run that prints nothing says so, counting the invoices: a
// number that names no format, and a selection without cost lines.
TEST_F(StatusDetail, NothingToPrintCountsTheInvoices) {
    const uint32_t none = addFormat([] { APL.SelectedJobs = 1, APL.JobFrom = "X", APL.JobTo = "Y"; });
    for (const std::string& filter : {std::to_string(none + 1), std::to_string(none)}) {
        SCOPED_TRACE(filter);
        user.window("Generating Report").answer(1, "Your Limits have excluded all 11 records!");
        runServer(none, filter);
        EXPECT_EQ(GLOBALRESPONSE, 2);
    }
}

}  // namespace
