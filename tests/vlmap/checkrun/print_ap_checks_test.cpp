// The print driver through the scripted user: the format table, the passes
// and the voucher prompt, the company block, the magnetic bank check, and the
// per-check files read back by qpdf and pdftotext.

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
#include "runtime/ini.h"
#include "runtime/text.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/user_port.h"
#include "runtime/window/window.h"
#include "suite/data/call_log.h"
#include "suite/data/check_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "support/company_folder.h"
#include "support/sign_on.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkforms/services.h"
#include "vlmap/checkrun/print_ap_checks.h"
#include "vlmap/checkrun/services.h"

namespace checkruntest {
namespace {

namespace fs = std::filesystem;

// Fixture for tests that drive the print through global variables rather than arguments. A test
// sets the globals, holds a CheckPrintBuilder with the rows to print, scripts the expected windows
// on `user`, then calls print() and reads the results from CheckPdfQueue, the check folder and the
// globals.
class PrintDriverTest : public ::testing::Test {
protected:
    // Signs on to a fresh company folder and files one company record before the check printing
    // setup. The globals outlive a test, so the ones the tests change most are put back here: a
    // run (mode 0) on account 1000 in format 9020, with both queues empty.
    void SetUp() override {
        vlmtest::signOn(dir.path());
        // A failed ASSERT inside a helper returns only from that helper. The wrapper makes SetUp
        // stop as well, so that nothing below works on files that were not made.
        ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&SYS}));
        ASSERT_EQ(SYS.OPEN(), 0);
        SYS.CLEAR();
        SYS.COMPANYNAME = "Harbor Ridge Builders";
        SYS.ADDRESS1 = "12 Keel Street";
        SYS.City = "Bloomington";
        // Lower case on purpose of the company block test, which expects "BLOOMINGTON, IL  61701":
        // the capitals have to come from the code under test.
        SYS.State = "il";
        SYS.ZipCode = "61701";
        SYS.PHONE = "(309) 555-0142";
        // Differs from the 15 lines of format 9020, so a test can tell the company's count from
        // the format's own.
        SYS.FormMakerStubLines = 12;
        ASSERT_EQ(SYS.ADD(), 0);
        SYS.CLOSE();
        ASSERT_NO_FATAL_FAILURE(prepareCheckPrinting("9020"));
        // TearDown looks for this file after each test. Only its presence counts; the text in it
        // is never compared.
        std::ofstream(dir.file("APCPrint.tps")) << "work file";
        // 0 is the check run, which queues its files and can go on to a voucher pass. The values 1
        // to 3, for alignment samples and instant checks, leave no file and queue nothing.
        DECIMALVARIABLE = 0;
        ACCOUNTFIELD = "1000";
        vlmap::CheckFormatCode = "9020";
        vlmap::FormMakerFile = "";
        vlmap::PayQueue.free();
        vlmap::CheckPdfQueue.free();
        PREVIEWCHECKS = DISABLEPRINTFROMPREVIEW = 0;
        // Some tests read the last call or scan the whole log, so calls made by the setup must not
        // be in it.
        suite::clearCallLog();
    }
    void TearDown() override {
        // Nothing the driver does touches the data folder's work files.
        EXPECT_TRUE(fs::exists(dir.file("APCPrint.tps")));
        vlmap::PayQueue.free();
        DeleteCheckPdfs();
        vlmtest::closeFileManagers(true);
    }

    // Adds one bank record for the account. GLBK is opened and closed within the call, so the
    // helper does not leave it open when the driver runs. An empty string leaves that field blank,
    // which matters only to a magnetic format.
    static void bank(const std::string& account, const std::string& format, const std::string& name,
                     const std::string& bankAccount, const std::string& routing) {
        ASSERT_EQ(GLBK.OPEN(), 0);
        GLBK.CLEAR();
        GLBK.Account = account;
        GLBK.CheckFormat = format;
        GLBK.BankName = name;
        GLBK.BankAccount = bankAccount;
        GLBK.ABARouting = routing;
        ASSERT_EQ(GLBK.ADD(), 0);
        GLBK.CLOSE();
    }
    // One row with this PAYEFT value is enough to make a run continue with the voucher prompt and
    // the voucher pass. Without it the run ends after the checks.
    static void eftInPayQueue() {
        vlmap::PayQueue.PAYEFT = 3;
        vlmap::PayQueue.add();
    }
    // The print, the script played to its end.
    void print() {
        // The driver runs through all its windows before it returns, so the whole script has to be
        // queued before print() is called. A step left over means that an expected window or
        // message never came, and its description is printed with the failure.
        PrintAPChecks();
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
    }
    // Lists CheckPdfQueue in order as "file name, blank, check number", for example "Check
    // #1001.pdf 1001". Rows count from 1 and the loop ends at the first get that fails, so an
    // empty queue gives an empty list.
    std::vector<std::string> queued() const {
        std::vector<std::string> rows;
        for (std::size_t i = 1; vlmap::CheckPdfQueue.get(i); ++i)
            rows.push_back(fs::path(rt::mapPath(rt::CLIP(vlmap::CheckPdfQueue.CMQFILENAME.str()))).filename().string() +
                           " " + rt::CLIP(vlmap::CheckPdfQueue.CMQCHECKNO.str()));
        return rows;
    }
    // The application's folder path has to go through mapPath before the file system, qpdf or
    // pdftotext can use it.
    std::string brintell(const std::string& name) const { return rt::mapPath(vlmap::checkpdf::folder() + "/" + name); }

    vlmtest::CompanyFolder dir;
    rt::ScriptedUser user;
    // Built from `user`, so it must be declared after it: members are constructed in the order of
    // declaration and destroyed in reverse, which ends the port before the user it serves.
    rt::ThreadUserPort port{user};
};

