// Where the check register's PDF, export and prints may go: never over a
// file the company stores (its layouts, its stored attachments and check
// images, the files its records name); over any other file only when the
// user says so, unless it is the register's own earlier output; and never
// out of the company's folder through a link below it.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "ck_register_fixture.h"
#include "runtime/files.h"
#include "runtime/ini.h"
#include "runtime/store/errors.h"
#include "suite/books/books.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "support/damaged_rows.h"
#include "support/opened_files.h"
#include "support/stand_in_program.h"
#include "vlmap/checkrun/ck_register_report.h"
#include "vlmap/frame/company_paths.h"
#include "vlmap/frame/road/display_strings.h"
#include "vlmap/frame/road/report_readback.h"

namespace registertest {
namespace {

using ::testing::HasSubstr;
namespace fs = std::filesystem;

std::string contents(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class RegisterOutputs : public RegisterTest {
protected:
    void SetUp() override {
        RegisterTest::SetUp();
        if (HasFatalFailure()) return;
        books::vendor({.id = 1, .name = "Alpha Supply"});
        addInvoice(201, 1, "T-1");
        addEntry({.id = 20, .checkNo = "2010", .amount = "980", .vendor = 1});
        addPayment({.invoice = 201, .entry = 20, .checkNo = "2010", .paid = "980"});
        REPORTFILTER = std::to_string(addFormat());
    }

    // Runs the register to its preview and presses "Generate PDF File" or
    // "Export This Report" (`pdf` false), naming `name`.
    void saveAs(const std::string& name, bool pdf) {
        user.window("Generating Report").window("Print Preview").press(pdf ? "?Extra:2" : "?Extra:3").press("?Close");
        user.answerFile(name);
    }

    // A file made in the company's folder with `bytes`; its full name.
    std::string put(const std::string& relative, const std::string& bytes) {
        const std::string file = dir.file(relative);
        fs::create_directories(fs::path(file).parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

    // The W-9 of Alpha Supply, scanned and stored as the vendor's
    // attachment (IMAGES open); its full name.
    std::string attachW9() {
        const std::string w9 = put("Scans/W-9 Alpha Supply.pdf", "%PDF-1.4 the W-9 as scanned");
        IMG.CLEAR();
        IMG.RecordID = 1;
        IMG.Type = "APVendor";
        IMG.NumericID = 1;
        IMG.FileName = w9;
        EXPECT_EQ(IMG.ADD(), 0);
        return w9;
    }
};

// The company's files under the names a clerk might give the PDF or the
// export: each is refused as the database is, and stays as it was.
TEST_F(RegisterOutputs, NoOutputReplacesAFileTheCompanyStores) {
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&IMG, &GLBK, &APL}));
    std::string w9;
    const std::string bankLayout = put("Layouts/Bank 1000.vlmform", "VLMFORM 1\nNAME \"Bank 1000\"\n");
    const std::string release = put("Releases/Unconditional.vlmform", "VLMFORM 1\nNAME \"Release\"\n");
    {
        vlmtest::OpenedFiles files{&IMG, &GLBK, &APL};
        w9 = attachW9();
        IMG.CLEAR();
        IMG.RecordID = 14;
        IMG.Type = "APCheck";
        IMG.FileName = dir.file("AppData/Brintell/Check #2010.pdf");  // removed once stored
        ASSERT_EQ(IMG.ADD(), 0);
        GLBK.CLEAR();
        GLBK.Account = kAccount;
        GLBK.CheckFormat = "FormMaker";
        GLBK.FormMakerFile = vlmap::storedPath(bankLayout);
        ASSERT_EQ(GLBK.ADD(), 0);
        APL.CLEAR();
        APL.Report = "Lien Waivers";
        APL.LienUFFilename = vlmap::storedPath(release);
        ASSERT_EQ(APL.ADD(), 0);
    }
    struct Case {
        const char* what;
        std::string name;
        bool pdf;
    };
    const std::vector<Case> cases = {
        {"the form-maker check layout", put("Forms/Check.vlmform", "VLMFORM 1\n"), true},
        {"the only stored image of check 2010", put("Attachments/IMG0000000014.pdf", "%PDF-1.4 check 2010"), true},
        {"a stored W-9", put("Attachments/IMG0000000001.txt", "W-9 of Alpha Supply"), false},
        {"the W-9 its attachment row names", w9, false},
        {"the check layout the bank account names", bankLayout, true},
        {"the designed lien release the format names", release, false},
        {"a name in the form folder spelled another way", dir.file("Layouts/../Forms/Check.vlmform"), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string before = contents(c.name);
        saveAs(c.name, c.pdf);
        user.answer(1, "The file " + c.name + " cannot be written: it is one of the company's own files.");
        PrintAPCkRegister();
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
        EXPECT_EQ(contents(c.name), before);
        ASSERT_FALSE(user.messages().empty());
        EXPECT_EQ(user.messages().back().title, c.pdf ? "PDF File Name" : "File Not Written");
    }
}

// A file that is not the register's own earlier output is asked about,
// whatever it starts with; the register's own is replaced without a
// question, and what it writes reads back with qpdf, pdftotext and a
// second parser.
TEST_F(RegisterOutputs, OnlyTheRegistersOwnEarlierFileIsReplacedWithoutAQuestion) {
    const std::string pdf = put("Register.pdf", "%PDF-1.4 the aging of another report\n");
    const std::string exported = put("Register.txt", "my own notes\r\n");
    for (const auto& [name, isPdf] : {std::pair{pdf, true}, std::pair{exported, false}}) {
        SCOPED_TRACE(name);
        const std::string before = contents(name);
        saveAs(name, isPdf);
        user.answer(2, name + " exists and is not an earlier " +
                           (isPdf ? "PDF of this report" : "export of this report") + ".|Replace it?");
        PrintAPCkRegister();
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
        EXPECT_EQ(contents(name), before) << "No writes nothing";
    }
    user.window("Generating Report").window("Print Preview");
    user.press("?Extra:2").press("?Extra:3").press("?Close").answerFile(pdf).answer(1, "Replace it?");
    user.answer(2, "Do you wish to view the PDF file when it is created?").window("Generating PDF");
    user.answerFile(exported).answer(1, "Replace it?");
    PrintAPCkRegister();
    ASSERT_TRUE(user.finished()) << user.pendingSteps();
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        reporttest::ReportReadback::expectSoundPdf(pdf);
        EXPECT_THAT(pdftest::pageText(pdf, 1), HasSubstr("Accounts Payable Check Register"));
        const std::vector<std::string> rows = reporttest::ReportReadback::exportRows(exported);
        EXPECT_THAT(rows, ::testing::Contains(HasSubstr("2010|")));
        if (run == 2) break;
        // No question about the register's own files: the script has none.
        user.window("Generating Report").window("Print Preview");
        reporttest::ReportReadback::savePreview(user, pdf, exported);
        PrintAPCkRegister();
        ASSERT_TRUE(user.finished()) << user.pendingSteps();
    }
}

// The company's spool folder made a link to a folder outside it: the
// register printed without a printer, or to a printer through lp, writes
// nothing there and lp prints nothing; the clerk is told why.
TEST_F(RegisterOutputs, APrintNeverLeavesTheCompanysFolderThroughALinkedSpool) {
    const std::string outside = dir.path().string() + "-outside";
    fs::remove_all(outside);
    fs::create_directories(outside);
    fs::create_directory_symlink(outside, dir.file("Spool"));
    const std::string args = dir.file("lp-args");
    vlmtest::writeProgram(dir.path().string(), "lp", "printf '%s\\n' \"$@\" > '" + args + "'");
    vlmtest::ScopedPath path(dir.path().string() + ":" + std::getenv("PATH"));
    for (const char* printer : {"", "Accounting Laser"}) {
        SCOPED_TRACE(printer);
        rt::putIni("Printing", "Printer", printer, vlmap::previewerSettingsFile(vlmap::kPreviewerSettings));
        GLO.PRINTPREVIEW = 0;
        user.window("Printing Report").answer(1, "its folder 'Spool' is a symbolic link");
        PrintAPCkRegister();
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
        EXPECT_EQ(GLOBALRESPONSE, 2) << "not printed";
        ASSERT_FALSE(user.messages().empty());
        EXPECT_THAT(user.messages().back().text, HasSubstr("The report could not be printed."));
    }
    EXPECT_TRUE(fs::is_empty(outside)) << "nothing written outside the company's folder";
    EXPECT_FALSE(fs::exists(args)) << "lp was never given a file";
    fs::remove_all(outside);
}

// A row of the attachment store that cannot be read might name any file:
// while it cannot be read, no output is written over a name the clerk
// gives, where one it named would otherwise be replaced unseen.
TEST_F(RegisterOutputs, AnAttachmentRowThatCannotBeReadRefusesTheOutput) {
    ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&IMG}));
    std::string w9;
    {
        vlmtest::OpenedFiles files{&IMG};
        w9 = attachW9();
    }
    const vlmtest::DamagedColumn damaged(dir.path().string(), "IMAGES", "FileName", "RecordID = 1");
    for (const std::string& name : {w9, dir.file("Register May.pdf")}) {
        SCOPED_TRACE(name);
        const std::string before = contents(name);
        saveAs(name, true);
        user.answer(1, "The file " + name + " cannot be written: it is one of the company's own files.");
        PrintAPCkRegister();
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
        EXPECT_EQ(contents(name), before);
    }
}

}  // namespace
}  // namespace registertest
