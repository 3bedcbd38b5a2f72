// The sales tax report by state over paid invoices of vendors in a few
// states: the selection, the state groups and their totals, the export read
// back by a second parser and the PDF by pdftotext; the browse and form.

#include <filesystem>
#include <functional>
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "classlib/error_class.h"
#include "runtime/files.h"
#include "runtime/store/errors.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"
#include "support/cut_texts.h"
#include "support/list_rows.h"
#include "support/opened_files.h"
#include "support/sign_on.h"
#include "reports_fixture.h"
#include "support/damaged_rows.h"
#include "support/folder_files.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/pdf/pdf_tools.h"
#include "vlmap/frame/road/pdf_request.h"
#include "vlmap/frame/road/report_readback.h"
#include "vlmap/reports/tax_formats.h"
#include "vlmap/reports/tax_report.h"

namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

rt::Decimal dec(const std::string& text) { return rt::Decimal::fromText(text); }

// Dates count in days, so kOct5 + 5 prints as 10/10/22.
constexpr rt::Date kOct5 = 81000;  // 10/5/22

// The defaults describe an invoice the report takes: taxed, dated and with status "P". A test
// names just the fields it is about, plus the ids and the number.
struct Paid {
    uint32_t id = 0;
    uint32_t vendor = 0;
    std::string number;
    std::string amount = "1000.00";
    std::string tax = "80.00";
    rt::Date paid = kOct5;
    std::string status = "P";
};

// The vendors cover the ways a state can turn out: two in CA, one each in NV and TX, one with no
// state at all and one with a code the state table lacks. Tests add their own invoices and formats
// on top, so a changed vendor here changes the expected lines of several tests.
class TaxReportTest : public reportstest::ReportsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(open({&API, &APD, &APV, &JCH}));
        books::vendor({.id = 1, .name = "Coast Concrete", .more = [](APVENDORRecord& v) { v.State = "CA"; }});
        books::vendor({.id = 2, .name = "Desert Steel", .more = [](APVENDORRecord& v) { v.State = "NV"; }});
        books::vendor({.id = 3, .name = "Nowhere Supply"});
        // The six-digit id shows that the export keeps a long vendor number whole.
        books::vendor({.id = 123456, .name = "Big Number Rentals", .more = [](APVENDORRecord& v) { v.State = "CA"; }});
        books::vendor({.id = 5, .name = "Lone Star Glass", .more = [](APVENDORRecord& v) { v.State = "TX"; }});
        books::vendor({.id = 6, .name = "Odd Place Co", .more = [](APVENDORRecord& v) { v.State = "ZZ"; }});
    }
    static void addPaid(const Paid& p) {
        vlmtest::OpenedFiles files{&API};
        API.CLEAR();
        API.InvoiceID = p.id;
        API.VendorID = p.vendor;
        API.InvoiceNo = p.number;
        API.ApprovedAmount = dec(p.amount);
        API.Tax = dec(p.tax);
        API.PaidDate = p.paid;
        API.PayStatusFlag = p.status;
        ASSERT_EQ(API.ADD(), 0) << rt::ERROR();
    }
    static void addLine(uint32_t invoice, const std::string& job, const std::string& tax) {
        // The counter runs on through the tests of one process, so no two lines share a DetailID.
        static uint32_t line = 0;
        vlmtest::OpenedFiles files{&APD};
        APD.CLEAR();
        APD.DetailID = ++line;
        APD.InvoiceID = invoice;
        APD.JobID = job;
        APD.TaxAmount = dec(tax);
        ASSERT_EQ(APD.ADD(), 0) << rt::ERROR();
    }
    // Saves a format for the tax report and returns its number, which the tests put into
    // REPORTFILTER or into list rows. Title, states and order are filled in where the shape leaves
    // them empty, so a shape with "TX" keeps it and an empty one covers all states.
    static uint32_t addFormat(APLIMITSRecord shape = {}) {
        vlmtest::OpenedFiles files{&APL};
        APL.record() = shape;
        APL.Report = vlmap::reports::kTaxReport;
        if (APL.ReportTitle.empty()) APL.ReportTitle = "Tax paid";
        if (APL.LabelFormat.empty()) APL.LabelFormat = vlmap::reports::kAllStates;
        if (APL.PrintOrder.empty()) APL.PrintOrder = "d";
        // EXPECT rather than ASSERT, since a fatal assertion needs a function returning void.
        // LimitID is read after ADD because no caller sets it.
        EXPECT_EQ(APL.ADD(), 0) << rt::ERROR();
        return APL.LimitID;
    }

    // This overload hides the two-argument one of the base class, hence the qualified call.
    std::vector<std::string> printed(uint32_t format) { return ReportsTest::printed(format, PrintAPTaxReport); }

};

