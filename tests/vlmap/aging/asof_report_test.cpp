// The open-as-of report over the small company of asof_books.h, cut off at
// period 6 (its last day June 30, 2026): the export of each layout, plain
// and aged, with the kinds' and the report's totals; the buckets against the
// period's last day; an empty selection; the PDF read back, landscape.

#include <algorithm>
#include <cmath>
#include <regex>
#include <string>
#include <tuple>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "asof_books.h"
#include "suite/data/globals_queues.h"
#include "vlmap/aging/aging_frame.h"
#include "vlmap/frame/pdf/pdf_tools.h"
#include "vlmap/frame/road/report_readback.h"

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

using asoftest::E;

class AsOfReport : public asoftest::AsOfBooks {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(AsOfBooks::SetUp());
        vlmtest::OpenedFiles files{&API};
        // Due: on the last day, a day, 30, 31, 90 and 91 days before it.
        for (const auto& [invoice, due] : std::vector<std::pair<uint32_t, rt::Date>>{
                 {1, E}, {8, E - 1}, {3, E - 30}, {5, E - 31}, {6, E - 90}, {9, E - 91}}) {
            API.InvoiceID = invoice;
            ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
            API.DueDate = due;
            ASSERT_EQ(API.PUT(), 0);
        }
    }

    // Prints the format straight to the printer: every export line.
    std::vector<std::string> exported(const std::function<void()>& how) {
        {
            vlmtest::OpenedFiles files{&APL};
            format(6, how);
            APL.LimitID = 0;
            EXPECT_EQ(APL.ADD(), 0) << rt::ERROR();
            REPORTFILTER = std::to_string(APL.LimitID);
        }
        GLO.PRINTPREVIEW = 0;
        user.window("Printing Report");
        PrintAPOpenAsOf();
        GLO.PRINTPREVIEW = 1;
        std::vector<std::string> lines;
        for (std::size_t i = 1; RXQUEUE.get(i); ++i) lines.push_back(RXQUEUE.RXLINE.str());
        return lines;
    }
};

TEST(AsOfBuckets, DueDatesAgeAgainstTheLastDay) {
    const std::pair<rt::Date, int> cases[] = {{E, 0},      {E + 5, 0},      {E - 1, 1}, {E - 30, 1},
                                              {E - 31, 2}, {E - 60, 2},     {E - 61, 3}, {E - 90, 3},
                                              {E - 91, 4}, {0, 4}};
    for (const auto& [due, bucket] : cases) EXPECT_EQ(vlmap::DueBucket(due, E), bucket) << E - due;
    EXPECT_EQ(vlmap::DueBucket(0, 0), 0) << "without the period's record every due date is current";
}

