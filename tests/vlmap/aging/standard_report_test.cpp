// The standard aging report through the print server, over posted books:
// the export read back by a second parser, the PDF by qpdf, pdffonts and
// pdftotext, whose totals a plain SQL reading of the books must match.

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "aging_reports_fixture.h"
#include "support/folder_files.h"
#include "support/mail_message.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;
using agingtest::T;

using StandardAging = agingtest::AgingReports;

// Each shape of the format through print and export: the export's rows as
// a second parser reads them against their golden files.
TEST_F(StandardAging, EachShapeExportsItsRows) {
    struct Case {
        const char* name;
        std::function<void(APLIMITSRecord&)> shape;
        bool generic = false;
        int pages = 1;
    };
    const std::vector<Case> cases{
        {"open-and-ready", [](APLIMITSRecord&) {}},
        {"fully-paid-with-insurance", [](APLIMITSRecord& f) { f.PayStatusPaid = 1, f.SelectedInvoices = 1; }},
        {"job-sections", [](APLIMITSRecord& f) { f.SeparateByJob = 1, f.PayStatusPaid = 1; }, false, 3},
        {"landscape-shaded-generic",
         [](APLIMITSRecord& f) { f.Orientation = "L", f.ColorBars = 1, f.BarColor = vlmap::kDefaultBarColour; },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        printShape("St", "standard", c.name, c.shape, c.generic, c.pages);
        if (c.generic) {
            EXPECT_THAT(pdftest::infoValue(dir.file("Aging Report.pdf"), "Page size"), HasSubstr("792 x 612"));
        }
    }
}

// The PDF read back: sound, its fonts embedded, each vendor's and the run's
// net due where the AGING ANALYSIS block prints them, as plain SQL over the
// books computes them.
TEST_F(StandardAging, ThePdfTotalsMatchTheBooks) {
    print(addFormat("St", {}), dir.file("aging.txt"));
    const std::string pdf = dir.file("Aging Report.pdf");
    expectSoundPdf(pdf);
    std::vector<pdftest::Word> amounts;
    const std::string printed = wordsRightOf(pdf, {"Net", "Due:"}, &amounts);
    for (const pdftest::Word& w : amounts) EXPECT_GT(w.xMin, 500.0) << w.text;  // the block's right column
    EXPECT_EQ(printed, netDueBySql());
    EXPECT_EQ(printed, "750.00|460.00|1 210.00");
    // The e-mailed copy, read by a MIME parser, carries the same PDF (no
    // addressee, subject or text: the clerk gave none).
    const auto messages = vlmtest::filesEndingIn(dir.path() / "Outbox", ".eml");
    ASSERT_EQ(messages.size(), 1u);
    const std::string attached = dir.file("attached.pdf");
    EXPECT_EQ(vlmtest::readMailMessage(messages.front(), attached), "None |  |  | Aging Report.pdf\n");
    EXPECT_EQ(pdftest::runTool({"cmp", pdf, attached}).status, 0);
}

// A run of more vendors than a group holds (the report fills and prints a
// group of vendors at a time): each vendor prints once, in name order
// across the groups, with the run's totals, as plain SQL reads the books.
// The thirty vendors added are numbered against their names' order.
TEST_F(StandardAging, MoreVendorsThanAGroupPrintInNameOrder) {
    for (std::uint32_t i = 0; i < 30; ++i) {
        checkbooks::vendor(100 + i, "Firm " + std::to_string(200 - i));
        const std::string amount = std::to_string(10 * (i + 1)) + ".00";
        checkbooks::invoice({.id = 10 + i, .vendor = 100 + i, .approved = amount.c_str()});
    }
    APLIMITSRecord f;
    f.InvoicePrintOrder = "P";
    print(addFormat("St", f), dir.file("many.txt"));
    const std::string printed = wordsRightOf(dir.file("Aging Report.pdf"), {"Net", "Due:"});
    EXPECT_EQ(printed, netDueBySql());
    EXPECT_THAT(printed, ::testing::StartsWith("750.00|460.00|300.00|290.00|"));
    EXPECT_THAT(printed, ::testing::EndsWith("|20.00|10.00|5 860.00"));
}

// The void pair's lines name each other and the void's reason; neither
// reads as open to pay or as held, in the PDF and in the export.
TEST_F(StandardAging, TheVoidPairKeepsItsCrossReference) {
    const std::string exported = dir.file("voids.txt");
    print(addFormat("St", {}), exported);
    const std::string text = pdftest::pageText(dir.file("Aging Report.pdf"), 1);
    for (const char* said : {"Voided by Ref #5", "Voids Ref #2", "Reason: Entered twice"})
        EXPECT_THAT(text, HasSubstr(said));
    EXPECT_THAT(text, Not(HasSubstr("HOLD -")));  // the held invoice is the voided one
    std::string rows;
    for (const std::string& row : exportRows(exported)) rows += row + "\n";
    EXPECT_THAT(rows, HasSubstr("|Trade|Voided by Ref #5|2\n"));
    EXPECT_THAT(rows, HasSubstr("|Trade|Voids Ref #2|5\n"));
}

// A TAB, CR or LF in a vendor's name becomes a blank in every aging
// report's export: the name stays one cell and its row keeps its columns.
TEST_F(StandardAging, AControlCharacterInAVendorNameStaysInItsCell) {
    {
        vlmtest::OpenedFiles files{&APV};
        APV.VendorID = 12;
        ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
        APV.VendorName = "Acme\tSupply\r\nWest";
        ASSERT_EQ(APV.PUT(), 0);
    }
    const std::pair<const char*, const char*> cases[] = {
        {"St", "Acme Supply  West||Vendor # 12||555-0100"},
        {"De", "Acme Supply  West||Vendor # 12||555-0100"},
        {"Su", "Acme Supply  West||Vendor # 12||555-0100"},
        {"Ag", "Acme Supply  West||||Vendor # 12||555-0100"},
    };
    for (const auto& [code, heading] : cases) {
        SCOPED_TRACE(code);
        const std::string exported = dir.file(std::string(code) + "-named.txt");
        print(addFormat(code, {}), exported);
        std::vector<std::string> named;
        for (const std::string& row : exportRows(exported))
            if (row.find("West") != std::string::npos) named.push_back(row);
        EXPECT_EQ(named, std::vector<std::string>{heading});
    }
}

// "Nothing to Print..." counts the invoices the limits left out.
TEST_F(StandardAging, NothingSelectedSaysWhy) {
    APLIMITSRecord f;
    f.SelectedVendors = 1;
    f.VendorFrom = f.VendorTo = 99;
    REPORTFILTER = std::to_string(addFormat("St", f));
    user.window("Generating Report").answer(1, "Your Limits have excluded all 5 records!");
    PrintAPAgingServer();
    EXPECT_EQ(GLOBALRESPONSE, 2);
}

// Over fewer invoices the preview's message counts them in words: none on
// file, the one, both.
using FewInvoices = agingtest::AgingBooks;

TEST_F(FewInvoices, NothingToPrintCountsTheInvoicesInWords) {
    checkbooks::vendor(12, "Acme Supply");
    GLO.PRINTPREVIEW = 1;  // the count is told to a clerk previewing
    {
        vlmtest::OpenedFiles files{&APL};
        APL.Report = "Posted Invoice Analysis";
        APL.ReportFormat = "St";
        APL.PayStatusOpen = 1;
        APL.SelectedVendors = 1;
        APL.VendorFrom = APL.VendorTo = 99;
        ASSERT_EQ(APL.ADD(), 0) << rt::ERROR();
        REPORTFILTER = std::to_string(APL.LimitID);
    }
    const char* said[] = {"The primary file has no records!", "Your Limits have excluded the one record!",
                          "Your Limits have excluded both records!"};
    for (std::uint32_t invoices = 0; invoices < 3; ++invoices) {
        SCOPED_TRACE(invoices);
        if (invoices) checkbooks::invoice({.id = invoices, .vendor = 12, .approved = "100.00"});
        user.window("Generating Report").answer(1, said[invoices]);
        PrintAPAgingServer();
        EXPECT_EQ(GLOBALRESPONSE, 2);
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
    }
}

}  // namespace
