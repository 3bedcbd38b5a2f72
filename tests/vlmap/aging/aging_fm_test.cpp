// The user-designed aging report: its field dictionary, and its view giving
// each invoice line once with the invoice's own cost record, however many
// jobs use that cost code.

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "kits/formmaker/runtime_report.h"
#include "runtime/report/page_dump.h"
#include "runtime/store/errors.h"
#include "runtime/window/window.h"
#include "suite/books/books.h"
#include "suite/data/check_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/po_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/folder_files.h"
#include "support/opened_files.h"
#include "../reports/reports_fixture.h"
#include "vlmap/aging/aging_fm.h"
#include "vlmap/frame/pdf/pdf_tools.h"

namespace {

// Counts occurrences that do not overlap, going on after the end of each match. `part` must not be
// empty: the search advances by its length and would never move.
int countOf(const std::string& text, const std::string& part) {
    int n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + part.size())) ++n;
    return n;
}

// The exact length guards the dictionary as a whole, while the start, the samples and the end show
// which part changed.
TEST(AgingDictionary, HasItsLengthEntriesAndCaptions) {
    const std::string text = vlmap::AgingDictionary().text();
    EXPECT_EQ(text.size(), 6362u);
    // Searching backwards from position 0 can match only there, so 0 means the text starts with
    // this.
    EXPECT_EQ(text.rfind("@ProcessedFiles|1|0|PrintAPAgingFM||'APVendor'|2|-1|APVendor||Vendor ID|5|2|APV:VendorID|@n6_|", 0),
              0u);
    for (const char* sample :
         {"|DBA Name|5|2|APV:DBAName|@s30|", "|Address 2|5|2|APV:Address2|@s50|",
          "|User Defined Field 1|5|2|APV:UD1|@s40|", "|'APInv'|4|-2|APInv||Invoice ID|5|3|API:InvoiceID|@n_6|",
          "|FP Posted|5|3|API:FPPosted|@n6|", "|UPB Invoice ID|5|3|API:UPBInvoiceID|@n13|",
          "|Approval User ID 1|5|3|API:ApprovalUserID1|@s3|", "|Type|5|3|API:PrePaid|@n3|",
          "|'APDetail'|4|-3|APDetail||Detail ID|5|4|APD:DetailID|@n13|", "|Item ID Number|5|4|APD:ItemID|@s15|",
          "|'JCCost'|3|-3|JCCost||Entry Mask|5|4|JCC:EntryMask|@s14|", "|Change Order Total|5|4|JCC:ChangeOrders|@n-21.2|",
          "|Vendor is an individual Doing Business As a company name|5|2|APV:DBA|@n3|"})
        EXPECT_NE(text.find(sample), std::string::npos) << sample;
    EXPECT_TRUE(text.ends_with("|@Others|1|0| ||@Data|2|-1| ||Company Name|5|2|CompanyName|@s50|"));
}

