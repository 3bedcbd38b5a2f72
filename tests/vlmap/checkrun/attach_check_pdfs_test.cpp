// Filing the posted run's check PDFs: one attachment per ledger line of the
// posting's journal whose check has a file, one closing row naming the range,
// the store's copies, and the run's files deleted only once stored.

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../frame/pdf/pdf_tools.h"
#include "check_printing.h"
#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/user_port.h"
#include "suite/books/books.h"
#include "suite/data/call_log.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/posting.h"
#include "support/company_folder.h"
#include "support/sign_on.h"
#include "vlmap/checkrun/check_pdf_files.h"
#include "vlmap/checkrun/services.h"

namespace checkruntest {
namespace {

namespace fs = std::filesystem;

constexpr const char* kRunFiles[] = {"Check #1000.pdf", "Check #1001.pdf", "Check #1002.pdf",
                                     "Voucher #EFT1000001.pdf", "Checks.pdf", "Vouchers.pdf"};

class AttachCheckPdfsTest : public ::testing::Test {
protected:
    void SetUp() override {
        vlmtest::signOn(dir.path());
        ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&SYS, &GLT, &IMG, &APV}));
        ASSERT_NO_FATAL_FAILURE(prepareCheckPrinting());
        // Journal 7 is this run's posting; the company's last is another
        // user's, posted since.
        ASSERT_EQ(SYS.OPEN(), 0);
        SYS.SET();
        ASSERT_EQ(SYS.NEXT(), 0);
        SYS.LastJournalNo = 8;
        ASSERT_EQ(SYS.PUT(), 0);
        SYS.CLOSE();
        suite::PostedJournal = 7;
        books::vendor({.id = 17, .name = "Acme Concrete Supply"});
        books::vendor({.id = 18, .name = "Northline Electric and Lighting Contractors of Central Illinois"});
        // Journal 7 is the posting; journal 6 an earlier one of check 1001.
        struct Line {
            uint32_t id;
            int journal;
            const char* check;
            uint32_t vendor;
        } const lines[] = {{1, 6, "1001", 17},        {2, 7, "1001", 17}, {3, 7, "1001", 17}, {4, 7, "", 0},
                           {5, 7, "1002", 17},        {6, 7, "1003", 17}, {7, 7, "EFT1000001", 18}};
        ASSERT_EQ(GLT.OPEN(), 0);
        for (const Line& l : lines) {
            GLT.CLEAR();
            GLT.RecordID = l.id;
            GLT.JournalNo = rt::Decimal(l.journal);
            GLT.CheckNo = l.check;
            GLT.VendorID = l.vendor;
            ASSERT_EQ(GLT.ADD(), 0);
        }
        GLT.CLOSE();
        vlmap::checkpdf::makeFolder();
        // The run's print wrote the first six ("Check #1000.pdf" a spoiled
        // check printed again as 1001); "Check #1003.pdf" was left by another
        // account's instant check, "Check #999.pdf" by someone else.
        for (const char* name : kRunFiles) {
            pdftest::writePdf(brintell(name), {name});
            vlmap::checkpdf::remember(runFile(name));
        }
        for (const char* name : {"Check #1003.pdf", "Check #999.pdf"}) pdftest::writePdf(brintell(name), {name});
        suite::clearCallLog();
    }
    void TearDown() override {
        for (const char* name : kRunFiles) vlmap::checkpdf::forget(runFile(name));
        vlmtest::closeFileManagers(true);
    }

    static std::string runFile(const std::string& name) { return vlmap::checkpdf::folder() + "\\" + name; }

    std::string brintell(const std::string& name) const { return rt::mapPath(vlmap::checkpdf::folder() + "/" + name); }
    static std::vector<IMAGESRecord> rows() {
        std::vector<IMAGESRecord> all;
        EXPECT_EQ(IMG.OPEN(), 0);
        IMG.SET();
        while (IMG.NEXT() == 0) all.push_back(IMG.record());
        IMG.CLOSE();
        return all;
    }
    void attach() {
        user.window("AttachCheckPDFs");
        AttachCheckPDFs();
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
    }

    vlmtest::CompanyFolder dir;
    rt::ScriptedUser user;
    rt::ThreadUserPort port{user};
};

