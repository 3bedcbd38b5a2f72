// The GST/PST liability report over payable and receivable invoices of a
// few provinces: the groups in the order first met, their totals and the
// net due, the format's limits and parameter lines, sums past a billion,
// the export read back by a second parser and the PDF by pdftotext; the
// browse and form.

#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/store/errors.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/receivable_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "suite/standin/registry.h"
#include "support/cut_texts.h"
#include "support/folder_files.h"
#include "support/list_rows.h"
#include "support/mail_message.h"
#include "support/opened_files.h"
#include "reports_fixture.h"
#include "vlmap/frame/pdf/pdf_tools.h"
#include "vlmap/frame/road/report_readback.h"
#include "vlmap/reports/gst_formats.h"
#include "vlmap/reports/gst_report.h"
#include "vlmap/reports/proof_formats.h"
#include "vlmap/reports/proof_report.h"
#include "vlmap/reports/tax_formats.h"
#include "vlmap/reports/tax_report.h"

namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

rt::Decimal dec(const std::string& text) { return rt::Decimal::fromText(text); }

constexpr rt::Date kOct5 = 81000;  // 10/5/22

struct Payable {
    uint32_t id = 0;
    uint32_t vendor = 1;
    std::string number;
    std::string gst = "0";
    std::string pst = "0";
    std::string province = "ON";
    std::string amount = "1000.00";
    rt::Date date = kOct5;
};

struct Receivable {
    uint32_t customer = 7;
    std::string number;
    std::string code = "ONT";
    std::string gst = "0";
    std::string pst = "0";
    std::string amount = "1000.00";
    rt::Date date = kOct5;
};

class GstReportTest : public reportstest::ReportsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(open({&API, &APV, &ARI, &ART, &ARC}));
        books::vendor({.id = 1, .name = "Maple Hoists"});
        books::vendor({.id = 123456, .name = "Prairie Steel"});
        vlmtest::OpenedFiles files{&ARC, &ART};
        for (auto [id, name] : {std::pair{7u, "Lakeside Homes"}, {8u, "North Bay Co"}}) {
            ARC.CLEAR();
            ARC.CustomerID = id;
            ARC.CustomerName = name;
            ASSERT_EQ(ARC.ADD(), 0) << rt::ERROR();
        }
        // Ontario's codes, one of a province the table lacks, one without GST/PST.
        for (auto [code, province, flag] : {std::tuple{"ONT", "ON", 1}, {"ZERO", "ON", 1}, {"XX", "XX", 1},
                                            {"EXEMPT", "ON", 0}}) {
            ART.CLEAR();
            ART.TaxCode = code;
            ART.Province = province;
            ART.GSTPST = static_cast<uint8_t>(flag);
            ASSERT_EQ(ART.ADD(), 0) << rt::ERROR();
        }
    }
    static void add(const Payable& p) {
        vlmtest::OpenedFiles files{&API};
        API.CLEAR();
        API.InvoiceID = p.id;
        API.VendorID = p.vendor;
        API.InvoiceNo = p.number;
        API.InvoiceDate = p.date;
        API.ApprovedAmount = dec(p.amount);
        API.VATaxAmount = dec(p.gst);
        API.PSTAmount = dec(p.pst);
        API.PSTProvince = p.province;
        ASSERT_EQ(API.ADD(), 0) << rt::ERROR();
    }
    static void add(const Receivable& r) {
        vlmtest::OpenedFiles files{&ARI};
        ARI.CLEAR();
        ARI.CustomerID = r.customer;
        ARI.InvoiceNo = r.number;
        ARI.InvoiceDate = r.date;
        ARI.GSTAmount = dec(r.gst);
        ARI.PSTAmount = dec(r.pst);
        ARI.Amount = dec(r.amount);
        ARI.TaxCode = r.code;
        ASSERT_EQ(ARI.ADD(), 0) << rt::ERROR();
    }
    static uint32_t addFormat(APLIMITSRecord shape = {}) {
        vlmtest::OpenedFiles files{&APL, &LL};
        APL.record() = shape;
        APL.Report = vlmap::reports::kGstPstReport;
        if (APL.ReportTitle.empty()) APL.ReportTitle = "Quarter";
        EXPECT_EQ(APL.ADD(), 0) << rt::ERROR();
        return APL.LimitID;
    }
    static void addToList(uint32_t format, const char* list, uint32_t number) {
        vlmtest::addListRow({.format = format, .list = list, .number = number});
    }
    std::vector<std::string> printed(uint32_t format) { return ReportsTest::printed(format, PrintGSTPST); }
    static std::vector<std::string> parameterLines() {
        std::vector<std::string> lines;
        for (std::size_t i = 1; RPTLIMITQ.get(i); ++i) lines.push_back(RPTLIMITQ.RPTLIMITSTR.str());
        return lines;
    }
};