// The format code has to match in case and in leading blanks: "custom" and " 9020" are refused
// like an empty code. Trailing blanks do not count, so "9022   " prints as 9022. "Custom" alone
// also depends on the ini setting, which selects between two forms with different line counts.
TEST_F(PrintDriverTest, TheFormatCodeChoosesTheFormAndItsStubLinesExactly) {
    struct Case {
        const char* code;
        bool qx;                // the installation prints "Custom" on its second layout
        const char* procedure;  // the form whose progress shows; empty: an invalid format
        int stubLines, summaryLines;
    };
    const Case cases[] = {
        {"9020", false, "PrintAP9020", 15, 6},
        {"9022W", false, "PrintAP9022W", 14, 7},
        {"9022   ", false, "PrintAP9022", 15, 7},
        {"9024", false, "PrintAP9024", 17, 9},
        {"9085(b)", false, "PrintAPLaserBlank", 15, 7},
        {"9209", false, "PrintAPLaser", 15, 7},
        {"Custom", false, "PrintAPCkCustom", 15, 7},
        {"Custom", true, "PrintAPCkCustomQX", 17, 9},
        {"custom", false, "", 0, 0},
        {"", false, "", 0, 0},
        {" 9020", false, "", 0, 0},
    };
    const std::string settings = rt::joinPath(rt::CLIP(INIPATH().str()), "Velmora.ini");
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("[") + c.code + "]" + (c.qx ? " QX" : ""));
        // Written for every case, also when empty, because the ini file keeps its value: the QX of
        // one case would otherwise still be set for the next.
        rt::putIni("Brintell Velmora", "Custom Check Layout", c.qx ? "QX" : "", settings);
        vlmap::CheckFormatCode = c.code;
        // Zeroed so that the 0 expected for a refused code shows that the driver set no count, and
        // not that the case before happened to leave one.
        vlmap::StubLineCount = vlmap::SummaryStubLineCount = 0;
        CheckPrintBuilder builder;
        if (*c.procedure)
            user.window(c.procedure).window("Generating PDF");
        else
            user.answer(1, "");
        print();
        // A refused code must stop the driver before the check-print file is built, not just
        // before the form prints.
        EXPECT_EQ(builder.calls(), *c.procedure ? 1 : 0);
        EXPECT_EQ(vlmap::StubLineCount, c.stubLines);
        EXPECT_EQ(vlmap::SummaryStubLineCount, c.summaryLines);
        if (!*c.procedure) {
            EXPECT_EQ(user.messages().back().text, "Check format selection is invalid");
        }
        // Each print starts the queue afresh. A valid case finds only its own row, and a refused
        // one finds none although earlier cases had queued theirs.
        EXPECT_EQ(queued(), *c.procedure ? std::vector<std::string>{"Check #1001.pdf 1001"}
                                         : std::vector<std::string>{});
    }
}