TEST_F(AttachCheckPdfsTest, EachLineOfThePostingGetsItsChecksFileAndTheStoredFilesGo) {
    attach();
    const std::vector<IMAGESRecord> all = rows();
    ASSERT_EQ(all.size(), 5u);
    struct Expect {
        uint32_t line;
        const char* caption;
        const char* file;
    } const expected[] = {
        {2, "Check #1001, Vendor (17) Acme Concrete Supply", "Check #1001.pdf"},
        {3, "Check #1001, Vendor (17) Acme Concrete Supply", "Check #1001.pdf"},
        {5, "Check #1002, Vendor (17) Acme Concrete Supply", "Check #1002.pdf"},
        {7, "Voucher #EFT1000001, Vendor (18) Northline Electri", "Voucher #EFT1000001.pdf"},
    };
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].caption);
        const IMAGESRecord& row = all[i];
        EXPECT_EQ(rt::CLIP(row.Type.str()), "GLTrans");
        EXPECT_EQ(row.NumericID, expected[i].line);
        EXPECT_EQ(rt::CLIP(row.Caption.str()), expected[i].caption);
        EXPECT_EQ(rt::CLIP(row.ImageType.str()), "PDF");
        EXPECT_EQ(fs::path(rt::mapPath(rt::CLIP(row.FileName.str()))).filename(), expected[i].file);
        // The store's copy is the check's own page.
        const std::string copy = dir.file("Attachments/IMG" + std::string(10 - std::to_string(row.RecordID).size(), '0') +
                                          std::to_string(row.RecordID) + ".pdf");
        EXPECT_EQ(pdftest::pageText(copy, 1), expected[i].file);
    }
    const IMAGESRecord& closing = all.back();
    EXPECT_TRUE(closing.FileName.empty());
    EXPECT_EQ(rt::CLIP(closing.RangeText.str()),
              std::to_string(all.front().RecordID) + ":" + std::to_string(all[3].RecordID));
    EXPECT_EQ(suite::lastCall("STOREIMAGEFILE").input("IMG:RecordID"), std::to_string(closing.RecordID));
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(rt::mapPath(vlmap::checkpdf::folder())))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"Check #1003.pdf", "Check #999.pdf"}))
        << "a file of the run's number that the run did not print is neither filed nor deleted";
}

// The filing is once per posting: a second one files nothing again.
TEST_F(AttachCheckPdfsTest, ASecondFilingFilesNothingTwice) {
    attach();
    const std::size_t filed = rows().size();
    pdftest::writePdf(brintell("Check #1001.pdf"), {"Check #1001.pdf"});
    vlmap::checkpdf::remember(runFile("Check #1001.pdf"));
    attach();
    EXPECT_EQ(rows().size(), filed);
}

// Distinct check numbers never share a file name.
TEST_F(AttachCheckPdfsTest, DistinctNumbersHaveDistinctFiles) {
    using vlmap::checkpdf::checkFile;
    EXPECT_NE(checkFile("3150:1", false), checkFile("31501", false));
    EXPECT_NE(checkFile("3150:1", false), checkFile("3150-1", false));
    EXPECT_EQ(checkFile("3150:1", false), vlmap::checkpdf::folder() + "\\Check #3150_3A1.pdf");
    EXPECT_EQ(checkFile("..\\x", true), vlmap::checkpdf::folder() + "\\Voucher #_2E_2E_5Cx.pdf");
}

// A store that fails keeps the filed checks' files for the next try; the
// pass files, filed nowhere, go.
TEST_F(AttachCheckPdfsTest, FilesTheStoreDidNotTakeStay) {
    std::ofstream(dir.file("Attachments")) << "not a folder";
    user.window("AttachCheckPDFs");
    for (int file = 1; file <= 4; ++file) user.answer(1, "Attachment Not Stored");
    AttachCheckPDFs();
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
    EXPECT_EQ(suite::lastCall("STOREIMAGEFILE").input("stored"), "0");
    for (const char* name : {"Check #1001.pdf", "Check #1002.pdf", "Voucher #EFT1000001.pdf"})
        EXPECT_TRUE(fs::exists(brintell(name))) << name;
    for (const char* name : {"Check #1000.pdf", "Checks.pdf", "Vouchers.pdf"})
        EXPECT_FALSE(fs::exists(brintell(name))) << name << " waits for nothing";
}

// Without a single file there is nothing to store: no closing row, no call;
// the pass files, which carry the bank's numbers, go all the same.
TEST_F(AttachCheckPdfsTest, NoFileMeansNoRangeAndNoStore) {
    for (const char* name : {"Check #1001.pdf", "Check #1002.pdf", "Voucher #EFT1000001.pdf"})
        fs::remove(brintell(name));
    attach();
    EXPECT_TRUE(rows().empty());
    EXPECT_FALSE(suite::wasCalled("STOREIMAGEFILE"));
    EXPECT_FALSE(fs::exists(brintell("Checks.pdf")));
    EXPECT_FALSE(fs::exists(brintell("Vouchers.pdf")));
}

}  // namespace
}  // namespace checkruntest