// The totals of each layout, plain and aged; the standard listing's vendor
// and invoice lines; "To" prints no vendor but its totals.
TEST_F(AsOfReport, EachLayoutExportsItsLinesAndTotals) {
    const std::vector<std::string> plainTotals{
        "", "\t\t\t\t\t\t\tGross Due\tRetention\tNet Due", "\t\t\t\t\t\tTrade:\t840.00\t0.00\t840.00",
        "\t\t\t\t\t\tSubcontract:\t180.00\t130.00\t50.00", "\t\t\t\t\t\tReport Totals:\t1020.00\t130.00\t890.00"};
    const std::vector<std::string> agedTotals{
        "", "\t\t\t\t\t\tGross Due\tRetention\tCurrent\t1 to 30\t31 to 60\t61 to 90\tOver 90",
        "\t\t\t\t\tTrade:\t840.00\t0.00\t690.00\t150.00\t0.00\t0.00\t0.00",
        "\t\t\t\t\tSubcontract:\t180.00\t130.00\t0.00\t0.00\t50.00\t0.00\t0.00",
        "\t\t\t\t\tReport Totals:\t1020.00\t130.00\t690.00\t150.00\t50.00\t0.00\t0.00"};
    struct Case {
        const char* code;
        uint8_t aged;
        std::string title;
        std::vector<std::string> heading;
        std::vector<std::string> body;
    };
    const Case cases[] = {
        {"To", 0, "Payables Open As Of Fiscal Period 6, JUN26 - Totals Only",
         {"VendorName\tNumber\tPhone\tGross\tRetention\tNet Due"}, {}},
        {"To", 1, "Payables Open As Of Fiscal Period 6, JUN26 - Totals Only",
         {"VendorName\tNumber\tPhone\tGross\tRetention\tCurrent\t1 to 30\t31 to 60\t61 to 90\tOver 90"}, {}},
        {"Su", 0, "Payables Open As Of Fiscal Period 6, JUN26 - Vendor Summary",
         {"VendorName\tNumber\tPhone\tGross\tRetention\tNet Due"},
         {"Acme Supply\t12\t\t840.00\t0.00\t840.00", "Cedar Subs\t16\t\t180.00\t130.00\t50.00",
          "Zenith Rentals\t14\t\t0.00\t0.00\t0.00"}},
        {"Su", 1, "Payables Open As Of Fiscal Period 6, JUN26 - Vendor Summary",
         {"VendorName\tNumber\tPhone\tGross\tRetention\tCurrent\t1 to 30\t31 to 60\t61 to 90\tOver 90"},
         {"Acme Supply\t12\t\t840.00\t0.00\t690.00\t150.00\t0.00\t0.00\t0.00",
          "Cedar Subs\t16\t\t180.00\t130.00\t0.00\t0.00\t50.00\t0.00\t0.00",
          "Zenith Rentals\t14\t\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00\t0.00"}},
        {"St", 0, "Payables Open As Of Fiscal Period 6, JUN26 - Standard",
         {"Invoice\t\tDefault\t\tInvoice\tPayment", "Number\tRef#\tJob\tPeriod\tDate\tDue\tType\tGross\tRetention\tNet Due"},
         {"Acme Supply\t\t\tVendor # 12\t\t", std::string(80, '-'),
          "A-300\t1\tMultiple\t5\t4/10/26\t6/30/26\tTrade\t690.00\t0.00\t690.00",
          "A-050\t8\tJ1\t5\t4/20/26\t6/29/26\tTrade\t150.00\t0.00\t150.00",
          "\t\t\t\t\t\tVendor Totals:\t840.00\t0.00\t840.00", "", "Cedar Subs\t\t\tVendor # 16\t\t",
          std::string(80, '-'), "INV3\t3\tJ2\t5\t\t5/31/26\tSubcontract\t100.00\t100.00\t0.00",
          "INV5\t5\tJ2\t6\t\t5/30/26\tRetention\t50.00\t0.00\t50.00",
          "INV6\t6\tJ2\t6\t\t4/1/26\tSubcontract\t30.00\t30.00\t0.00",
          "\t\t\t\t\t\tVendor Totals:\t180.00\t130.00\t50.00", "", "Zenith Rentals\t\t\tVendor # 14\t\t",
          std::string(80, '-'), "INV9\t9\tK9\t5\t\t3/31/26\tTrade\t120.00\t0.00\t120.00",
          "INV9\t10\tK9\t6\t6/30/26\t\tTrade\t-120.00\t0.00\t-120.00", "\t\t\t\t\t\tVendor Totals:\t0.00\t0.00\t0.00",
          ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.aged ? " aged" : ""));
        std::vector<std::string> lines = exported([&c] { APL.ReportFormat = c.code, APL.RetentionInAging = c.aged; });
        std::vector<std::string> want{"Harbour Builders", c.title, "", ""};
        want.insert(want.end(), c.heading.begin(), c.heading.end());
        want.insert(want.end(), c.body.begin(), c.body.end());
        const std::vector<std::string>& totals = c.aged ? agedTotals : plainTotals;
        want.insert(want.end(), totals.begin(), totals.end());
        EXPECT_EQ(lines, want);
    }
}

// A selection of more vendors than a group holds (the listing reads and
// prints a group of vendors at a time): each vendor's summary line once, in
// name order across the groups, and the report's totals over all of them.
// The thirty vendors added are numbered against their names' order.
TEST_F(AsOfReport, MoreVendorsThanAGroupListInNameOrder) {
    for (std::uint32_t i = 0; i < 30; ++i) {
        const std::string name = "Firm " + std::to_string(200 - i);
        vendor(100 + i, name.c_str());
        const std::string amount = std::to_string(10 * (i + 1)) + ".00";
        invoice({100 + i, 100 + i, "T", amount.c_str(), "0", 5});
    }
    const std::vector<std::string> lines = exported([] { APL.ReportFormat = "Su"; });
    std::vector<std::string> firms;
    for (const std::string& line : lines)
        if (line.starts_with("Firm ")) firms.push_back(line);
    std::vector<std::string> want;
    for (std::uint32_t i = 30; i-- > 0;) {
        const std::string amount = std::to_string(10 * (i + 1)) + ".00";
        want.push_back("Firm " + std::to_string(200 - i) + "\t" + std::to_string(100 + i) + "\t\t" + amount +
                       "\t0.00\t" + amount);
    }
    EXPECT_EQ(firms, want);
    EXPECT_EQ(lines.back(), "\t\t\t\t\t\tReport Totals:\t5670.00\t130.00\t5540.00");
}

// Nothing open: the totals alone, at zero.
TEST_F(AsOfReport, AnEmptySelectionPrintsZeroTotals) {
    const std::vector<std::string> lines = exported([] { APL.SelectedVendors = 2; });
    ASSERT_EQ(lines.size(), 11u);  // the standard listing's two heading lines, the totals' five
    EXPECT_EQ(lines[10], "\t\t\t\t\t\tReport Totals:\t0.00\t0.00\t0.00");
}