// Outside the run the account's format applies, "Default" the company's;
// the form-maker format takes the company's stub line count.
TEST_F(PrintDriverTest, AlignmentAndInstantChecksPrintOnTheAccountsFormat) {
    bank("1000", "9022W", "", "", "");
    // Account 3000, used below, gets no bank record at all. It must end at the company's 9020 just
    // as the "Default" of account 2000 does.
    bank("2000", "Default", "", "", "");
    struct Case {
        int mode;
        const char* account;
        const char* format;
    } const cases[] = {{1, "1000", "9022W"}, {3, "2000", "9020"}, {3, "3000", "9020"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        DECIMALVARIABLE = c.mode;
        ACCOUNTFIELD = c.account;
        // Matches none of the expected formats, so the check after the print proves that the
        // driver replaced the code with the one it found for the account.
        vlmap::CheckFormatCode = "9085";
        CheckPrintBuilder builder;
        user.window(std::string("PrintAP") + c.format).window("Generating PDF");
        print();
        EXPECT_EQ(rt::CLIP(vlmap::CheckFormatCode.str()), c.format);
        // Outside the run there is a single pass named "All", where a run goes through "Checks"
        // and then, if it pays by EFT, "Vouchers".
        EXPECT_EQ(vlmap::PrintPass.str(), "All");
    }
    // The call log keeps what the driver was handed.
    EXPECT_EQ(suite::lastCall("PrintAPChecks").input("DECIMALVARIABLE"), "3");
    EXPECT_EQ(suite::lastCall("PrintAPChecks").input("ACCOUNTFIELD"), "3000");
}

// Follows both passes of one run. The builder is called once for each pass, and the voucher window
// between them decides the paper, the company block and the first number. The resulting files are
// then compared with the pass PDFs they were cut from.
TEST_F(PrintDriverTest, ARunPayingByEftPrintsChecksThenAsksForVoucherPaperThenPrintsVouchers) {
    eftInPayQueue();
    // The voucher window changes this for blank paper: it takes over VOUCHERNUMBER, so FIRSTCHECK
    // goes from 1003 to 5001 before the second pass. On check paper it stays as it is, as the next
    // test shows.
    vlmap::FIRSTCHECK = rt::Decimal(1003);
    vlmap::VOUCHERNUMBER = rt::Decimal(5001);
    // Starts at 0 so that the 1 found after the print can only come from the press in the voucher
    // window.
    vlmap::VOUCHERCOMPANYADDRESS = 0;
    CheckPrintBuilder builder({{"1001", "Acme Concrete Supply", "1234.56"},
                               {"1002", "Keystone Excavating", "75.10"},
                               {"EFT5001", "Northline Electric", "500.00"}});
    user.window("PrintAP9020").window("Generating PDF");
    user.window("Electronic Funds Transfer Vouchers")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(vlmap::VOUCHERPAPER.str(), "Check");
            EXPECT_TRUE(w.control("?VOUCHERNUMBER").hidden);
        })
        .choose("?VOUCHERPAPER", 2)
        .inspect([](rt::Window& w) {
            // Number and company address belong to blank paper only, so they appear once the
            // second paper choice is made. They must be visible before the script can press the
            // address box.
            EXPECT_FALSE(w.control("?VOUCHERNUMBER").hidden);
            EXPECT_FALSE(w.control("?VOUCHERCOMPANYADDRESS").hidden);
        })
        .press("?VOUCHERCOMPANYADDRESS")
        .press("?CONTINUE");
    user.window("PrintAP9020").window("Generating PDF");
    print();
    EXPECT_EQ(builder.calls(), 2);
    EXPECT_EQ(vlmap::PrintPass.str(), "Vouchers");
    EXPECT_EQ(vlmap::BlankVoucherFlag.str(), "EFT");
    EXPECT_EQ(vlmap::FIRSTCHECK.value(), rt::Decimal(5001));
    EXPECT_EQ(vlmap::VOUCHERCOMPANYADDRESS, 1);
    // The voucher pass adds to the queue instead of starting it again, so the run ends with the
    // files of both passes in printing order.
    EXPECT_EQ(queued(), (std::vector<std::string>{"Check #1001.pdf 1001", "Check #1002.pdf 1002",
                                                  "Voucher #EFT5001.pdf EFT5001"}));
    ASSERT_EQ(APCP.OPEN(), 0);
    EXPECT_EQ(APCP.RECORDS(), 0) << "no printed face stays with its bank numbers";
    APCP.CLOSE();

    // Each file is sound, one page, its owner's alone, and shows its own
    // check where the pass page showed it.
    struct Expect {
        const char* file;
        const char* pass;
        int page;
        const char* payee;
        const char* amount;
        const char* word;  // of the amount in words; on the voucher, of the company block asked for
    } const files[] = {
        {"Check #1001.pdf", "Checks.pdf", 1, "Acme", "1,234.56", "Thousand"},
        {"Check #1002.pdf", "Checks.pdf", 2, "Keystone", "75.10", "Seventy"},
        {"Voucher #EFT5001.pdf", "Vouchers.pdf", 1, "Northline", "500.00", "HARBOR"},
    };
    for (const Expect& e : files) {
        SCOPED_TRACE(e.file);
        const std::string file = brintell(e.file);
        const vlmtest::ToolRun check = vlmtest::runTool({"qpdf", "--check", file});
        EXPECT_EQ(check.status, 0) << check.output;
        EXPECT_EQ(pdftest::pageCount(file), 1);
        // Masking with perms::all keeps the nine read, write and execute bits and drops special
        // bits such as set-group-ID. What remains must be 0600.
        EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
        const std::vector<pdftest::Word> mine = pdftest::pageWords(file, 1);
        const std::vector<pdftest::Word> printed = pdftest::pageWords(brintell(e.pass), e.page);
        for (const char* text : {e.payee, e.word}) {
            SCOPED_TRACE(text);
            // The return type is spelled out because a Word pointer and nullptr would not deduce
            // to one type. The result points into the vector passed in, so that vector has to
            // outlive it; here both are named locals of the loop body.
            auto at = [&](const std::vector<pdftest::Word>& words) -> const pdftest::Word* {
                for (const pdftest::Word& w : words)
                    if (w.text == text) return &w;
                return nullptr;
            };
            const pdftest::Word* here = at(mine);
            const pdftest::Word* there = at(printed);
            // ASSERT rather than EXPECT, because both pointers are dereferenced just below.
            ASSERT_NE(here, nullptr) << pdftest::pageText(file, 1);
            ASSERT_NE(there, nullptr);
            // The cut must carry the page over without shifting or scaling it, so the word's
            // corner has to agree with the pass page to within 0.5.
            EXPECT_NEAR(here->xMin, there->xMin, 0.5);
            EXPECT_NEAR(here->yMin, there->yMin, 0.5);
        }
        // The amount is searched for inside the page text, so characters printed right against it
        // do no harm. The lookup above needs a whole word that is equal.
        EXPECT_NE(pdftest::pageText(file, 1).find(e.amount), std::string::npos) << pdftest::pageText(file, 1);
    }
    EXPECT_EQ(fs::status(rt::mapPath(vlmap::checkpdf::folder())).permissions() & fs::perms::all, fs::perms::owner_all);
}