// An invoice file that cannot be read to its end is no shorter one: the run
// says which file failed and prints nothing, with a job limit (the lines'
// tax added up per invoice first) or without.
TEST_F(TaxReportTest, ADamagedInvoiceFileEndsTheRunWithNothingPrinted) {
    // Invoice 1 stays readable, so a run that took the read error for the end of the file would
    // still have a row to print and would fail the test.
    addPaid({.id = 1, .vendor = 2, .number = "NV-1"});
    addPaid({.id = 2, .vendor = 1, .number = "CA-2"});
    addLine(1, "J1", "80.00");
    addLine(2, "J1", "80.00");
    const vlmtest::DamagedColumn damaged(dir.path().string(), "APINV", "ApprovedAmount", "InvoiceID = 2");
    // 0 sets no job limit and 1 the range JobFrom to JobTo. Both invoices have a line for J1, so
    // the range by itself leaves neither out.
    for (uint8_t jobs : {0, 1}) {
        SCOPED_TRACE(jobs ? "job limit" : "no job limit");
        APLIMITSRecord shape;
        shape.SelectedJobs = jobs;
        shape.JobFrom = "J1";
        shape.JobTo = "J1";
        // printed() scripts no answer to a message, so the run is set up by hand here, and preview
        // is put back on for the next pass.
        GLO.PRINTPREVIEW = 0;
        REPORTFILTER = std::to_string(addFormat(shape));
        user.window("Printing Report").answer(1, "attempting to access a record from the APINV file.");
        PrintAPTaxReport();
        GLO.PRINTPREVIEW = 1;
        EXPECT_EQ(user.messages().back().title, "Record Retrieval Error");
        // A run with nothing to print ends with the same response, so the message title above is
        // what tells the two apart.
        EXPECT_EQ(GLOBALRESPONSE, 2);
        EXPECT_TRUE(vlmtest::filesEndingIn(dir.path() / "Spool", ".pdf").empty());
    }
}

// All states: the vendor without a state first, then CA and NV, each with
// its total, then the grand total; untaxed and unpaid invoices are left out.
TEST_F(TaxReportTest, StatesGroupWithTheirTotalsAndAGrandTotal) {
    // The invoices go in out of order on purpose: Nevada before California, and CA-2, paid 10/10,
    // before CA-1, paid 10/6. The expected order must therefore come from the report and not from
    // the invoice ids.
    addPaid({.id = 1, .vendor = 2, .number = "NV-1", .paid = kOct5 + 2});
    addPaid({.id = 2, .vendor = 1, .number = "CA-2", .paid = kOct5 + 5});
    addPaid({.id = 3, .vendor = 3, .number = "NONE-1", .amount = "500.00", .tax = "40.00"});
    addPaid({.id = 4, .vendor = 123456, .number = "CA-1", .paid = kOct5 + 1});
    // Either of the next two invoices would show in the grand totals if it slipped in: UNTAXED
    // would raise the amount from 3,500.00 to 4,500.00, and OPEN would also raise the tax from
    // 280.00 to 360.00.
    addPaid({.id = 5, .vendor = 1, .number = "UNTAXED", .tax = "0"});
    addPaid({.id = 6, .vendor = 1, .number = "OPEN", .status = "O"});
    // The two tabs after each paid date enclose the Description column, which is empty here.
    EXPECT_THAT(printed(addFormat()),
                ElementsAre("Payments Made to Vendors with No State Specified",
                            "3\tNowhere Supply\tNONE-1\t10/5/22\t\t500.00\t40.00",
                            "\t\t\t\tTotals for No State\t500.00\t40.00",
                            "Payments Made to Vendors in California",
                            "123456\tBig Number Rentals\tCA-1\t10/6/22\t\t1,000.00\t80.00",
                            "1\tCoast Concrete\tCA-2\t10/10/22\t\t1,000.00\t80.00",
                            "\t\t\t\tTotals for California\t2,000.00\t160.00",
                            "Payments Made to Vendors in Nevada",
                            "2\tDesert Steel\tNV-1\t10/7/22\t\t1,000.00\t80.00",
                            "\t\t\t\tTotals for Nevada\t1,000.00\t80.00",
                            "\t\t\t\tGrand Totals\t3,500.00\t280.00"));
}

