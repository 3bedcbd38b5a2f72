// The detailed aging report through the print server: every invoice in full
// with its lines, its checks and what remains, the void pair's references,
// job sections and the paid row; the PDF's net due per vendor and for the
// run as plain SQL reads the books.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "aging_reports_fixture.h"

namespace {

using DetailedAging = agingtest::AgingReports;

TEST_F(DetailedAging, EachShapeExportsItsRows) {
    struct Case {
        const char* name;
        std::function<void(APLIMITSRecord&)> shape;
        int pages;
    };
    const std::vector<Case> cases{
        {"open-and-ready", [](APLIMITSRecord&) {}, 1},
        {"job-sections-fully-paid-insurance",
         [](APLIMITSRecord& f) { f.SeparateByJob = 1, f.PayStatusPaid = 1, f.SelectedInvoices = 1; }, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printShape("De", "detail", c.name, c.shape, false, c.pages);
    }
}

// Two checks on one invoice: one heading, a line each; the void pair names
// each other and prints no payments.
TEST_F(DetailedAging, ChecksAndVoidsInTheInvoiceBlock) {
    print(addFormat("De", {}), dir.file("detail.txt"));
    const std::vector<std::string> rows = exportRows(dir.file("detail.txt"));
    auto count = [&](const std::string& text) {
        return std::count_if(rows.begin(), rows.end(),
                             [&](const std::string& row) { return row.find(text) != std::string::npos; });
    };
    EXPECT_EQ(count("Payment Information:"), 1);
    EXPECT_EQ(count("CK# 1001"), 1);
    EXPECT_EQ(count("CK# 1002"), 1);
    EXPECT_EQ(count("|Voided by Ref #5|"), 1);  // invoice 2, the smaller id
    EXPECT_EQ(count("|Voids Ref #2|"), 1);
    EXPECT_EQ(count("Entered twice"), 1);
    EXPECT_EQ(count("ON HOLD!!!"), 1);
}

TEST_F(DetailedAging, ThePdfTotalsMatchTheBooks) {
    print(addFormat("De", {}), dir.file("detail.txt"));
    const std::string pdf = dir.file("Aging Report.pdf");
    expectSoundPdf(pdf);
    const std::string printed = wordsRightOf(pdf, {"Net", "Due:"});
    EXPECT_EQ(printed, netDueBySql());
    EXPECT_EQ(printed, "750.00|460.00|1 210.00");
}

}  // namespace