// A filter naming no format prints nothing; the notice counts the invoices.
TEST_F(AsOfReport, NoFormatSaysNothingToPrint) {
    REPORTFILTER = "999";
    user.window("Generating Report").answer(1, "Your Limits have excluded all 10 records!");
    PrintAPOpenAsOf();
    EXPECT_EQ(GLOBALRESPONSE, 2);
    ASSERT_FALSE(user.messages().empty());
    EXPECT_EQ(user.messages().back().title, "Nothing to Print...");
}

// The export file, read by Python's csv module as TAB-separated text: its
// title, and at its end "Report Parameters:" with at most nine of the
// format's lines (eleven here), none of them the format file's name.
TEST_F(AsOfReport, TheExportClosesWithNineParameterLines) {
    {
        vlmtest::OpenedFiles files{&APL, &USD};
        format(6, [] {
            APL.ReportFormat = "Su";
            APL.ReportTitle = "Month end";
            APL.SelectedVendors = 1, APL.VendorFrom = 12, APL.VendorTo = 16;
            APL.SelectedJobs = 1, APL.JobFrom = "J1", APL.JobTo = "J9";
            APL.DuplicateNumber = 1, APL.LienCPFilename = "2000", APL.LienUPFilename = "2100";
            APL.InvoiceType = "T";
        });
        APL.LimitID = 0;
        ASSERT_EQ(APL.ADD(), 0) << rt::ERROR();
        REPORTFILTER = std::to_string(APL.LimitID);
        USD.CLEAR();
        static_cast<USERDEFRecord&>(USD).File = "APVendor";
        USD.U1 = "Union";
        USD.U2 = "Region";
        ASSERT_EQ(USD.ADD(), 0) << rt::ERROR();
    }
    for (const auto& [list, field, value] : std::vector<std::tuple<const char*, uint32_t, const char*>>{
             {"APVendorUD", 1, "LOCAL 12"}, {"APVendorUD", 2, "North"}, {"JCHeaderUD", 3, "Bid"},
             {"JCHeaderUD", 4, "Public"}, {"APVendorUD", 1, "LOCAL 14"}})
        listRow(list, value, field, APL.LimitID);
    vlmap::VENDORUDLIMITS = vlmap::JOBUDLIMITS = 1;
    const std::string exported = dir.file("asof.txt");
    user.window("Generating Report")
        .window("Print Preview");
    reporttest::ReportReadback::exportPreview(user, exported);
    PrintAPOpenAsOf();
    vlmap::VENDORUDLIMITS = vlmap::JOBUDLIMITS = 0;
    const pdftest::ToolRun read = pdftest::runTool({"python3", "-c", R"(import csv, sys
with open(sys.argv[1], newline='', encoding='cp1252') as f:
    rows = list(csv.reader(f, delimiter='\t', quoting=csv.QUOTE_NONE))
at = rows.index(['Report Parameters:'])
print(rows[1], at == len(rows) - 10, ['APLimits'] in rows)
for row in rows[at + 1:]:
    print(row)
)",
                                                    exported});
    EXPECT_EQ(read.output,
              "['Payables Open As Of Fiscal Period 6, JUN26 - Vendor Summary'] True False\n"
              "['Accounts Payable > Reports > AS OF Invoice Analysis']\n"
              "['Report Title: Month end']\n"
              "['Vendors from 12 to 16']\n"
              "['Jobs from J1 to J9']\n"
              "['Accounts from 2000 to 2100']\n"
              "['Subcontractor invoices are excluded']\n"
              "['Vendor User Defined: Union = LOCAL 12']\n"
              "['Vendor User Defined: Region = North']\n"
              "['Vendor User Defined: Union = LOCAL 14']\n");
}

// A TAB, CR or LF in a vendor's name becomes a blank in the export, which a
// second parser reads back: the name stays one cell and its row keeps its
// columns, in the standard listing and the vendor summary.
TEST_F(AsOfReport, AControlCharacterInAVendorNameStaysInItsCell) {
    {
        vlmtest::OpenedFiles files{&APV};
        APV.VendorID = 12;
        ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
        APV.VendorName = "Acme\tSupply\nWest";
        ASSERT_EQ(APV.PUT(), 0);
    }
    const std::pair<const char*, const char*> cases[] = {{"St", "Acme Supply West|||Vendor # 12||"},
                                                         {"Su", "Acme Supply West|12||840.00|0.00|840.00"}};
    for (const auto& [code, row] : cases) {
        SCOPED_TRACE(code);
        {
            vlmtest::OpenedFiles files{&APL};
            format(6, [code] { APL.ReportFormat = code; });
            APL.LimitID = 0;
            ASSERT_EQ(APL.ADD(), 0);
            REPORTFILTER = std::to_string(APL.LimitID);
        }
        const std::string exported = dir.file(std::string(code) + "-named.txt");
        user.window("Generating Report")
            .window("Print Preview");
        reporttest::ReportReadback::exportPreview(user, exported, true);
        PrintAPOpenAsOf();
        std::vector<std::string> named;
        for (const std::string& line : reporttest::ReportReadback::exportRows(exported))
            if (line.find("West") != std::string::npos) named.push_back(line);
        EXPECT_EQ(named, std::vector<std::string>{row});
    }
}