// Calls the window directly. With blank paper and number 0 the first Continue is refused: the
// window stays open and puts the focus on the number. After the change back to check paper the
// number is hidden, and the same Continue succeeds although it is still 0.
TEST_F(PrintDriverTest, TheVoucherWindowWantsANumberForBlankPaper) {
    vlmap::FIRSTCHECK = rt::Decimal(1003);
    vlmap::VOUCHERPAPER = "Check";
    vlmap::VOUCHERNUMBER = rt::Decimal(0);
    // Set beforehand so that the empty value at the end shows that the window cleared it for check
    // paper.
    vlmap::BlankVoucherFlag = "EFT";
    user.window("Electronic Funds Transfer Vouchers")
        .choose("?VOUCHERPAPER", 2)
        .press("?CONTINUE")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control(w.focus()).useName(), "?VOUCHERNUMBER");
        })
        .choose("?VOUCHERPAPER", 1)
        .inspect([](rt::Window& w) { EXPECT_TRUE(w.control("?VOUCHERNUMBER").hidden); })
        .press("?CONTINUE");
    EFTPaperWindow();
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
    EXPECT_EQ(vlmap::BlankVoucherFlag.str(), "");
    EXPECT_EQ(vlmap::FIRSTCHECK.value(), rt::Decimal(1003));
}

TEST_F(PrintDriverTest, TheCompanyBlockPutsItsLinesUnderTheNameInCapitals) {
    struct Case {
        const char* address2;
        std::vector<std::string> lines;
    } const cases[] = {
        {"Suite 4", {"12 KEEL STREET", "SUITE 4", "BLOOMINGTON, IL  61701", "PHONE  (309) 555-0142"}},
        {"", {"12 KEEL STREET", "BLOOMINGTON, IL  61701", "PHONE  (309) 555-0142", ""}},
    };
    // The first case fills all four lines. The second has no second address line, so the city and
    // phone move up one and COLINE4 must become blank; a phone number left there by the first case
    // would fail it.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.address2);
        ASSERT_EQ(SYS.OPEN(), 0);
        // SET goes to the start of the file and NEXT reads the single company record. PUT rewrites
        // the record last read, so it needs both before it.
        SYS.SET();
        ASSERT_EQ(SYS.NEXT(), 0);
        SYS.ADDRESS2 = c.address2;
        ASSERT_EQ(SYS.PUT(), 0);
        SYS.CLOSE();
        CheckPrintBuilder builder;
        user.window("PrintAP9020").window("Generating PDF");
        print();
        EXPECT_EQ(vlmap::CompanyName.str(), "HARBOR RIDGE BUILDERS");
        EXPECT_EQ((std::vector<std::string>{rt::CLIP(vlmap::COLINE1.str()), rt::CLIP(vlmap::COLINE2.str()),
                                            rt::CLIP(vlmap::COLINE3.str()), rt::CLIP(vlmap::COLINE4.str())}),
                  c.lines);
        EXPECT_EQ(vlmap::CompanyZipCode.str(), "61701");
    }
}