// Invoice numbers are cut to 20 characters, never inside one: accented,
// CJK and four-byte texts.
TEST_F(TaxReportTest, InvoiceNumbersAreCutByCharacters) {
    std::vector<std::string> wanted, cut;
    uint32_t id = 0;
    for (const std::string& text : vlmtest::cutTexts()) {
        addPaid({.id = ++id, .vendor = 1, .number = text});
        wanted.push_back(std::string(rt::cutChars(text, 20)));
    }
    for (const std::string& line : printed(addFormat()))
        if (line.starts_with("1\tCoast Concrete\t")) {
            // The prefix is 17 bytes long, so the number starts at offset 17 and runs up to the
            // next tab. Offsets are in bytes, which is fine because a tab never occurs inside a
            // UTF-8 sequence.
            const std::size_t from = std::string_view("1\tCoast Concrete\t").size();
            cut.push_back(line.substr(from, line.find('\t', from) - from));
            EXPECT_TRUE(vlmtest::wholeUtf8(line)) << line;
        }
    // Sorting both sides leaves the report's row order out of the comparison, while a missing,
    // extra or wrongly cut number still fails it.
    std::sort(wanted.begin(), wanted.end());
    std::sort(cut.begin(), cut.end());
    EXPECT_EQ(cut, wanted);
}