// Provinces in the order first met, payables' first: Ontario from both
// ledgers, a payable code the table lacks under its own letters, a
// receivable code the table lacks in the blank group (which has no
// payables, so its AP total is zero). Untaxed payables, receivables whose
// code is blank, unflagged or not on file are left out; a flagged code with
// no tax is listed. Long invoice numbers are cut to 15.
TEST_F(GstReportTest, ProvincesFromBothLedgersWithTheirTotalsAndTheNetDue) {
    add(Payable{.id = 1, .number = "P-ON", .gst = "50.00", .pst = "80.00", .amount = "1130.00"});
    add(Payable{.id = 2, .vendor = 123456, .number = "ABCDEFGHIJKLMNOPQR", .gst = "10.00", .province = "ZZ",
                .amount = "210.00"});
    add(Payable{.id = 3, .number = "UNTAXED"});
    add(Receivable{.number = "R-ON", .gst = "130.00", .pst = "208.00", .amount = "2338.00", .date = kOct5 + 1});
    add(Receivable{.number = "R-ZERO", .code = "ZERO"});
    add(Receivable{.customer = 9, .number = "R-XX", .code = "XX", .gst = "5.00", .amount = "105.00"});
    add(Receivable{.customer = 8, .number = "R-BLANK", .code = "", .gst = "1.00"});
    add(Receivable{.customer = 8, .number = "R-EXEMPT", .code = "EXEMPT", .gst = "1.00"});
    add(Receivable{.customer = 8, .number = "R-MISSING", .code = "GONE", .gst = "1.00"});
    EXPECT_THAT(printed(addFormat()),
                ElementsAre("Lakeside Homes (7)\tR-ON\t10/6/22\t2,338.00\t130.00\t208.00\tOntario",
                            "Lakeside Homes (7)\tR-ZERO\t10/5/22\t1,000.00\t0.00\t0.00\tOntario",
                            "\tTotal AR for Ontario\t\t3,338.00\t130.00\t208.00", "",
                            "Maple Hoists (1)\tP-ON\t10/5/22\t1,130.00\t50.00\t80.00\tOntario",
                            "\tTotal AP for Ontario\t\t1,130.00\t50.00\t80.00", "",
                            "\t\tNet Due for Ontario\t\t80.00\t128.00", "",
                            "\tTotal AR for ZZ\t\t0.00\t0.00\t0.00", "",
                            "Prairie Steel (123456)\tABCDEFGHIJKLMNO\t10/5/22\t210.00\t10.00\t0.00\tZZ",
                            "\tTotal AP for ZZ\t\t210.00\t10.00\t0.00", "",
                            "\t\tNet Due for ZZ\t\t-10.00\t0.00", "",
                            " (9)\tR-XX\t10/5/22\t105.00\t5.00\t0.00\t",
                            "\tTotal AR for \t\t105.00\t5.00\t0.00", "",
                            "\tTotal AP for \t\t0.00\t0.00\t0.00", "",
                            "\t\tNet Due for \t\t5.00\t0.00", "",
                            "\t\tTotal Net Due:\t\t75.00\t128.00", ""));
}