// The page as it is drawn: the run date without a caption at its place, the
// rule under the headings closing the header above the first vendor's line,
// and the totals labels whole.
TEST_F(AsOfReport, TheHeaderEndsAboveTheFirstLine) {
    {
        vlmtest::OpenedFiles files{&APL};
        format(6, [] { APL.ReportFormat = "St"; });
        APL.LimitID = 0;
        ASSERT_EQ(APL.ADD(), 0);
        REPORTFILTER = std::to_string(APL.LimitID);
    }
    std::vector<std::string> pages;
    user.window("Generating Report").window("Print Preview");
    reporttest::ReportReadback::readPreviewPages(user, 1, pages);
    user.press("?Close");
    PrintAPOpenAsOf();
    ASSERT_EQ(pages.size(), 1u);
    const std::string& page = pages[0];
    EXPECT_THAT(page, Not(HasSubstr("\"Run:\"")));
    // Every totals label whole.
    for (const char* label : {"\"Vendor Totals:\"", "\"Report Totals :\"", "\"Subcontract:\""})
        EXPECT_THAT(page, HasSubstr(label));
    // The rule across the page under the headings, and the top of the first
    // vendor's name below it.
    std::smatch rule, vendor, date;
    ASSERT_TRUE(std::regex_search(page, rule, std::regex("line 500,(\\d+) 8000,\\d+ ")));
    ASSERT_TRUE(std::regex_search(page, vendor, std::regex("clip \\d+,(\\d+) \\d+x\\d+ \"Acme Supply\"")));
    EXPECT_LT(std::stoi(rule[1]) + 5, std::stoi(vendor[1])) << page;
    ASSERT_TRUE(std::regex_search(page, date, std::regex("text (\\d+),(\\d+) [^\\n]* 10.0pt #000000 \"[ 0-9/]+\"")));
    EXPECT_EQ(std::stoi(date[1]), 500 + 6979) << "the run date at its place";
}

// The PDF holds up and shows the report's totals at their columns, turned
// to landscape, where a field at 5094 stands at about 6622.
TEST_F(AsOfReport, ThePdfShowsTheTotalsLandscape) {
    {
        vlmtest::OpenedFiles files{&APL};
        format(6, [] { APL.ReportFormat = "To", APL.Orientation = "L"; });
        APL.LimitID = 0;
        ASSERT_EQ(APL.ADD(), 0);
        REPORTFILTER = std::to_string(APL.LimitID);
    }
    user.window("Generating Report")
        .window("Print Preview");
    reporttest::ReportReadback::exportPreview(user, dir.file("asof.txt"), true);
    PrintAPOpenAsOf();
    const std::string pdf = dir.file("As-Of Aging Report.pdf");
    reportstest::expectLandscapePdf(pdf);
    EXPECT_THAT(pdftest::runTool({"pdffonts", pdf}).output, HasSubstr("LiberationSansNarrow"));
    const std::vector<pdftest::Word> words = pdftest::pageWords(pdf);
    // The amounts on the line of `label`, left to right.
    auto amountsOf = [&words](const std::string& label) {
        std::vector<pdftest::Word> found;
        for (const pdftest::Word& w : words)
            if (w.text == label)
                for (const pdftest::Word& v : words)
                    if (std::abs(v.yMin - w.yMin) < 2 && v.xMin > w.xMax && v.text.find('.') != std::string::npos)
                        found.push_back(v);
        std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
        return found;
    };
    const std::vector<pdftest::Word> report = amountsOf("Report"), trade = amountsOf("Trade:");
    ASSERT_EQ(report.size(), 3u);
    EXPECT_EQ(report[0].text + " " + report[1].text + " " + report[2].text, "1020.00 130.00 890.00");
    ASSERT_EQ(trade.size(), 3u);
    EXPECT_EQ(trade[0].text + " " + trade[2].text, "840.00 840.00");
    EXPECT_EQ(amountsOf("Subcontract:").size(), 3u);
    // The gross's column, 5094 to 5674 thousandths from the half-inch margin,
    // widened by 1.3: its right edge at (500 + 6622 + 754) / 1000 inch.
    EXPECT_NEAR(report[0].xMax, (500 + 6622 + 754) * 72.0 / 1000, 4);
}

}  // namespace
