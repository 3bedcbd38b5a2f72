// The standard aging report through the print server, over posted books:
// the export read back by a second parser, the PDF by qpdf, pdffonts and
// pdftotext, whose totals a plain SQL reading of the books must match.

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "aging_books.h"
#include "support/golden_file.h"
#include "suite/data/globals_queues.h"
#include "vlmap/aging/print_server.h"
#include "vlmap/frame/formats/format_file.h"
#include "vlmap/frame/pdf/pdf_tools.h"
#include "vlmap/frame/road/pdf_request.h"

namespace {

using ::testing::HasSubstr;
using agingtest::T;

rt::Decimal dec(const char* text) { return rt::Decimal::fromText(text); }

class StandardAging : public agingtest::AgingBooks {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(AgingBooks::SetUp());
        GLO.PRINTPREVIEW = 1;
        UNIVERSALREPORT = EMAILME = EXPORTME = 0;
        vlmap::PDFME = 0;
        RXQUEUE.free();
        checkbooks::vendor(12, "Acme Supply");
        checkbooks::vendor(14, "Bolt Rentals");
        {
            vlmtest::OpenedFiles files{&APV};
            APV.VendorID = 12;
            ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
            APV.Phone = "555-0100";
            APV.WCompFile = 1;
            APV.WCompCarrier = "State Fund";
            APV.WCompPolicy = "WC-1";
            APV.WCompExpire = T + 30;
            APV.WCompCoverage = dec("1000000.00");
            APV.WCompSurcharge = dec("2.50");
            ASSERT_EQ(APV.PUT(), 0);
        }
        // Acme: one invoice paid in part by checks 1001 and 1002, one held.
        checkbooks::invoice({.id = 1, .vendor = 12, .approved = "1000.00", .pending = "500.00"});
        checkbooks::payment({.id = 1, .invoice = 1, .check = "1001", .paid = "300.00", .date = T - 3});
        checkbooks::payment({.id = 2, .invoice = 1, .check = "1002", .paid = "200.00", .date = T - 1});
        checkbooks::invoice({.id = 2, .vendor = 12, .approved = "250.00"});
        // Bolt: a job invoice with a long number and 150.00 selected, one
        // paid in full, one with a discount and a dispute.
        checkbooks::invoice({.id = 3, .vendor = 14, .approved = "400.00", .pending = "150.00"});
        checkbooks::payment({.id = 4, .invoice = 3, .paid = "150.00"});
        checkbooks::invoice({.id = 4, .vendor = 14, .approved = "80.00", .pending = "80.00"});
        checkbooks::payment({.id = 5, .invoice = 4, .check = "1003", .paid = "80.00", .date = T - 2});
        checkbooks::invoice({.id = 5, .vendor = 14, .approved = "60.00"});
        checkbooks::postCheckRun({1, 2, 5});
        change(1, [] { API.DueDate = T - 45, API.InvoiceDate = T - 75; });
        change(2, [] { API.DueDate = T + 5, API.HoldPayment = 1, API.HoldReason = "Waiting on lien"; });
        change(3, [] { API.DueDate = T - 100, API.JobID = "J1", API.InvoiceNo = "INV-2026-0000000003"; });
        change(4, [] { API.DueDate = T - 10; });
        change(5, [] {
            API.DueDate = T - 20, API.InvoiceNo = "NOJOB-LONG-NUMBER-5", API.DisuptedReason = "Short shipped";
            API.Discount = dec("6.00"), API.DiscountExpires = T - 2;
        });
    }

    static uint32_t addFormat(APLIMITSRecord f) {
        vlmtest::OpenedFiles files{&APL};
        APL.record() = f;
        APL.Report = "Posted Invoice Analysis";
        APL.ReportTitle = "Aging";
        APL.ReportFormat = "St";
        APL.PayStatusOpen = APL.PayStatusReady = 1;
        EXPECT_EQ(APL.ADD(), 0) << rt::ERROR();
        return APL.LimitID;
    }
    // Prints the format through the server, previewed, its export written
    // to `exported` and its PDF made for the e-mail.
    void print(uint32_t format, const std::string& exported) {
        {
            vlmtest::OpenedFiles files{&APL};
            APL.LimitID = format;
            ASSERT_EQ(APL.GET(APL.key("KEYLIMITID")), 0);
        }
        REPORTFILTER = std::to_string(format);
        user.window("Generating Report")
            .window("Print Preview")
            .press("?Extra:1")
            .press("?Extra:3")
            .press("?Close")
            .window("Generating PDF")
            .answerFile(exported);
        PrintAPAgingServer();
    }
    // The export's rows as Python's csv module reads them, one line each,
    // cells joined by "|".
    static std::vector<std::string> exportRows(const std::string& file) {
        const pdftest::ToolRun read = pdftest::runTool({"python3", "-c", R"(import csv, sys
with open(sys.argv[1], newline='', encoding='cp1252') as f:
    for row in csv.reader(f, delimiter='\t', quoting=csv.QUOTE_NONE):
        print('|'.join(row))
)",
                                                        file});
        std::vector<std::string> rows;
        std::string::size_type at = 0, end;
        while ((end = read.output.find('\n', at)) != std::string::npos) {
            rows.push_back(read.output.substr(at, end - at));
            at = end + 1;
        }
        return rows;
    }
};