// A magnetic format needs the bank's name, account and a routing number of
// nine digits; without them an alignment or instant check prints nothing and
// says which account, and the run is stopped before it begins.
TEST_F(PrintDriverTest, AMagneticFormatPrintsOnlyOnACompleteBankSetUp) {
    // Each row after the first breaks a single condition: a routing number of eight digits, one of
    // nine characters with a letter in it, an empty bank name, an empty bank account. A refusal
    // therefore points to that one condition.
    struct Case {
        const char* account;
        const char *name, *bankAccount, *routing;
        bool ready;
    } const cases[] = {
        {"1001", "First Prairie Bank", "9999999", "123456780", true},
        {"1002", "First Prairie Bank", "9999999", "12345678", false},
        {"1003", "First Prairie Bank", "9999999", "12345678X", false},
        {"1004", "", "9999999", "123456780", false},
        {"1005", "First Prairie Bank", "", "123456780", false},
    };
    for (const Case& c : cases) bank(c.account, "Magnetic", c.name, c.bankAccount, c.routing);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.account);
        DECIMALVARIABLE = 1;
        ACCOUNTFIELD = c.account;
        CheckPrintBuilder builder;
        if (c.ready)
            user.window("PrintAPLaser").window("Generating PDF");
        else
            user.answer(1, "Incomplete Checking Account Setup");
        print();
        // The bank is checked before the build, so a refused account never reaches the builder.
        EXPECT_EQ(builder.calls(), c.ready ? 1 : 0);
        if (!c.ready) {
            EXPECT_TRUE(user.messages().back().text.starts_with(std::string("Account ") + c.account + " "));
            EXPECT_EQ(user.messages().back().icon, rt::Icon::Information);
        }
        // The run asks the same before it takes its lock.
        vlmap::CheckFormatCode = "Magnetic";
        // MagneticBankReady shows the message itself, so an account that is not ready needs
        // another answer in the script besides the one used up by print().
        if (!c.ready) user.answer(1, "Incomplete Checking Account Setup");
        EXPECT_EQ(vlmap::MagneticBankReady(), c.ready);
    }
    vlmap::CheckFormatCode = "9085";
    // This account was refused above for its eight-digit routing number, so the true expected next
    // can only come from the format.
    ACCOUNTFIELD = "1002";
    EXPECT_TRUE(vlmap::MagneticBankReady());  // not a magnetic format
    // No bank number reached the call log.
    for (const suite::Call& call : suite::callLog())
        for (const auto& [name, value] : call.inputs) {
            EXPECT_EQ(value.find("9999999"), std::string::npos) << call.procedure << " " << name;
            // A search for the first eight digits finds all three routing numbers of the table:
            // 123456780, 12345678 and 12345678X.
            EXPECT_EQ(value.find("12345678"), std::string::npos) << call.procedure << " " << name;
        }
}

