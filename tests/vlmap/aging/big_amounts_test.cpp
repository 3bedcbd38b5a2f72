// Amounts at the limits of their fields never stop a report: an insurance
// coverage as wide as the vendor form takes it, and a vendor whose invoices
// sum past 10^13. Each aging report runs to its end; a figure wider than its
// picture prints as the picture's overflow marks, read back by pdftotext,
// and the export is read back by a second parser.

#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "aging_reports_fixture.h"
#include "support/folder_files.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class BigAmounts : public agingtest::AgingReports {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(AgingReports::SetUp());
        {
            vlmtest::OpenedFiles files{&APV, &EXP};
            APV.VendorID = 12;
            ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
            APV.WCompCoverage = rt::Decimal::fromText("9999999999999.99");  // the field's limit
            ASSERT_EQ(APV.PUT(), 0);
            EXP.CLEAR();
            EXP.ExpireID = 1;
            EXP.VendorID = 12;
            EXP.Document = "Umbrella";
            EXP.Carrier = "Coastal Mutual";
            EXP.ExpireDate = agingtest::T + 60;
            EXP.Certificate = 1;
            EXP.Coverage = rt::Decimal::fromText("1000000000.00");
            ASSERT_EQ(EXP.ADD(), 0) << rt::ERROR();
        }
        // Two invoices near the amount field's limit, on two payables
        // accounts (each account's balance stays within its own field):
        // Acme's totals pass 10^13.
        checkbooks::invoice({.id = 6, .vendor = 12, .approved = "9999999990000.00"});
        checkbooks::invoice({.id = 7, .vendor = 12, .type = "S", .approved = "9999999990000.00"});
        change(6, [] { API.DueDate = agingtest::T - 5; });
        change(7, [] { API.DueDate = agingtest::T - 5; });
    }

    // The report's PDF (the one PDF the run wrote) as text.
    std::string printedText(const char* code) {
        for (const auto& pdf : vlmtest::filesEndingIn(dir.path(), ".pdf")) std::filesystem::remove(pdf);
        APLIMITSRecord f;
        f.SelectedInvoices = 1;  // with the vendors' insurance
        RXQUEUE.free();
        exported = dir.file(std::string(code) + ".txt");
        print(addFormat(code, f), exported);
        const auto pdfs = vlmtest::filesEndingIn(dir.path(), ".pdf");
        if (pdfs.size() != 1) return "PDFs written: " + std::to_string(pdfs.size());
        expectSoundPdf(pdfs.front());
        std::string text;
        for (int page = 1; page <= pdftest::pageCount(pdfs.front()); ++page)
            text += pdftest::pageText(pdfs.front(), page);
        return text;
    }

    std::string exported;
};

TEST_F(BigAmounts, EveryAgingReportRunsToItsEnd) {
    struct Case {
        const char* code;
        bool insurance;  // the report prints the vendors' insurance
    };
    for (const Case c : {Case{"St", true}, Case{"De", true}, Case{"Su", true}, Case{"Ag", true}, Case{"To", false}}) {
        SCOPED_TRACE(c.code);
        const std::string text = printedText(c.code);
        // The totals past 10^13 print as overflow marks; the run finished
        // (the grand totals stand at its end).
        EXPECT_THAT(text, HasSubstr("####"));
        EXPECT_THAT(text, HasSubstr("Grand Totals"));
        const std::vector<std::string> rows = exportRows(exported);
        ASSERT_FALSE(rows.empty());
        std::string all;
        for (const std::string& row : rows) all += row + "\n";
        EXPECT_THAT(all, HasSubstr("Net Due:|###"));
        if (!c.insurance) continue;
        // The certificate of a billion prints whole; the widest coverage
        // the vendor form takes is read whole into the insurance block.
        EXPECT_THAT(text, HasSubstr("1 000 000 000.00"));
        EXPECT_THAT(all, HasSubstr("|1,000,000,000.00|"));
        EXPECT_THAT(all, HasSubstr("|Workers Compensation|"));
    }
}

}  // namespace