// Each shape of the format through print and export: the export's rows as
// a second parser reads them against their golden files.
TEST_F(StandardAging, EachShapeExportsItsRows) {
    struct Case {
        const char* name;
        std::function<void(APLIMITSRecord&)> shape;
        bool generic = false;
    };
    const std::vector<Case> cases{
        {"open-and-ready", [](APLIMITSRecord&) {}},
        {"fully-paid-with-insurance", [](APLIMITSRecord& f) { f.PayStatusPaid = 1, f.SelectedInvoices = 1; }},
        {"job-sections", [](APLIMITSRecord& f) { f.SeparateByJob = 1, f.PayStatusPaid = 1; }},
        {"landscape-shaded-generic",
         [](APLIMITSRecord& f) { f.Orientation = "L", f.ColorBars = 1, f.BarColor = vlmap::kDefaultBarColour; },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        APLIMITSRecord f;
        c.shape(f);
        GENERIC = c.generic ? 1 : 0;
        RXQUEUE.free();
        const std::string file = dir.file(std::string(c.name) + ".txt");
        print(addFormat(f), file);
        std::string rows;
        for (const std::string& row : exportRows(file)) rows += row + "\n";
        vlmtest::expectGoldenFile(std::filesystem::path(__FILE__).parent_path() / "golden" /
                                      ("standard-" + std::string(c.name) + ".txt"),
                                  rows);
        if (c.generic) EXPECT_THAT(pdftest::infoValue(dir.file("Aging Report.pdf"), "Page size"), HasSubstr("792 x 612"));
    }
    GENERIC = 0;
}

// The PDF read back: sound, its fonts embedded, each vendor's and the run's
// net due where the AGING ANALYSIS block prints them, as plain SQL over the
// books computes them.
TEST_F(StandardAging, ThePdfTotalsMatchTheBooks) {
    print(addFormat({}), dir.file("aging.txt"));
    const std::string pdf = dir.file("Aging Report.pdf");
    EXPECT_EQ(pdftest::runTool({"qpdf", "--check", pdf}).status, 0);
    const pdftest::ToolRun fonts = pdftest::runTool({"pdffonts", pdf});
    EXPECT_EQ(fonts.status, 0);
    EXPECT_THAT(fonts.output, HasSubstr("LiberationSansNarrow"));
    std::string printed;
    const std::vector<pdftest::Word> words = pdftest::pageWords(pdf, 1);
    for (std::size_t i = 0; i + 1 < words.size(); ++i) {
        if (words[i].text != "Net" || words[i + 1].text != "Due:") continue;
        // The amount: the words right of the label on its line (the
        // picture groups thousands with a blank).
        std::string amount;
        for (const pdftest::Word& w : words)
            if (std::abs(w.yMin - words[i].yMin) < 2 && w.xMin > words[i + 1].xMax) {
                EXPECT_GT(w.xMin, 500.0) << w.text;  // the block's right column
                amount += (amount.empty() ? "" : " ") + w.text;
            }
        printed += (printed.empty() ? "" : "|") + amount;
    }
    const pdftest::ToolRun sql = pdftest::runTool({"python3", "-c", R"py(import sqlite3, sys
db = sqlite3.connect(sys.argv[1])
rows = db.execute("""
SELECT SUM(i.ApprovedAmount - i.RetentionBillingsApplied - COALESCE(p.Paid, 0) - (i.Retention - i.RetentionBillingsApplied))
FROM APINV i JOIN APVENDOR v ON v.VendorID = i.VendorID
LEFT JOIN (SELECT InvoiceID, SUM(AmountPaid + Discount) AS Paid FROM APINVPMT WHERE FPPosted <> 0 GROUP BY InvoiceID) p
  ON p.InvoiceID = i.InvoiceID
WHERE UPPER(i.PayStatusFlag) IN ('O', 'U') GROUP BY i.VendorID ORDER BY UPPER(v.VendorName)""").fetchall()
amounts = [r[0] / 100 for r in rows]
print('|'.join('{:,.2f}'.format(a).replace(',', ' ') for a in amounts + [sum(amounts)]), end='')
)py",
                                                   dir.file("company.db")});
    EXPECT_EQ(printed, sql.output);
    EXPECT_EQ(printed, "750.00|460.00|1 210.00");
}

// "Nothing to Print..." counts the invoices the limits left out.
TEST_F(StandardAging, NothingSelectedSaysWhy) {
    APLIMITSRecord f;
    f.SelectedVendors = 1;
    f.VendorFrom = f.VendorTo = 99;
    REPORTFILTER = std::to_string(addFormat(f));
    user.window("Generating Report").answer(1, "Your Limits have excluded all 5 records!");
    PrintAPAgingServer();
    EXPECT_EQ(GLOBALRESPONSE, 2);
}

}  // namespace