// A pass deletes its file before the form runs, and cuts only a file of its
// own with a page for every row: an empty pass, or a form-maker layout that is
// missing, leaves no check file, whatever an earlier print left.
TEST_F(PrintDriverTest, OnlyThisPassesPagesBecomeCheckFiles) {
    // The folder has to exist before the old pass file can be written into it.
    vlmap::checkpdf::makeFolder();
    pdftest::writePdf(brintell("Checks.pdf"), {"OLD CHECK 1001"});
    struct Case {
        const char* what;
        const char* format;
        std::vector<PrintedCheck> checks;
    } const cases[] = {
        {"an empty pass", "9020", {}},
        {"a missing form-maker layout", "FormMaker", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vlmap::CheckFormatCode = c.format;
        vlmap::FormMakerFile = dir.file("Forms/None.frm");
        CheckPrintBuilder builder(c.checks);
        // The two cases fail at different points. The empty pass opens the form's progress window
        // and then gets a note, while the missing layout brings only a message and no window.
        if (std::string(c.format) == "FormMaker")
            user.answer(1, "does not exist.");
        else
            user.window("PrintAP9020").answer(1, "NOTE...");
        print();
        EXPECT_FALSE(fs::exists(brintell("Checks.pdf")));
        EXPECT_FALSE(fs::exists(brintell("Check #1001.pdf")));
        EXPECT_TRUE(queued().empty());
        // The count is set even though nothing prints: 12 from the company record for the form
        // maker, 15 for 9020.
        EXPECT_EQ(vlmap::StubLineCount, std::string(c.format) == "FormMaker" ? 12 : 15);
    }
    // The form-maker case ran last, so the last message is the one about its missing layout.
    EXPECT_NE(user.messages().back().text.find("None.frm does not exist."), std::string::npos);
    EXPECT_EQ(user.messages().back().title, "");
    EXPECT_EQ(user.messages().back().icon, rt::Icon::Information);
}

// The cut itself, over a pass file of a given number of pages: each row's
// pages as the form printed them, names from the check numbers' letters,
// digits and "-" only, a name met twice written twice, nothing at all from a
// file short of pages or pages of other rows, no file for a row without a
// page of its own.
TEST_F(PrintDriverTest, TheCutFollowsEachRowsPagesUnderASafeName) {
    using Rows = std::vector<vlmap::RowPages>;
    // A row's pair is its first and last page, in the order of the APCP records, and a last page
    // below the first means no page of its own. With {1, 1}, {2, 1}, {2, 2} the middle check gets
    // no file and the third gets page 2. A range past the end of the file, or fewer pairs than
    // records, yields no files at all, not even for the rows that would fit. Extra pages at the
    // end are ignored.
    struct Case {
        const char* what;
        int pages;
        std::vector<std::string> numbers;
        Rows rows;
        // Other characters in a number turn into "_" and their hexadecimal code: "." is _2E, "/"
        // is _2F and a blank is _20, so "A-17 b" gives "A-17_20b". An empty number gets no file.
        // For a number met twice both entries name one file, which holds the later row's page.
        std::vector<std::string> files;  // name and the text of its pages
    } const cases[] = {
        {"one page a row", 2, {"1001", "1002"}, Rows{{1, 1}, {2, 2}},
         {"Check #1001.pdf PAGE 1", "Check #1002.pdf PAGE 2"}},
        {"blank stock's trailing page", 3, {"1001", "1002"}, Rows{{1, 1}, {2, 2}},
         {"Check #1001.pdf PAGE 1", "Check #1002.pdf PAGE 2"}},
        {"a sheet run on to a second page", 5, {"1001", "1002"}, Rows{{1, 2}, {3, 4}},
         {"Check #1001.pdf PAGE 1 PAGE 2", "Check #1002.pdf PAGE 3 PAGE 4"}},
        {"a row sharing a page", 2, {"1001", "1002", "1003"}, Rows{{1, 1}, {2, 1}, {2, 2}},
         {"Check #1001.pdf PAGE 1", "Check #1003.pdf PAGE 2"}},
        {"too few pages", 1, {"1001", "1002"}, Rows{{1, 1}, {2, 2}}, {}},
        {"pages of other rows", 2, {"1001", "1002"}, Rows{{1, 1}}, {}},
        {"a copy of one check", 2, {"1001", "1001"}, Rows{{1, 1}, {2, 2}},
         {"Check #1001.pdf PAGE 2", "Check #1001.pdf PAGE 2"}},
        {"numbers that are not names",
         3,
         {"../../x1", "A-17 b", ""},
         Rows{{1, 1}, {2, 2}, {3, 3}},
         {"Check #_2E_2E_2F_2E_2E_2Fx1.pdf PAGE 1", "Check #A-17_20b.pdf PAGE 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vlmap::checkpdf::makeFolder();
        std::vector<std::string> texts;
        for (int page = 1; page <= c.pages; ++page) texts.push_back("PAGE " + std::to_string(page));
        const std::string pass = vlmap::checkpdf::passFile(false);
        pdftest::writePdf(rt::mapPath(pass), texts);
        // The file stays open through the cut, which takes the numbers from its records. It is
        // emptied first because records and page ranges are matched by position, and a record from
        // the case before would shift them.
        ASSERT_EQ(APCP.OPEN(), 0);
        ASSERT_EQ(APCP.EMPTY(), 0);
        for (const std::string& number : c.numbers) {
            APCP.CLEAR();
            APCP.CheckNumber = number;
            ASSERT_EQ(APCP.ADD(), 0);
        }
        // The cut is called without the driver here, so the queue has to be emptied by hand.
        vlmap::CheckPdfQueue.free();
        vlmap::FormRowPages = c.rows;
        vlmap::checkprint::splitPassPdf(pass, false);
        APCP.CLOSE();
        std::vector<std::string> got;
        for (std::size_t i = 1; vlmap::CheckPdfQueue.get(i); ++i) {
            const std::string file = rt::mapPath(rt::CLIP(vlmap::CheckPdfQueue.CMQFILENAME.str()));
            // Holds for a number such as "../../x1" as well: its slashes must not lead the file
            // out of the check folder.
            EXPECT_EQ(fs::path(file).parent_path(), fs::path(rt::mapPath(vlmap::checkpdf::folder())));
            std::string pages = fs::path(file).filename().string();
            for (int page = 1; page <= pdftest::pageCount(file); ++page) pages += " " + pdftest::pageText(file, page);
            got.push_back(pages);
        }
        EXPECT_EQ(got, c.files);
        // Several cases use the same numbers, so the files of one case are removed before the next
        // one looks at its own.
        DeleteCheckPdfs();
    }
}

// DeleteCheckPdfs deletes what the run's prints wrote, never another file of
// the folder, whatever its name begins with.
TEST_F(PrintDriverTest, DeletingTheRunsPdfsLeavesEveryOtherFile) {
    // The names are chosen close to those of the run, and "Check #999.pdf" has exactly the form of
    // a check file. Deleting by name pattern would take it, so only a record of what was written
    // can tell them apart.
    vlmap::checkpdf::makeFolder();
    const std::vector<std::string> others = {"Check #999.pdf", "Checks-2025.pdf", "Voucher list.pdf",
                                             "Continuation.pdf"};
    for (const std::string& other : others) pdftest::writePdf(brintell(other), {"KEEP"});
    CheckPrintBuilder builder({{"1001", "Acme", "1.00"}, {"1002", "Keystone", "2.00"}});
    user.window("PrintAP9020").window("Generating PDF");
    print();
    // A reprint of the run: its earlier files are the run's too.
    CheckPrintBuilder reprint({{"1003", "Acme", "1.00"}});
    user.window("PrintAP9020").window("Generating PDF");
    print();
    // After this call the files of 1001 and 1002 must be gone along with that of 1003, although
    // CheckPdfQueue holds only the rows of the latest print.
    DeleteCheckPdfs();
    std::vector<std::string> left;
    for (const auto& entry : fs::directory_iterator(rt::mapPath(vlmap::checkpdf::folder())))
        left.push_back(entry.path().filename().string());
    // A directory is listed in no particular order, so both lists are sorted before the
    // comparison. Since the lists must be equal, the pass file Checks.pdf has to be gone too.
    std::sort(left.begin(), left.end());
    std::vector<std::string> expected = others;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
}

// An alignment sample or an instant check is filed nowhere: once printed,
// none of its pages stays in the folder, and an earlier file of the same
// number is not the driver's to touch.
TEST_F(PrintDriverTest, AnAlignmentSampleOrInstantCheckLeavesNoFile) {
    vlmap::checkpdf::makeFolder();
    pdftest::writePdf(brintell("Check #999.pdf"), {"SOMEONE ELSE'S"});
    for (int mode : {1, 2, 3}) {
        SCOPED_TRACE(mode);
        DECIMALVARIABLE = mode;
        CheckPrintBuilder builder({{"1234", "Acme", "1.00"}});
        user.window("PrintAP9020").window("Generating PDF");
        print();
        EXPECT_TRUE(queued().empty());
        std::vector<std::string> left;
        for (const auto& entry : fs::directory_iterator(rt::mapPath(vlmap::checkpdf::folder())))
            left.push_back(entry.path().filename().string());
        // The exact list covers the pass file as well as the single check's file: neither may
        // remain.
        EXPECT_EQ(left, std::vector<std::string>{"Check #999.pdf"});
    }
}

// The mode selects the prompt lines, and the alignment flag matters only for plain paper: the
// title becomes a question, ?ALIGNMENT replaces ?PAPER1 and Cancel is hidden. An unknown mode such
// as 'X' still opens the window, with its plain title and no prompt line.
TEST_F(PrintDriverTest, TheSwapPromptShowsWhatThePrinterNeeds) {
    struct Case {
        uint8_t mode, alignment;
        const char* title;
        std::vector<std::string> shown;
        bool cancel;
    } const cases[] = {
        {'C', 0, "Switch to Check Stock!", {"?CHECKS1", "?CHECKS2", "?CHECKS3"}, true},
        {'C', 1, "Switch to Check Stock!", {"?CHECKS1", "?CHECKS2", "?CHECKS3"}, true},
        {'P', 0, "Switch to Plain Paper!", {"?PAPER1", "?PAPER2", "?PAPER3"}, true},
        {'P', 1, "Switch to Plain Paper?", {"?ALIGNMENT", "?PAPER2", "?PAPER3"}, false},
        {'X', 0, "Swap Paper", {}, true},
    };
    // All prompt controls of the table are looked at in every case, so a line shown by mistake is
    // caught as well as one that is missing.
    const std::vector<std::string> prompts = {"?CHECKS3", "?CHECKS2", "?ALIGNMENT", "?CHECKS1",
                                              "?PAPER1",  "?PAPER2",  "?PAPER3"};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        vlmap::SwapPaperMode = c.mode;
        vlmap::AlignmentInProgress = c.alignment;
        // Set to 1 going in, so the 0 expected after Continue shows that the window clears an
        // earlier cancel.
        vlmap::CancelCheckRun = 1;
        user.window("SwapPaperWindow")
            .inspect([&](rt::Window& w) {
                EXPECT_EQ(w.title, c.title);
                std::vector<std::string> shown;
                for (const std::string& p : prompts)
                    if (!w.control(p).hidden) shown.push_back(p);
                std::vector<std::string> expected = c.shown;
                std::sort(shown.begin(), shown.end());
                std::sort(expected.begin(), expected.end());
                EXPECT_EQ(shown, expected);
                EXPECT_EQ(w.control("?CANCEL").hidden, !c.cancel);
            })
            .press("?CONTINUE");
        SwapPaperWindow();
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
        EXPECT_EQ(vlmap::CancelCheckRun, 0);
    }
    // Cancel asks; No keeps the window, Yes calls the run off.
    vlmap::SwapPaperMode = 'C';
    vlmap::AlignmentInProgress = 0;
    user.window("SwapPaperWindow").press("?CANCEL").answer(2, "Confirm Cancel");
    user.window("SwapPaperWindow").press("?CANCEL").answer(1, "Confirm Cancel");
    // One call serves both scripted steps: after No the same window is still open, and the second
    // step takes it up again.
    SwapPaperWindow();
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
    EXPECT_EQ(vlmap::CancelCheckRun, 1);
    EXPECT_EQ(user.messages().back().text, "Do you really want to cancel the check run?");
    EXPECT_EQ(user.messages().back().buttons, "&Yes|&No");
}

// The sample prints whatever the first prompt was answered, and the plain
// paper prompt clears a cancel so that no later run sees it.
TEST_F(PrintDriverTest, AnAlignmentSampleIgnoresACancelAndLeavesNoneBehind) {
    // The sample does not print in this format. It runs outside the check run, so it takes the
    // format of account 1000, which has no bank record here, and ends at the company's 9020.
    vlmap::CheckFormatCode = "9085";
    CheckPrintBuilder sample;
    user.window("SwapPaperWindow").press("?CANCEL").answer(1, "Confirm Cancel");
    user.window("PrintAP9020").window("Generating PDF");
    user.window("SwapPaperWindow")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.title, "Switch to Plain Paper?"); })
        .press("?CONTINUE");
    // Runs the check stock prompt, the print in mode 1 and the plain paper prompt in that order.
    // The confirmed cancel sets CancelCheckRun at the first prompt, and the last prompt sets it
    // back to 0.
    PrintAlignmentAPCheck();
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
    EXPECT_EQ(sample.calls(), 1);
    EXPECT_EQ(vlmap::CancelCheckRun, 0);
    // If the flag stayed set, the plain paper prompt of a later run would show the alignment text
    // and no Cancel button.
    EXPECT_EQ(vlmap::AlignmentInProgress, 0);
    EXPECT_EQ(DECIMALVARIABLE.value(), rt::Decimal(1));
}

}  // namespace
}  // namespace checkruntest

