// The aging summary report through the print server: each vendor's block
// and no invoice lines, job sections, the paid row, insurance; the PDF's
// net due per vendor and for the run as plain SQL reads the books.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "aging_reports_fixture.h"

namespace {

using AgingSummary = agingtest::AgingReports;

TEST_F(AgingSummary, EachShapeExportsItsRows) {
    struct Case {
        const char* name;
        std::function<void(APLIMITSRecord&)> shape;
        int pages;
    };
    const std::vector<Case> cases{
        {"open-and-ready", [](APLIMITSRecord&) {}, 1},
        // A vendor on two jobs prints in both sections, with each one's totals.
        {"job-sections-fully-paid-insurance",
         [](APLIMITSRecord& f) { f.SeparateByJob = 1, f.PayStatusPaid = 1, f.SelectedInvoices = 1; }, 3},
        {"page-per-vendor-less-discounts", [](APLIMITSRecord& f) { f.Overpayments = 1, f.SelectedCostCodes = 1; }, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string file = printShape("Su", "summary", c.name, c.shape, false, c.pages);
        for (const std::string& row : exportRows(file)) EXPECT_EQ(row.find("INV"), std::string::npos) << row;
    }
}

TEST_F(AgingSummary, ThePdfTotalsMatchTheBooks) {
    print(addFormat("Su", {}), dir.file("summary.txt"));
    const std::string pdf = dir.file("Aging Report.pdf");
    expectSoundPdf(pdf);
    const std::string printed = wordsRightOf(pdf, {"Net", "Due:"});
    EXPECT_EQ(printed, netDueBySql());
    EXPECT_EQ(printed, "750.00|460.00|1 210.00");
    EXPECT_EQ(wordsRightOf(pdf, {"Vendor", "Totals:"}).find("Current"), 0u);
    EXPECT_EQ(pdftest::pageText(pdf, 1).find("INV1"), std::string::npos);  // no invoice lines
}

}  // namespace