// One vendor, one invoice with two lines, and two jobs sharing the invoice's cost code. A test
// writes a layout, queues what the user will do, and only then runs the report, because the
// windows are answered from that script while the report runs.
class AgingFormMaker : public reportstest::ReportsTest {
protected:
    void SetUp() override {
        ASSERT_NO_FATAL_FAILURE(open({&ARS, &PRDD, &CON, &PHO, &EXP, &NOTE, &APH, &POM, &POD, &API, &APIB, &APD, &APDB,
                                      &APDPB, &APDP, &APIP, &APB, &JCH, &JCC, &APV}));
        books::vendor({.id = 12, .name = "Acme Supply"});
        vlmtest::OpenedFiles files{&API, &APD, &JCC};
        API.CLEAR();
        API.InvoiceID = 1;
        // The invoice names both a job and a cost code; the pair J1 and 0400M picks one cost
        // record, while 0400M alone would fit two.
        API.VendorID = 12;
        API.JobID = "J1";
        API.CostCode = "0400M";
        ASSERT_EQ(API.ADD(), 0);
        for (const uint32_t line : {11, 12}) {
            APD.CLEAR();
            APD.DetailID = line;
            APD.InvoiceID = 1;
            ASSERT_EQ(APD.ADD(), 0);
        }
        // Two jobs use the cost code.
        for (const char* job : {"J1", "J2"}) {
            JCC.CLEAR();
            JCC.JobID = job;
            JCC.EntryMask = "0400M";
            // The job is part of the description, so a printed line shows which of the two cost
            // records it was joined to.
            JCC.Description = std::string("Concrete ") + job;
            ASSERT_EQ(JCC.ADD(), 0) << rt::ERROR();
        }
        FRB::DESKTOPTHREAD = 0;
    }
    void TearDown() override {
        // The edit action is a global that a test may leave at 1, which would make the next test's
        // run open the designer instead of printing.
        FRB::REPORTEDITACTION = 0;
        ReportsTest::TearDown();
    }
    // Writes the layout, header lines and bands after its type and name, as
    // the one the next run takes.
    void layout(const std::string& type, const std::string& rest) {
        // Creating a folder that already exists is no error, so a test may write several layouts
        // in turn.
        std::filesystem::create_directories(dir.path() / "Forms");
        const std::string path = (dir.path() / "Forms" / "aging.vlmform").string();
        // `rest` follows the name directly, so it may begin with header lines such as FILTER
        // before its bands, and must end its own lines. The stream is a temporary, closed at the
        // end of the statement, so the file is complete before the report reads it.
        std::ofstream(path, std::ios::binary) << "VLMFORM 1\nTYPE \"" + type + "\"\nNAME \"Aging\"\n" + rest;
        FRB::REPORTSEARCHPATH = (dir.path() / "Forms").string();
        FRB::REPORTFILENAME = "aging.vlmform";
    }
    // Writes the layout and runs it, previewing, then printing to the spool
    // folder; the first page's dump.
    std::string run(const std::string& type, const std::string& bands) {
        layout(type, bands);
        std::string dump;
        // The dump is taken while the preview is open, from the page file its control names, and
        // before Print is pressed. `dump` is captured by reference and filled during the run
        // below.
        user.window("Print Preview").inspect([&dump](rt::Window& w) {
            dump = rt::dumpPageFile(w.control("?Page").text);
        }).press("?Print").answerPrinter(true);
        PrintAPAgingFM();
        return dump;
    }
};

TEST_F(AgingFormMaker, ALineComesOnceWithItsInvoicesCostRecord) {
    // Joining costs by code alone would give each line twice, once with J1 and once with J2, so
    // the test asks for exactly one J1 line per detail and no J2 at all.
    const std::string page = run("PrintAPAgingFM", "BAND DETAIL HEIGHT 200\n  FIELD 0 0 5000 200 \"'Line ' & APD:DetailID & ' ' & JCC:Description & ' of ' & CompanyName\"\n");
    EXPECT_EQ(countOf(page, "Line 11 Concrete J1 of Harbour Builders"), 1) << page;
    EXPECT_EQ(countOf(page, "Line 12 Concrete J1 of Harbour Builders"), 1);
    EXPECT_EQ(countOf(page, "Concrete J2"), 0);
    // The printed copy, spooled as a PDF, as pdftotext reads it.
    const auto spooled = vlmtest::filesEndingIn(dir.path() / "Spool", ".pdf");
    // Both lines belong in a single print job; the check also guards the front() below.
    ASSERT_EQ(spooled.size(), 1u);
    const std::string printed = pdftest::pageText(spooled.front(), 1);
    EXPECT_EQ(countOf(printed, "Line 11 Concrete J1 of Harbour Builders"), 1) << printed;
    EXPECT_EQ(countOf(printed, "Line 12 Concrete J1 of Harbour Builders"), 1);
    EXPECT_EQ(countOf(printed, "Concrete J2"), 0);
}

// A lien release's layout is refused at run, and opens in design.
TEST_F(AgingFormMaker, AnotherReportsLayoutIsRefused) {
    std::filesystem::create_directories(dir.path() / "Forms");
    const std::string path = (dir.path() / "Forms" / "lien.vlmform").string();
    std::ofstream(path, std::ios::binary) << "VLMFORM 1\nTYPE \"PrintAPLienReleaseFM\"\nNAME \"Lien\"\nBAND DETAIL HEIGHT 200\n";
    FRB::REPORTSEARCHPATH = (dir.path() / "Forms").string();
    FRB::REPORTFILENAME = "lien.vlmform";
    // Answers the refusal with its first button. The run then ends with response 2, the same value
    // the tests below see when nothing is printed.
    user.answer(1, "Different report type");
    PrintAPAgingFM();
    EXPECT_EQ(GLOBALRESPONSE, 2);
    ASSERT_FALSE(user.messages().empty());
    EXPECT_EQ(user.messages().back().icon, rt::Icon::Question);
    // Queued before the second run, which must bring up the designer for the same file; the type
    // shown there is still the lien release's, so opening it did not convert the layout.
    user.window("Form Layout").inspect([](rt::Window& w) {
        EXPECT_EQ(w.control("?ReportType").text, "PrintAPLienReleaseFM");
    }).press("?Close");
    FRB::REPORTEDITACTION = 1;
    PrintAPAgingFM();
}