namespace checkruntest {
namespace {

// A build that stopped has told the user; its pass prints nothing, no
// voucher pass follows, and no earlier file is cut.
TEST_F(PrintDriverTest, AFailedBuildPrintsNothingAndEndsThePasses) {
    // With an EFT row queued, a run would normally go on to the vouchers. That PrintPass is still
    // "Checks" at the end therefore shows that the failed build stopped it.
    eftInPayQueue();
    vlmap::checkpdf::makeFolder();
    pdftest::writePdf(brintell("Checks.pdf"), {"OLD CHECK 1001"});
    // Replaces the build step with one that only reports failure. No window is scripted, since
    // neither a form nor the voucher prompt may open.
    vlmap::checkprint::buildCheckPrintFile = [] { vlmap::CheckPrintFailed = true; };
    print();
    // The hook outlives the test, so the regular builder is put back before the results are
    // checked.
    vlmap::checkprint::buildCheckPrintFile = CreateAPCPrint;
    EXPECT_EQ(vlmap::PrintPass.str(), "Checks");
    EXPECT_FALSE(fs::exists(brintell("Checks.pdf")));
    EXPECT_TRUE(queued().empty());
}

}  // namespace
}  // namespace checkruntest

namespace checkruntest {
namespace {

// On blank stock at the "Lowest" height a sheet with full stubs runs on to a
// second page: each check's file holds both pages of its own sheet and no
// page of another's, on 9039(b) and 9085(b); a copy's file is the later
// copy's sheet. Read back by qpdf and pdftotext.
TEST_F(PrintDriverTest, AtTheLowestHeightEachCheckFileHoldsItsWholeSheet) {
    // Changes the company record that SetUp filed; the new print height then applies to both
    // formats in the loop.
    ASSERT_EQ(SYS.OPEN(), 0);
    ASSERT_EQ(SYS.SET(), 0);
    ASSERT_EQ(SYS.NEXT(), 0);
    SYS.LaserPrintHeight = 4;  // Lowest
    ASSERT_EQ(SYS.PUT(), 0);
    SYS.CLOSE();
    for (const char* code : {"9039(b)", "9085(b)"}) {
        SCOPED_TRACE(code);
        vlmap::CheckFormatCode = code;
        // The last two rows are copies of one check, so three sheets are printed but only two
        // different file names result.
        CheckPrintBuilder builder({{"2015", "Acme Supply", "10.00"},
                                   {"2016", "Eagle Paving", "20.00"},
                                   {"2016", "Eagle Paving", "20.00"}});
        user.window("PrintAPLaserBlank").window("Generating PDF");
        print();
        // Three sheets of two pages make six. The seventh page belongs to no check, and the page
        // counts below show that it ends up in neither file.
        EXPECT_EQ(pdftest::pageCount(brintell("Checks.pdf")), 7) << "three sheets of two pages, and the gap";
        // The queue has one entry for each printed sheet, so the copied check is listed twice
        // although it has a single file on disk.
        EXPECT_EQ(queued(), (std::vector<std::string>{"Check #2015.pdf 2015", "Check #2016.pdf 2016",
                                                      "Check #2016.pdf 2016"}));
        // `other` is a word from the other check's payee. Finding it would mean that the cut took
        // a page from the neighbouring sheet.
        struct Filed {
            const char* file;
            const char* payee;
            const char* other;
        } const filed[] = {{"Check #2015.pdf", "Acme Supply", "Eagle"}, {"Check #2016.pdf", "Eagle Paving", "Acme"}};
        for (const Filed& f : filed) {
            const std::string pdf = brintell(f.file);
            EXPECT_EQ(pdftest::runTool({"qpdf", "--check", pdf}).status, 0);
            // ASSERT, because the loop below reads both pages.
            ASSERT_EQ(pdftest::pageCount(pdf), 2) << f.file;
            for (int page = 1; page <= 2; ++page) {
                const std::string text = pdftest::pageText(pdf, page);
                EXPECT_NE(text.find(f.payee), std::string::npos) << f.file << " page " << page << ": " << text;
                EXPECT_EQ(text.find(f.other), std::string::npos) << f.file << " page " << page << ": " << text;
            }
        }
        // Both formats print the same check numbers. Without this, a file left by the first format
        // could pass for one written by the second.
        DeleteCheckPdfs();
    }
}

}  // namespace
}  // namespace checkruntest
