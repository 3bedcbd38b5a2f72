// The stub continuation sheets: a new page per check under its heading, the
// vendor's address, the first page of each check recorded; the combined PDF
// read back by pdftotext and qpdf, then split onto each check's own PDF.

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/files.h"
#include "suite/books/books.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "vlmap/checkforms/services.h"
#include "vlmap/checkrun/continuation_split.h"
#include "vlmap/checkrun/print_procedures.h"
#include "vlmap/checkrun/services.h"
#include "check_run_fixture.h"
#include "vlmap/frame/pdf/pdf_tools.h"

namespace checkruntest {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

class ContinuationTest : public CheckRunCompany {
protected:
    void SetUp() override {
        CheckRunCompany::SetUp();
        APPDATAFOLDER = dir.file("AppData");
        std::filesystem::create_directories(folder());
        vlmap::CHECKDATE = rt::DATE(6, 30, 2026);
        books::vendor({.id = 1, .name = "Alpha Supply"});
        books::vendor({.id = 2, .name = "Beta Builders"});
        setAddress(1, "12 Main St", "", "Springfield", "IL", "62701");
        setAddress(2, "", "", "Dover", "DE", "19901");
    }
    void TearDown() override {
        DeleteCheckPdfs();
        CheckRunCompany::TearDown();
    }
    std::string folder() { return dir.file("AppData") + "/Brintell"; }
    // The face of `number` as the run's print wrote it; its path.
    static std::string runFile(const std::string& number, bool voucher) {
        const std::string file = vlmap::checkpdf::checkFile(number, voucher);
        pdftest::writePdf(rt::mapPath(file), {"Face of " + std::string(voucher ? "voucher " : "check ") + number});
        vlmap::checkpdf::remember(file);
        return rt::mapPath(file);
    }