// The format's limits and the parameter lines that say them; dates limit
// both ledgers, and without a To date nothing qualifies.
TEST_F(GstReportTest, TheFormatLimitsBothLedgersAndSaysHow) {
    add(Payable{.id = 1, .number = "P-1", .gst = "1.00"});
    add(Payable{.id = 2, .vendor = 123456, .number = "P-2", .gst = "2.00", .date = kOct5 + 3});
    add(Receivable{.number = "R-7", .gst = "3.00"});
    add(Receivable{.customer = 8, .number = "R-8", .gst = "4.00", .date = kOct5 + 3});
    struct Case {
        const char* name;
        std::function<void(APLIMITSRecord&)> shape;
        std::vector<std::pair<uint32_t, const char*>> lists;
        std::vector<std::string> invoices;
        std::vector<std::string> parameters;
    };
    const std::vector<Case> cases{
        {"dates", [](APLIMITSRecord& s) { s.SelectedDates = 1, s.DateFrom = s.DateTo = kOct5 + 3; }, {},
         {"R-8", "P-2"},
         {"Report Title: Quarter", "Invoice Dates: 10/08/22 to 10/08/22", "All Customers", "All Vendors"}},
        {"one vendor, a customer range",
         [](APLIMITSRecord& s) {
             s.SelectedVendors = 1, s.VendorFrom = s.VendorTo = 123456;
             s.SelectedRef = 1, s.RefFrom = 8, s.RefTo = 20;
         },
         {},
         {"R-8", "P-2"},
         {"Report Title: Quarter", "Customers from 8 to 20", "Vendor: 123456"}},
        {"lists of one and of two", [](APLIMITSRecord& s) { s.SelectedRef = 2, s.SelectedVendors = 2; },
         {{7, "CustomerID"}, {1, "VendorID"}, {123456, "VendorID"}},
         {"R-7", "P-1", "P-2"},
         {"Report Title: Quarter", "Customer 7", "Vendors: 1 123456"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        APLIMITSRecord shape;
        c.shape(shape);
        const uint32_t format = addFormat(shape);
        for (auto [number, list] : c.lists) addToList(format, list, number);
        std::vector<std::string> invoices;
        for (const std::string& line : printed(format)) {
            std::vector<std::string> cells{""};
            for (char c : line)
                if (c == '\t')
                    cells.emplace_back();
                else
                    cells.back().push_back(c);
            if (cells.size() == 7 && !cells[0].empty()) invoices.push_back(cells[1]);
        }
        EXPECT_EQ(invoices, c.invoices);
        EXPECT_EQ(parameterLines(), c.parameters);
    }
    APLIMITSRecord noTo;
    noTo.SelectedDates = 1;
    noTo.DateFrom = kOct5;
    GLO.PRINTPREVIEW = 0;
    REPORTFILTER = std::to_string(addFormat(noTo));
    user.window("Printing Report").answer(1, "Nothing to Print.");
    PrintGSTPST();
    EXPECT_EQ(GLOBALRESPONSE, 2);
}

// GST charged past a billion sums and nets without failing the run.
TEST_F(GstReportTest, SumsPastABillionStayWhole) {
    add(Receivable{.number = "BIG-1", .gst = "900000000.00", .amount = "9000000000.00"});
    add(Receivable{.number = "BIG-2", .gst = "900000000.00", .amount = "9000000000.00"});
    add(Payable{.id = 1, .number = "P-1", .gst = "0.01"});
    const std::vector<std::string> lines = printed(addFormat());
    EXPECT_THAT(lines, testing::Contains("\tTotal AR for Ontario\t\t18,000,000,000.00\t1,800,000,000.00\t0.00"));
    EXPECT_THAT(lines, testing::Contains("\t\tTotal Net Due:\t\t1,799,999,999.99\t0.00"));
}

// A format number that names no format, or is not a number: nothing
// printed, the previewer's notice.
TEST_F(GstReportTest, AFormatNotOnFilePrintsNothing) {
    add(Payable{.id = 1, .number = "P-1", .gst = "1.00"});
    addFormat();
    for (const char* filter : {"99", "abc"}) {
        SCOPED_TRACE(filter);
        REPORTFILTER = filter;
        RXQUEUE.free();
        user.window("Generating Report").answer(1, "Nothing to Preview.");
        PrintGSTPST();
        EXPECT_FALSE(RXQUEUE.get(5));
    }
}

// The landscape PDF read back: sound, fonts embedded, the net due's label
// where the page puts it (turned, 1.3 times as far right), the footer starting with
// the title's parameter line; the export through the previewer's button,
// read by a second parser.
TEST_F(GstReportTest, ThePdfAndTheExportReadBack) {
    add(Payable{.id = 1, .number = "P-ON", .gst = "50.00", .pst = "80.00", .amount = "1130.00"});
    add(Receivable{.number = "R-ON", .gst = "1130.00", .pst = "2000.00", .amount = "15130.00"});
    APLIMITSRecord shape;
    shape.Orientation = "L";
    shape.ColorBars = 1;
    shape.BarColor = vlmap::kDefaultBarColour;
    REPORTFILTER = std::to_string(addFormat(shape));
    const std::string file = dir.file("gst.txt");
    user.window("Generating Report")
        .window("Print Preview");
    reporttest::ReportReadback::exportPreview(user, file, true);
    PrintGSTPST();
    const std::string pdf = dir.file("GST PST Liability Report.pdf");
    reportstest::expectLandscapePdf(pdf);
    const reportstest::PageMarks marks = reportstest::pageMarks(pdf, "Net");
    ASSERT_TRUE(marks.word && marks.footer);
    EXPECT_NEAR(marks.word->xMin, (500 + 2700 * 1.3) * 0.072, 2.0);
    EXPECT_EQ(marks.footer->text, "Report");
    const std::string page = pdftest::pageText(pdf, 1);
    for (const char* text : {"GST / PST Liability Report", "Total AR for Ontario", "Net Due for Ontario",
                             "Total Net Due", "1 080.00", "Report Title: Quarter"})
        EXPECT_THAT(page, HasSubstr(text));
    EXPECT_THAT(page, ::testing::Not(HasSubstr("Run:")));  // the run's date stands without a caption
    const pdftest::ToolRun read = pdftest::runTool({"python3", "-c", R"(import csv, sys
with open(sys.argv[1], newline='', encoding='cp1252') as f:
    rows = list(csv.reader(f, delimiter='\t', quoting=csv.QUOTE_NONE))
for row in rows[1:]:
    print('|'.join(row))
)",
                                                    file});
    EXPECT_EQ(read.output,
              "GST / PST Liability Report\n"
              "\n"
              "Customer/Vendor|Invoice #|Invoice Date|Amount|GST Amount|PST Amount|Province\n"
              "Lakeside Homes (7)|R-ON|10/5/22|15,130.00|1,130.00|2,000.00|Ontario\n"
              "|Total AR for Ontario||15,130.00|1,130.00|2,000.00\n"
              "\n"
              "Maple Hoists (1)|P-ON|10/5/22|1,130.00|50.00|80.00|Ontario\n"
              "|Total AP for Ontario||1,130.00|50.00|80.00\n"
              "\n"
              "||Net Due for Ontario||1,080.00|1,920.00\n"
              "\n"
              "||Total Net Due:||1,080.00|1,920.00\n"
              "\n"
              "\n"
              "Report Parameters:\n"
              "Report Title: Quarter\n"
              "All Customers\n"
              "All Vendors\n");
}

// Invoice numbers are cut to 15 characters, never inside one: accented,
// CJK and four-byte texts, in the export and on the page.
TEST_F(GstReportTest, InvoiceNumbersAreCutByCharacters) {
    uint32_t id = 0;
    for (const std::string& text : vlmtest::cutTexts()) add(Payable{.id = ++id, .number = text, .gst = "1.00"});
    std::size_t checked = 0;
    for (const std::string& line : printed(addFormat())) {
        EXPECT_TRUE(vlmtest::wholeUtf8(line)) << line;
        if (!line.starts_with("Maple Hoists (1)\t") || checked >= vlmtest::cutTexts().size()) continue;
        const std::size_t from = std::string_view("Maple Hoists (1)\t").size();
        vlmtest::expectCharacterCut(vlmtest::cutTexts()[checked++], line.substr(from, line.find('\t', from) - from),
                                    15);
    }
    EXPECT_EQ(checked, vlmtest::cutTexts().size());
}

// "Email Report (pdf)" writes and mails the report under a name of its
// own: the invoice proof list's PDF in the company's folder stays as it was.
TEST_F(GstReportTest, TheMailedReportHasItsOwnNameAndLeavesTheProofListsPdf) {
    add(Payable{.id = 1, .number = "P-ON", .gst = "50.00", .amount = "1050.00"});
    REPORTFILTER = std::to_string(addFormat());
    const std::string proof = dir.file("Invoice Proof Listing.pdf");
    std::ofstream(proof) << "this morning's proof list";
    MM.TOADDRESS = "tax@acme.example";
    MM.TONAME = "Tax Office";
    MM.SUBJECT = "GST";
    user.window("Generating Report").window("Print Preview").press("?Extra:1").press("?Close").window("Generating PDF");
    PrintGSTPST();
    EXPECT_EQ(rt::CLIP(PDFFILENAME.str()), dir.path().string() + "\\GST PST Liability Report.pdf");
    std::ifstream kept(proof);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "this morning's proof list");
    const std::vector<std::string> messages = vlmtest::filesEndingIn(dir.path() / "Outbox", ".eml");
    ASSERT_EQ(messages.size(), 1u);
    const std::string attached = dir.file("attached.pdf");
    EXPECT_THAT(vlmtest::readMailMessage(messages.front(), attached), HasSubstr("| GST PST Liability Report.pdf"));
    EXPECT_THAT(pdftest::pageText(attached, 1), HasSubstr("GST / PST Liability Report"));
}

