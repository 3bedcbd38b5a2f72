// The aged open payables report through the print server: each open
// invoice's amount due under the age column of its due date, the two-line
// totals blocks, "Fully Paid" never selecting, the retainage kept in or out
// of the amount by what the invoice records; the PDF's grand totals at
// their columns as plain SQL ages the books.

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "aging_reports_fixture.h"

namespace {

using ::testing::HasSubstr;
using agingtest::T;

using AgedOpen = agingtest::AgingReports;

TEST_F(AgedOpen, EachShapeExportsItsRows) {
    struct Case {
        const char* name;
        std::function<void(APLIMITSRecord&)> shape;
        bool generic = false;
        int pages = 1;
    };
    const std::vector<Case> cases{
        {"open-and-ready", [](APLIMITSRecord&) {}},
        // "Fully Paid" changes nothing beside "Open".
        {"job-sections-insurance",
         [](APLIMITSRecord& f) { f.SeparateByJob = 1, f.SelectedInvoices = 1, f.PayStatusPaid = 1; }, false, 3},
        {"landscape-shaded-generic-oldest-first",
         [](APLIMITSRecord& f) {
             f.Orientation = "L", f.ColorBars = 1, f.BarColor = vlmap::kDefaultBarColour, f.InvoicePrintOrder = "D";
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printShape("Ag", "aged", c.name, c.shape, c.generic, c.pages);
        if (c.generic) {
            EXPECT_THAT(pdftest::infoValue(dir.file("Aging Report.pdf"), "Page size"), HasSubstr("792 x 612"));
        }
    }
}

// The run's line: gross due, discount and the five ages, each amount under
// its column's heading, as plain SQL over the books ages them.
TEST_F(AgedOpen, ThePdfGrandTotalsMatchTheBooks) {
    print(addFormat("Ag", {}), dir.file("aged.txt"));
    const std::string pdf = dir.file("Aging Report.pdf");
    expectSoundPdf(pdf);
    std::vector<pdftest::Word> amounts;
    const std::string printed = wordsRightOf(pdf, {"Grand", "Totals:"}, &amounts);
    const pdftest::ToolRun sql = pdftest::runTool({"python3", "-c", R"py(import sqlite3, sys
today = int(sys.argv[2])
db = sqlite3.connect(sys.argv[1])
gross, ages = 0, [0] * 5
for due, open_, aged in db.execute("""
SELECT i.DueDate, i.ApprovedAmount - i.RetentionBillingsApplied - COALESCE(p.Paid, 0),
       i.ApprovedAmount - COALESCE(p.Paid, 0) - i.Retention
FROM APINV i LEFT JOIN (SELECT InvoiceID, SUM(AmountPaid + Discount) AS Paid FROM APINVPMT
                        WHERE FPPosted <> 0 GROUP BY InvoiceID) p ON p.InvoiceID = i.InvoiceID
WHERE UPPER(i.PayStatusFlag) IN ('O', 'U')"""):
    age = today - due
    bucket = 4 if due == 0 or age > 90 else 0 if age <= 0 else 1 if age <= 30 else 2 if age <= 60 else 3
    gross += open_
    ages[bucket] += aged
money = lambda c: '{:,.2f}'.format(c / 100).replace(',', ' ')
print(' '.join(['Gross', 'Due:', money(gross), 'Discount:', money(0)] + [money(a) for a in ages]), end='')
)py",
                                                   dir.file("company.db"), std::to_string(T)});
    EXPECT_EQ(printed, sql.output);
    EXPECT_EQ(printed, "Gross Due: 1 210.00 Discount: 0.00 250.00 60.00 500.00 0.00 400.00");
    // The ages' right edges: the band's place plus the column's, in points.
    const double rightEdge[] = {3573, 4344, 5135, 5896, 6667};
    ASSERT_EQ(amounts.size(), 11u);  // "1 210.00" is two words
    for (std::size_t b = 0; b < 5; ++b)
        EXPECT_NEAR(amounts[6 + b].xMax, (500 + rightEdge[b] + 1000) * 0.072, 1.5) << amounts[6 + b].text;
}

// The amount due by what the invoice records: without payments or a
// discount taken the retainage stays in it; with both it comes out. An
// invoice no longer open prints no line but counts in its vendor's totals.
TEST_F(AgedOpen, TheAmountDueFollowsWhatTheInvoiceRecords) {
    checkbooks::invoice({.id = 6, .vendor = 12, .approved = "1000.00", .retention = "100.00"});
    checkbooks::invoice({.id = 7, .vendor = 12, .approved = "1000.00", .retention = "100.00", .pending = "500.00",
                         .pendingDiscount = "10.00"});
    checkbooks::payment({.id = 6, .invoice = 7, .check = "1010", .paid = "500.00", .discount = "10.00", .date = T - 1});
    checkbooks::postCheckRun({6});
    change(6, [] { API.DueDate = T, API.InvoiceNo = "RET-ONLY"; });
    change(7, [] { API.DueDate = T, API.InvoiceNo = "PAID-DISC"; });
    APLIMITSRecord f;
    f.SelectedVendors = 1;
    f.VendorFrom = f.VendorTo = 12;
    print(addFormat("Ag", f), dir.file("aged.txt"));
    std::vector<std::string> lines;
    for (const std::string& row : exportRows(dir.file("aged.txt")))
        if (row.starts_with("RET-ONLY") || row.starts_with("PAID-DISC")) lines.push_back(row);
    EXPECT_EQ(lines, (std::vector<std::string>{"RET-ONLY|||0|100.00|0.00|0.00|6/30/26|1,000.00",
                                               "PAID-DISC|||0|100.00|0.00|-10.00|6/30/26|390.00"}));
}

// "Fully Paid" alone selects nothing, and the saved format keeps it.
TEST_F(AgedOpen, FullyPaidAloneSelectsNothing) {
    APLIMITSRecord f;
    f.PayStatusPaid = 1;
    const uint32_t format = addFormat("Ag", f);
    {
        vlmtest::OpenedFiles files{&APL};
        APL.LimitID = format;
        ASSERT_EQ(APL.GET(APL.key("KEYLIMITID")), 0);
        APL.PayStatusOpen = APL.PayStatusReady = 0;
        APL.DateLimitType = "D";
        APL.LabelFormat = "1-30";
        ASSERT_EQ(APL.PUT(), 0);
    }
    REPORTFILTER = std::to_string(format);
    user.window("Generating Report").answer(1, "Your Limits have excluded all 5 records!");
    PrintAPAgingServer();
    vlmtest::OpenedFiles files{&APL};
    APL.LimitID = format;
    ASSERT_EQ(APL.GET(APL.key("KEYLIMITID")), 0);
    EXPECT_EQ(APL.PayStatusPaid, 1);
    EXPECT_EQ(APL.DateFrom, T - 30);  // the preset's dates saved
}

}  // namespace