    static void setAddress(uint32_t vendor, const char* address, const char* address2, const char* city,
                           const char* state, const char* zip) {
        ASSERT_EQ(APV.OPEN(), 0);
        APV.VendorID = vendor;
        ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
        APV.Address = address;
        APV.Address2 = address2;
        APV.City = city;
        APV.State = state;
        APV.Zip = zip;
        ASSERT_EQ(APV.PUT(), 0);
        APV.CLOSE();
    }
    // `lines` surplus lines of one check; the first carries its number.
    static void surplus(const char* type, const char* number, uint32_t vendor, int lines) {
        for (int n = 1; n <= lines; ++n) {
            vlmap::ContinuationQueue.CHECKNO = n == 1 ? number : "";
            vlmap::ContinuationQueue.TYPE = type;
            vlmap::ContinuationQueue.VENDOR = vendor;
            vlmap::ContinuationQueue.INVOICENO = "INV-" + std::to_string(n);
            vlmap::ContinuationQueue.DATE = rt::DATE(6, 1, 2026);
            vlmap::ContinuationQueue.DESCRIPTION = "Line " + std::to_string(n);
            vlmap::ContinuationQueue.GOSS = rt::Decimal(100);
            vlmap::ContinuationQueue.NOTPAID = rt::Decimal();
            vlmap::ContinuationQueue.DISCOUNT = rt::Decimal();
            vlmap::ContinuationQueue.NETAMOUNT = rt::Decimal(100);
            vlmap::ContinuationQueue.add();
        }
    }
    void printSheets() {
        user.window("Generating Report").window("Print Preview").press("?Close").window("Generating PDF");
        PrintAPCheckContinuation();
    }
    static std::vector<std::string> firstPages() {
        std::vector<std::string> rows;
        for (std::size_t at = 1; vlmap::ContinuationPageQueue.get(at); ++at)
            rows.push_back(rt::CLIP(vlmap::ContinuationPageQueue.TYPE.str()) + " " +
                           rt::CLIP(vlmap::ContinuationPageQueue.CHECKNO.str()) + " " +
                           std::to_string(vlmap::ContinuationPageQueue.PAGENO));
        return rows;
    }
};

// Three checks: 3 lines, 70 lines that run over a page, and a voucher of the
// same vendor as the second, each from a new page.
TEST_F(ContinuationTest, EachCheckOnItsOwnPagesAndSplitOntoItsPdf) {
    surplus("Check", "1001", 1, 3);
    surplus("Check", "1002", 2, 70);
    surplus("Voucher", "EFT5001", 2, 2);
    printSheets();
    EXPECT_TRUE(user.messages().empty());
    EXPECT_THAT(firstPages(), ::testing::ElementsAre("Check 1001 1", "Check 1002 2", "Voucher EFT5001 4"));

    const std::string sheets = folder() + "/Continuation.pdf";
    ASSERT_TRUE(std::filesystem::exists(sheets));
    EXPECT_EQ(pdftest::runTool({"qpdf", "--check", sheets}).status, 0);
    ASSERT_EQ(pdftest::pageCount(sheets), 4);
    const std::string first = pdftest::pageText(sheets, 1);
    EXPECT_THAT(first, HasSubstr("Check 1001 Stub Continuation Sheet"));
    EXPECT_THAT(first, HasSubstr("Alpha Supply"));
    EXPECT_THAT(first, HasSubstr("Springfield, IL 62701"));
    EXPECT_THAT(first, HasSubstr("INV-3"));
    EXPECT_THAT(first, HasSubstr("6/30/26"));
    EXPECT_THAT(first, Not(HasSubstr("Beta Builders")));
    EXPECT_THAT(first, Not(HasSubstr("0.00 0.00")));  // zero amounts print blank
    EXPECT_THAT(pdftest::pageText(sheets, 2), HasSubstr("Check 1002 Stub Continuation Sheet"));
    EXPECT_THAT(pdftest::pageText(sheets, 2), HasSubstr("Dover, DE 19901"));
    EXPECT_THAT(pdftest::pageText(sheets, 3), HasSubstr("Check 1002 Stub Continuation Sheet"));
    EXPECT_THAT(pdftest::pageText(sheets, 3), HasSubstr("INV-70"));
    EXPECT_THAT(pdftest::pageText(sheets, 4), HasSubstr("Voucher EFT5001 Stub Continuation Sheet"));

    // Each check's own PDF that the run's print wrote gains its sheets,
    // whichever print wrote it (the last print's list names 1003 alone); the
    // work files go.
    vlmap::CheckPdfQueue.free();
    for (const char* number : {"1001", "1002", "1003"}) runFile(number, false);
    vlmap::CheckPdfQueue.CMQFILENAME = vlmap::checkpdf::checkFile("1003", false);
    vlmap::CheckPdfQueue.CMQCHECKNO = "1003";
    vlmap::CheckPdfQueue.add();
    const std::string voucher = runFile("EFT5001", true);
    vlmap::SplitContinuationPdf();
    const std::string second = folder() + "/Check #1002.pdf";
    EXPECT_EQ(pdftest::runTool({"qpdf", "--check", second}).status, 0);
    EXPECT_EQ(pdftest::pageCount(folder() + "/Check #1001.pdf"), 2);
    ASSERT_EQ(pdftest::pageCount(second), 3);
    EXPECT_THAT(pdftest::pageText(second, 1), HasSubstr("Face of check 1002"));
    EXPECT_THAT(pdftest::pageText(second, 3), HasSubstr("INV-70"));
    EXPECT_EQ(pdftest::pageCount(folder() + "/Check #1003.pdf"), 1);
    EXPECT_EQ(pdftest::pageCount(voucher), 2);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(folder())) left.push_back(entry.path().filename());
    std::sort(left.begin(), left.end());
    EXPECT_THAT(left, ::testing::ElementsAre("Check #1001.pdf", "Check #1002.pdf", "Check #1003.pdf",
                                             "Voucher #EFT5001.pdf"));
}

// A check number goes into the sheet files' names with its letters, digits
// and "-" only, so a number such as "10/04" still reaches its check's PDF;
// the folder is its owner's alone.
TEST_F(ContinuationTest, ASheetFileNameKeepsOnlyTheNumbersSafeCharacters) {
    surplus("Check", "10/04", 1, 2);
    printSheets();
    namespace fs = std::filesystem;
    EXPECT_EQ(fs::status(folder()).permissions() & fs::perms::all, fs::perms::owner_all);
    const std::string file = runFile("10/04", false);
    vlmap::SplitContinuationPdf();
    ASSERT_EQ(pdftest::pageCount(file), 2);
    EXPECT_THAT(pdftest::pageText(file, 2), HasSubstr("Check 10/04 Stub Continuation Sheet"));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(folder())) left.push_back(entry.path().filename());
    EXPECT_THAT(left, ::testing::ElementsAre("Check #10_2F04.pdf"));
}

// The address lines take the street lines that are filled, then the city.
TEST_F(ContinuationTest, AddressLinesCloseUp) {
    setAddress(1, "", "Suite 4", "Springfield", "IL", "62701");
    setAddress(2, "", "", "", "DE", "19901");
    surplus("Check", "1001", 1, 1);
    surplus("Check", "1002", 2, 1);
    printSheets();
    const std::string sheets = folder() + "/Continuation.pdf";
    EXPECT_THAT(pdftest::pageText(sheets, 1), HasSubstr("Suite 4 Springfield, IL 62701"));
    EXPECT_THAT(pdftest::pageText(sheets, 2), HasSubstr("Beta Builders DE 19901"));
}

}  // namespace
}  // namespace checkruntest