// The reports of the family each keep their PDF under a name of their own.
TEST_F(GstReportTest, EachReportOfTheFamilyHasAPdfNameOfItsOwn) {
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&APB, &APIB, &APDB, &APD, &ARS, &JCH, &JCC}));
    add(Payable{.id = 1, .number = "P-ON", .gst = "50.00", .amount = "1050.00"});
    std::vector<std::string> names;
    using Print = void (*)();
    for (auto [report, print] : {std::pair<const char*, Print>{vlmap::reports::kGstPstReport, PrintGSTPST},
                                 {vlmap::reports::kProofReport, PrintAPProof},
                                 {vlmap::reports::kTaxReport, PrintAPTaxReport}}) {
        APLIMITSRecord shape;
        vlmtest::OpenedFiles files{&APL};
        APL.record() = shape;
        APL.Report = report;
        APL.ReportTitle = "Names";
        ASSERT_EQ(APL.ADD(), 0) << rt::ERROR();
        PDFFILENAME = "";
        GLO.PRINTPREVIEW = 0;
        REPORTFILTER = std::to_string(APL.LimitID);
        user.window("Printing Report");
        if (print != PrintGSTPST) user.answer(1, "Nothing to Print");  // no batch tagged, no invoice paid
        print();
        GLO.PRINTPREVIEW = 1;
        names.push_back(rt::CLIP(PDFFILENAME.str()));
    }
    const std::string folder = dir.path().string() + "\\";
    EXPECT_THAT(names, ElementsAre(folder + "GST PST Liability Report.pdf", folder + "Invoice Proof Listing.pdf",
                                   folder + "Sales Tax Report by State.pdf"));
}