// The format's limits: one state (no grand total), paid dates without a To
// date (nothing), a job range taking only the lines' tax of its jobs.
TEST_F(TaxReportTest, TheFormatLimitsTheInvoicesAndTheirTax) {
    // Invoice 2 splits its tax over two jobs, 10.00 for job 100 and 20.00 for job 200, and invoice
    // 3 has all of its tax on job 300. Invoices 1 and 4 have no lines, so a job limit drops them.
    // Jobs 100 to 250 thus give 30.00 and job 200 alone 20.00, while the invoice amount stays
    // 1,000.00 in both.
    addPaid({.id = 1, .vendor = 5, .number = "TX-1"});
    addPaid({.id = 2, .vendor = 1, .number = "CA-1", .tax = "30.00"});
    addLine(2, "100", "10.00");
    addLine(2, "200", "20.00");
    addPaid({.id = 3, .vendor = 1, .number = "CA-2", .tax = "30.00"});
    addLine(3, "300", "30.00");
    addPaid({.id = 4, .vendor = 6, .number = "ZZ-1", .tax = "5.00"});
    struct Case {
        const char* name;
        std::function<void(APLIMITSRecord&)> shape;
        std::vector<std::string> lines;
        std::vector<vlmtest::ListRow> list{};  // the format's list rows
    };
    // In the Selected fields 1 takes the From and To range and 2 the rows listed for the format.
    // The grand total depends on the groups printed: the job cases cover all states but yield
    // California alone and end without one, while vendors 5 to 6 yield two groups and end with
    // 80.00 + 5.00 = 85.00.
    const std::vector<Case> cases{
        {"Texas alone", [](APLIMITSRecord& s) { s.LabelFormat = "TX"; },
         {"Payments Made to Vendors in Texas", "5\tLone Star Glass\tTX-1\t10/5/22\t\t1,000.00\t80.00",
          "\t\t\t\tTotals for Texas\t1,000.00\t80.00"}},
        {"a code the table lacks names itself", [](APLIMITSRecord& s) { s.LabelFormat = "ZZ"; },
         {"Payments Made to Vendors in ZZ", "6\tOdd Place Co\tZZ-1\t10/5/22\t\t1,000.00\t5.00",
          "\t\t\t\tTotals for ZZ\t1,000.00\t5.00"}},
        {"jobs 100 to 250", [](APLIMITSRecord& s) { s.SelectedJobs = 1, s.JobFrom = "100", s.JobTo = "250"; },
         {"Payments Made to Vendors in California", "1\tCoast Concrete\tCA-1\t10/5/22\t\t1,000.00\t30.00",
          "\t\t\t\tTotals for California\t1,000.00\t30.00"}},
        {"job 200 listed", [](APLIMITSRecord& s) { s.SelectedJobs = 2; },
         {"Payments Made to Vendors in California", "1\tCoast Concrete\tCA-1\t10/5/22\t\t1,000.00\t20.00",
          "\t\t\t\tTotals for California\t1,000.00\t20.00"},
         {{.list = "JobID", .text = "200"}}},
        {"vendors 5 to 6", [](APLIMITSRecord& s) { s.SelectedVendors = 1, s.VendorFrom = 5, s.VendorTo = 6; },
         {"Payments Made to Vendors in Texas", "5\tLone Star Glass\tTX-1\t10/5/22\t\t1,000.00\t80.00",
          "\t\t\t\tTotals for Texas\t1,000.00\t80.00", "Payments Made to Vendors in ZZ",
          "6\tOdd Place Co\tZZ-1\t10/5/22\t\t1,000.00\t5.00", "\t\t\t\tTotals for ZZ\t1,000.00\t5.00",
          "\t\t\t\tGrand Totals\t2,000.00\t85.00"}},
        {"vendor 6 listed", [](APLIMITSRecord& s) { s.SelectedVendors = 2; },
         {"Payments Made to Vendors in ZZ", "6\tOdd Place Co\tZZ-1\t10/5/22\t\t1,000.00\t5.00",
          "\t\t\t\tTotals for ZZ\t1,000.00\t5.00"},
         {{.list = "VendorID", .number = 6}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        APLIMITSRecord shape;
        c.shape(shape);
        const uint32_t format = addFormat(shape);
        // The row is copied because the cases are const and the format's number is not known until
        // addFormat() has saved it.
        for (vlmtest::ListRow row : c.list) {
            row.format = format;
            vlmtest::addListRow(row);
        }
        EXPECT_EQ(printed(format), c.lines);
    }
    // All four invoices were paid on DateFrom itself, yet none is taken while DateTo is unset.
    APLIMITSRecord dates;
    dates.SelectedDates = 1;
    dates.DateFrom = kOct5;
    GLO.PRINTPREVIEW = 0;
    REPORTFILTER = std::to_string(addFormat(dates));
    user.window("Printing Report").answer(1, "Nothing to Print.");
    PrintAPTaxReport();
    GLO.PRINTPREVIEW = 1;
    EXPECT_EQ(GLOBALRESPONSE, 2);
}

// The PDF through "Create PDF File"'s sibling e-mail button, and the export
// read by a second parser: the headings, a six-digit vendor whole, the
// parameters at the end.
TEST_F(TaxReportTest, ThePdfAndTheExportReadBack) {
    addPaid({.id = 1, .vendor = 123456, .number = "CA-1"});
    addPaid({.id = 2, .vendor = 2, .number = "NV-1"});
    APLIMITSRecord shape;
    shape.Orientation = "L";
    shape.ColorBars = 1;
    shape.BarColor = vlmap::kDefaultBarColour;
    // Preview is still on from open(), so this run goes through the preview window scripted below.
    REPORTFILTER = std::to_string(addFormat(shape));
    const std::string file = dir.file("tax.txt");
    user.window("Generating Report")
        .window("Print Preview")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?Extra:2").text, "Create PDF File"); });
    // This adds to the script begun above, so it has to come before the report runs.
    reporttest::ReportReadback::exportPreview(user, file, true);
    PrintAPTaxReport();
    const std::string pdf = dir.file("Sales Tax Report by State.pdf");
    reportstest::expectLandscapePdf(pdf);
    const std::string page = pdftest::pageText(pdf, 1);
    // The rows' and totals' amounts with blanks between the thousands, under "Vendor ID / Name".
    for (const char* text : {"Vendor ID / Name", "Payments Made to Vendors in California",
                             "Totals for Nevada", "1 000.00 80.00", "Grand Totals 2 000.00 160.00"})
        EXPECT_THAT(page, HasSubstr(text));
    EXPECT_THAT(page, ::testing::Not(HasSubstr("Run:")));  // the run's date stands without a caption
    // Rows count from 0 here: rows[3] is the last of the four heading lines, rows[4] the
    // California heading and rows[5] the first invoice. QUOTE_NONE keeps quotation marks as plain
    // text, so a quoted field would show up as a difference.
    const pdftest::ToolRun read = pdftest::runTool({"python3", "-c", R"(import csv, sys
with open(sys.argv[1], newline='', encoding='cp1252') as f:
    rows = list(csv.reader(f, delimiter='\t', quoting=csv.QUOTE_NONE))
print(rows[3], '|', rows[5][:2], '|', [r for r in rows if r[:1] == ['Report Parameters:']])
)",
                                                    file});
    // The parameters row is printed whole, so the match also proves that it occurs once and holds
    // a single field.
    EXPECT_EQ(read.output,
              "['Vendor ID', 'Vendor Name', 'Invoice Number', 'Paid Date', 'Description', 'Invoice Amount', "
              "'Tax Amount'] | ['123456', 'Big Number Rentals'] | [['Report Parameters:']]\n");
}

// The page as the report places it, read back by pdftotext -bbox: the
// title in the page header an inch from the top, the rows from 3/4 inch
// left and 2 inches down, their tax amounts ending 7 inches further right,
// the footer at 9 inches.
TEST_F(TaxReportTest, ThePageStandsWhereTheReportPlacesIt) {
    addPaid({.id = 1, .vendor = 2, .number = "NV-1"});
    REPORTFILTER = std::to_string(addFormat());
    const std::string pdf = dir.file("placed.pdf");
    reporttest::ReportReadback::savePreview(user.window("Generating Report").window("Print Preview"), pdf);
    PrintAPTaxReport();
    const std::vector<pdftest::Word> words = pdftest::pageWords(pdf);
    // A word that is not on the page comes back with a box of zeros, which fails the position
    // checks below instead of reading past the end of the list.
    auto first = [&words](const std::string& text) -> pdftest::Word {
        const auto found = std::ranges::find(words, text, &pdftest::Word::text);
        return found == words.end() ? pdftest::Word{"(none)", 0, 0, 0, 0} : *found;
    };
    constexpr double kPoint = 0.072;  // points per thousandth of an inch
    const pdftest::Word title = first("Sales"), state = first("Payments"), tax = first("80.00"), page = first("Page:");
    // 750 thousandths of an inch are 54 points, and the tax column's right edge at 7750 is 558
    // points.
    EXPECT_NEAR(title.xMin, 750 * kPoint, 1.0);
    EXPECT_NEAR(title.yMin, (1000 + 313) * kPoint, 4.0);
    EXPECT_NEAR(state.xMin, 750 * kPoint, 1.0);
    EXPECT_NEAR(state.yMin, (2000 + 20) * kPoint, 4.0);
    EXPECT_NEAR(tax.xMax, (750 + 7000) * kPoint, 1.0);
    // 9656 thousandths are about 695 points, which lies beyond the 612 of a landscape page, so
    // this also shows that a format with no Orientation prints upright.
    EXPECT_NEAR(page.yMin, (9000 + 656) * kPoint, 4.0);
}

// The browse offers favourites and copies; the form adds a format with
// the tax defaults, and Print runs it.
TEST_F(TaxReportTest, TheBrowseAndFormKeepATaxFormat) {
    addPaid({.id = 1, .vendor = 5, .number = "TX-1"});
    // The whole dialogue is scripted before the browse is called, because that call returns only
    // after the last ?Close. The browse is named again after the form and after the preview, since
    // control comes back to it each time.
    user.window("Sales Tax Report by State")
        .inspect([](rt::Window& w) {
            EXPECT_NE(w.find("?Favorite"), nullptr);
            EXPECT_NE(w.find("?Duplicate"), nullptr);
        })
        .press("?Insert:2")
        .window("Adding a Tax Report by State  (New)")
        .inspect([](rt::Window&) {
            // These are the defaults in the record buffer while the form is open, before the
            // script types anything.
            EXPECT_EQ(APL.LabelFormat.str(), "All States");
            EXPECT_EQ(APL.PrintOrder.str(), "d");
            EXPECT_EQ(APL.Orientation.str(), "P");
            EXPECT_EQ(APL.BarColor, vlmap::kDefaultBarColour);
            EXPECT_EQ(APL.UserID.str(), "ABC");
        })
        .type("?APL:ReportTitle", "Texas")
        .choose("?APL:LabelFormat", "TX")
        .press("?OK")
        .window("Sales Tax Report by State")
        .press("?Print")
        .window("Generating Report")
        .window("Print Preview")
        .press("?Close")
        .window("Sales Tax Report by State")
        .press("?Close");
    BrowseAPTaxReportLimits();
    // The previewed run leaves its export lines in the queue too. Entry 5 follows the four
    // headings, and stopping here if it is missing avoids comparing a leftover RXLINE.
    ASSERT_TRUE(RXQUEUE.get(5));
    EXPECT_EQ(RXQUEUE.RXLINE.str(), "Payments Made to Vendors in Texas");
    vlmtest::OpenedFiles files{&APL};
    // Reading from the top of the file checks the saved record rather than what the form left in
    // the buffer. The format added above is the only one in this company, so the first record is
    // the right one.
    APL.SET();
    ASSERT_EQ(APL.NEXT(), 0);
    EXPECT_EQ(APL.ReportTitle.str(), "Texas");
    EXPECT_EQ(APL.ModifyDate, rt::TODAY());  // OK dates the format it saves
}

}  // namespace