// A "=" filter that fails is told, with the filter, and lets no row pass;
// a company without vendors has no rows. Either way the layout's name and
// "No records found!" are told and nothing prints.
TEST_F(AgingFormMaker, NoRowsPrintNothing) {
    // A shared band for both cases; a case's filter goes in front of it because it belongs to the
    // header lines.
    const std::string detail = "BAND DETAIL HEIGHT 200\n  FIELD 0 0 5000 200 \"APV:VendorName\"\n";
    struct Case {
        const char* what;
        std::string filter;
        bool vendors;
        std::vector<std::string> told;
    };
    // The order matters: the second case deletes the only vendor and nothing puts it back, so the
    // filter case, which needs a row to fail on, comes first.
    const Case cases[] = {
        {"failing = filter", "FILTER \"=1 / 0\"\n", true, {":|=1 / 0", "No records found!"}},
        {"no vendors", "", false, {"No records found!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        if (!c.vendors) {
            vlmtest::OpenedFiles files{&APV};
            APV.VendorID = 12;
            ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
            ASSERT_EQ(APV.DELETE(), 0);
        }
        layout("PrintAPAgingFM", c.filter + detail);
        // Messages pile up over both cases, so each looks only at those after this mark. The
        // filter case adds two, the failure and then the empty result; the vendor case adds one.
        const std::size_t before = user.messages().size();
        for (const std::string& text : c.told) user.answer(1, text);
        PrintAPAgingFM();
        EXPECT_EQ(GLOBALRESPONSE, 2);
        ASSERT_EQ(user.messages().size(), before + c.told.size());
        // The last message is the one about no records, and it begins with the name from the
        // layout's NAME line.
        EXPECT_TRUE(user.messages().back().text.starts_with("Aging")) << user.messages().back().text;
        // Each told with the question icon; the filter's failure under no caption.
        for (std::size_t i = before; i < user.messages().size(); ++i) EXPECT_EQ(user.messages()[i].icon, rt::Icon::Question);
        // Looks at the first message of the case: with two told it is the filter's failure, which
        // has no caption, and with one it is already the empty result, captioned "Report".
        EXPECT_EQ(user.messages()[before].title, c.told.size() == 2 ? "" : "Report");
        EXPECT_TRUE(vlmtest::filesEndingIn(dir.path() / "Spool", ".pdf").empty());
    }
}

// The previewer opens at the zoom the user's setting names.
TEST_F(AgingFormMaker, ThePreviewOpensAtTheUsersZoom) {
    // Written once and used by all three runs, since only the zoom setting changes between them.
    layout("PrintAPAgingFM", "BAND DETAIL HEIGHT 200\n  FIELD 0 0 5000 200 \"APV:VendorName\"\n");
    const std::pair<int, const char*> cases[] = {{0, "100%"}, {1, "Page Width"}, {2, "Whole Page"}};
    for (const auto& [zoom, shown] : cases) {
        SCOPED_TRACE(zoom);
        GLO.PREVIEWZOOM = zoom;
        std::string text;
        // The zoom is read when the preview opens, before anything could change it. Closing
        // without printing leaves the response at 2.
        user.window("Print Preview").inspect([&text](rt::Window& w) { text = w.control("?Zoom").text; }).press("?Close");
        PrintAPAgingFM();
        EXPECT_EQ(text, shown);
        EXPECT_EQ(GLOBALRESPONSE, 2);
    }
    // The setting is a global too, so it is put back to 0, shown as 100%, for the tests that
    // follow.
    GLO.PREVIEWZOOM = 0;
}

}  // namespace