// The browse: a plain list without favourites or copies, whose format of
// number 0 prints as number 0. The form: a new format with the family's
// defaults; a vendor From fills its To, a customer From does not until the
// cursor moves into the To; a customer not on file opens the lookup and,
// cancelled, stays as typed.
TEST_F(GstReportTest, TheBrowseAndFormKeepAGstPstFormat) {
    add(Receivable{.number = "R-ON", .gst = "1.00"});
    {
        vlmtest::OpenedFiles files{&APL};
        APL.CLEAR();
        APL.Report = vlmap::reports::kGstPstReport;
        APL.ReportTitle = "Numberless";
        ASSERT_EQ(APL.ADD(), 0) << rt::ERROR();
        APL.LimitID = 0;
        ASSERT_EQ(APL.PUT(), 0) << rt::ERROR();
    }
    suite::PreparedAnswers answers;
    answers.cancel("BROWSEARCUST");
    suite::ThreadStandIn lookups(answers);
    user.window("GST / PST Reporting")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.find("?Favorite"), nullptr);
            EXPECT_EQ(w.find("?Duplicate"), nullptr);
        })
        .press("?Print")
        .window("Generating Report")
        .window("Print Preview")
        .press("?Close")
        .window("GST / PST Reporting")
        .inspect([](rt::Window&) { EXPECT_EQ(REPORTFILTER.str(), "0"); })
        .press("?Insert:2")
        .window("Adding a GST / PST Report  (New)")
        .inspect([](rt::Window&) {
            EXPECT_EQ(APL.Report.str(), "GSTPST");
            EXPECT_EQ(APL.Orientation.str(), "P");
            EXPECT_EQ(APL.BarColor, vlmap::kDefaultBarColour);
            EXPECT_EQ(APL.UserID.str(), "ABC");
        })
        .type("?APL:ReportTitle", "Ontario")
        .choose("?APL:SelectedVendors", 3)
        .type("?APL:VendorFrom", "0")
        .choose("?APL:SelectedRef", 2)
        .type("?APL:RefFrom", "7")
        .inspect([](rt::Window&) { EXPECT_TRUE(APL.RefTo.value().isZero()); })
        .click("?APL:RefTo")
        .inspect([](rt::Window&) { EXPECT_EQ(APL.RefTo.value(), dec("7")); })
        .type("?APL:RefTo", "55")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.focus(), w.control("?APL:RefTo").number());
            EXPECT_EQ(APL.RefTo.value(), dec("55"));
        })
        .press("?OK")
        .window("GST / PST Reporting")
        .press("?Close");
    BrowseGSTPSTLimits();
    vlmtest::OpenedFiles files{&APL};
    APL.CLEAR();
    APL.ReportTitle = "Ontario";
    APL.SET();
    while (APL.NEXT() == 0 && APL.ReportTitle.str() != "Ontario") {
    }
    ASSERT_EQ(APL.ReportTitle.str(), "Ontario");
    EXPECT_EQ(APL.SelectedRef, 1);
    EXPECT_EQ(APL.RefFrom.value(), dec("7"));
    EXPECT_EQ(APL.RefTo.value(), dec("55"));
    EXPECT_EQ(APL.ModifyDate, rt::TODAY());  // OK dates the format it saves
}

}  // namespace
