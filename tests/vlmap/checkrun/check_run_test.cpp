// The check run and the preview run from the check-run window: the checks
// that stop a run before anything is written, the print with its question
// and reprints, undo and cancel, hand payments alone, the preview that
// leaves the files as they were, the posting and what follows it, and a
// posting killed halfway.

#include "support/act_at_message.h"
#include "support/books_audit.h"
#include "support/small_disk.h"
#include "vlmap/checkrun/services.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "classlib/requests.h"
#include "runtime/files.h"
#include "runtime/window/user_port.h"
#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "suite/books/books.h"
#include "suite/data/access.h"
#include "suite/data/call_log.h"
#include "suite/data/check_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/standin/registry.h"
#include "vlmap/checkforms/form_globals.h"
#include "vlmap/checkforms/services.h"
#include "vlmap/checkrun/print_procedures.h"
#include "vlmap/checkrun/run_globals.h"
#include "vlmap/checkrun/run_printing.h"
#include "vlmap/frame/company_paths.h"
#include "support/sign_on.h"
#include "suite/data/net_users.h"
#include "check_printing.h"
#include "check_run_fixture.h"
#include "suite/misc/check_books.h"

namespace checkruntest {
namespace {

using ::testing::HasSubstr;

// The run's calls into the print driver, recorded as stand-ins: the tests
// below answer them as the driver would, as far as the run relies on it.
const vlmap::checkrun::RunPrinting kRecordedPrinting = {
    [] {
        suite::standIn("PrintAPChecks", "APINVB",
                       {{"DECIMALVARIABLE", DECIMALVARIABLE.value().toText(0)},
                        {"REPORTFILTER", REPORTFILTER.str()},
                        {"ACCOUNTFIELD", ACCOUNTFIELD.str()}});
    },
    [] {
        suite::standIn("SwapPaperWindow", "",
                       {{"SwapPaperMode", std::string(1, char(vlmap::SwapPaperMode))},
                        {"AlignmentInProgress", std::to_string(vlmap::AlignmentInProgress)}});
    },
    [] { suite::standIn("AttachCheckPDFs", "GLTRANS"); },
    [] { suite::standIn("DeleteCheckPdfs", ""); },
};

class CheckRunFlow : public CheckRunCompany {
protected:
    void SetUp() override {
        vlmap::checkrun::runPrinting = kRecordedPrinting;
        CheckRunCompany::SetUp();
        ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&IMG, &APCH}));
        APPDATAFOLDER = dir.file("AppData");
        addBank("1010", "9085");
        setCompany([](SYSTEMSRecord& s) { s.CheckCopies = 1; });
        for (const char* account : {"2000", "2100"}) addAccount(account, 0, 0);
    }
    void TearDown() override {
        CheckRunCompany::TearDown();
        vlmap::checkrun::runPrinting = {PrintAPChecks, SwapPaperWindow, AttachCheckPDFs, DeleteCheckPdfs};
    }

    static void setCompany(const std::function<void(SYSTEMSRecord&)>& change) {
        ASSERT_EQ(SYS.OPEN(), 0);
        SYS.CLEAR();
        ASSERT_EQ(SYS.SET(), 0);
        ASSERT_EQ(SYS.NEXT(), 0);
        change(SYS);
        ASSERT_EQ(SYS.PUT(), 0);
        SYS.CLOSE();
    }
    static void addBank(const std::string& account, const std::string& format) {
        ASSERT_EQ(GLBK.OPEN(), 0);
        GLBK.CLEAR();
        GLBK.Account = account;
        GLBK.CheckFormat = format;
        GLBK.BankName = "First Bank";
        GLBK.BankAccount = "123456789";
        GLBK.ABARouting = "021000021";
        ASSERT_EQ(GLBK.ADD(), 0) << rt::ERROR();
        GLBK.CLOSE();
    }

    // What the print driver does with the run's checks, as far as the run
    // relies on it: each check numbered from FIRSTCHECK (vouchers from
    // VOUCHERNUMBER on blank paper, from FIRSTCHECK on check stock), its
    // payments stamped with the number, the account and the date, and one
    // PDF per check.
    suite::ThreadStandIn printing{"PrintAPChecks", [this](const suite::Question&) { printChecks(); }};
    int prints = 0;
    bool vouchersOnCheckStock = false;
    bool surplusLines = false;  // each check printed has a line for the continuation sheets

    void printChecks() {
        ++prints;
        vlmap::CheckPdfQueue.free();
        vlmap::BlankVoucherFlag = vouchersOnCheckStock ? "" : "EFT";
        const std::string folder = dir.file("AppData") + "/Brintell";
        std::filesystem::create_directories(folder);
        for (std::size_t at = 1; vlmap::PayQueue.get(at); ++at) {
            const bool eft = vlmap::PayQueue.PAYEFT != 0;
            std::string digits;
            if (eft && !vouchersOnCheckStock) {
                digits = vlmap::VOUCHERNUMBER.value().toText(0);
                vlmap::VOUCHERNUMBER += rt::Decimal(1);
            } else {
                digits = vlmap::FIRSTCHECK.value().toText(0);
                vlmap::FIRSTCHECK += rt::Decimal(1);
            }
            vlmap::PayQueue.PAYCHECKNO = digits;
            ASSERT_TRUE(vlmap::PayQueue.put());
            stamp(uint32_t(vlmap::PayQueue.PAYAPIPID), (eft ? "EFT" : "") + digits);
            const std::string file = folder + (eft ? "/Voucher #" : "/Check #") + digits + ".pdf";
            std::ofstream(file) << "%PDF-1.4\n";
            vlmap::CheckPdfQueue.CMQFILENAME = file;
            vlmap::CheckPdfQueue.CMQCHECKNO = digits;
            vlmap::CheckPdfQueue.add();
            if (!surplusLines) continue;
            vlmap::ContinuationQueue.CHECKNO = digits;
            vlmap::ContinuationQueue.TYPE = "Check";
            vlmap::ContinuationQueue.VENDOR = vlmap::PayQueue.PAYVENDORID;
            vlmap::ContinuationQueue.INVOICENO = "INV-" + digits;
            vlmap::ContinuationQueue.NETAMOUNT = rt::Decimal(10);
            vlmap::ContinuationQueue.add();
        }
    }
    static void stamp(uint32_t mark, const std::string& number) {
        for (uint32_t id : vlmap::PaymentsMarked(mark)) {
            APIP.RecordID = id;
            ASSERT_EQ(APIP.GET(APIP.key("KEYRECORDID")), 0);
            APIP.CheckNumber = number;
            APIP.CheckingAccount = ACCOUNTFIELD;
            APIP.PaidDate = vlmap::CHECKDATE;
            ASSERT_EQ(APIP.PUT(), 0);
        }
    }

    static void setBankRouting(const std::string& routing) {
        ASSERT_EQ(GLBK.OPEN(), 0);
        GLBK.Account = "1010";
        ASSERT_EQ(GLBK.GET(GLBK.key("KEYACCOUNT")), 0);
        GLBK.ABARouting = routing;
        ASSERT_EQ(GLBK.PUT(), 0);
        GLBK.CLOSE();
    }
    static void setSeeBalance(uint8_t see) {
        ASSERT_EQ(USR.OPEN(), 0);
        USR.USERID = "TST";
        ASSERT_EQ(USR.GET(USR.key("KEYUSERID")), 0);
        USR.SeeCheckingBalance = see;
        ASSERT_EQ(USR.PUT(), 0);
        USR.CLOSE();
    }

    // A waiver row of an earlier run, printed and disputed.
    static void oldWaiver(uint32_t vendor, const std::string& check, const std::string& job, uint8_t current) {
        ASSERT_EQ(APLW.OPEN(), 0);
        APLW.CLEAR();
        APLW.RECORDID = 900 + current;
        APLW.VendorID = vendor;
        APLW.CheckNumber = check;
        APLW.JobID = job;
        APLW.Amount = rt::Decimal(77);
        APLW.CurrentRun = current;
        APLW.Print = 1;
        APLW.DISPUTED = rt::Decimal(12);
        ASSERT_EQ(APLW.ADD(), 0) << rt::ERROR();
        APLW.CLOSE();
    }
    std::string waivers() {
        return sql("SELECT VendorID || ' ' || CheckNumber || ' ' || JobID || ' ' || Amount || ' ' || CurrentRun || "
                   "' ' || CoPayee FROM APLIEN ORDER BY RecordID");
    }

    std::string database() { return dir.file("company.db"); }
    std::string sql(const std::string& query) { return checkbooks::sql(database(), query); }
    // Every payment row as "id:posted:number", in record order.
    std::string payments() { return sql("SELECT RecordID || ':' || Posted || ':' || CheckNumber FROM APINVPMT"); }
    std::string ledgerLines() { return sql("SELECT COUNT(*) FROM GLTRANS"); }
    // Payments of vendors 1 to `count`, ten each on job J1; the last `eft` by EFT.
    void checks(int count, int eft = 0) { vendorsWithChecks(count, eft); }
};


// Each check that stops the run leaves the window open, asks nothing more,
// posts nothing and leaves the payments as they were.
TEST_F(CheckRunFlow, EachCheckStopsTheRunBeforeAnythingIsWritten) {
    struct Case {
        const char* what;
        std::function<void()> setUp;
        std::function<void(rt::ScriptedUser&)> script;  // from pressing the button on
        const char* cursor = nullptr;
        std::function<void()> putBack = [] {};
    };
    const Case cases[] = {
        {"nothing to pay", [] {}, [](rt::ScriptedUser& u) { u.answer(1, "No Vendors Selected"); }},
        {"no period", [this] { checks(2, 1); },
         [](rt::ScriptedUser&) {}, "?POSTINGFP"},
        {"missing-accounts account", [] { setCompany([](SYSTEMSRecord& s) { s.MissingAccount = "8888"; }); },
         [](rt::ScriptedUser& u) { u.answer(1, "The ''Missing Accounts'' account specified"); }, nullptr,
         [] { setCompany([](SYSTEMSRecord& s) { s.MissingAccount = "9999"; }); }},
        {"EFT without routing", [] { setBankRouting(""); },
         [](rt::ScriptedUser& u) { u.answer(1, "Incomplete Checking Account Setup"); }, nullptr,
         [] { setBankRouting("021000021"); }},
        {"period missing", [] {}, [](rt::ScriptedUser& u) { u.answer(1, "Invalid Fiscal Period"); }, "?POSTINGFP"},
        {"period locked", [] {}, [](rt::ScriptedUser& u) { u.answer(1, "Fiscal Period Closed"); }, "?POSTINGFP"},
        {"check date outside the period", [] { addPeriod(8, "Aug 2026", "O", 100, 200); },
         [](rt::ScriptedUser& u) { u.answer(2, "Future Fiscal Period").answer(1, "Date - Fiscal Period Mismatch"); }},
        {"overdraft", [] { setSeeBalance(1); },
         [](rt::ScriptedUser& u) { u.answer(2, "Overdraft Warning"); }, nullptr, [] { setSeeBalance(0); }},
        {"another user posts", [] { otherUser("OTH", "CO1", "Accounts Payable Invoices"); },
         [](rt::ScriptedUser& u) { u.answer(1, "Another Posting In Process"); }},
    };
    const char* periods[] = {"5", "0", "5", "5", "9", "6", "8", "5", "5"};
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.setUp();
        const std::string before = payments();
        user.window("Check Printing").type("?POSTINGFP", periods[n++]).press("?OKBUTTON");
        c.script(user);
        user.inspect([&](rt::Window& w) {
            if (c.cursor) { EXPECT_EQ(w.focus(), w.number(c.cursor)); }
        });
        user.press("?CANCELBUTTON");
        CheckOptions();
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
        EXPECT_FALSE(suite::wasCalled("SwapPaperWindow"));
        EXPECT_FALSE(suite::wasCalled("POSTINGCONTROL"));
        EXPECT_EQ(payments(), before);
        EXPECT_EQ(ledgerLines(), "0\n");
        c.putBack();
    }
    EXPECT_THAT(user.messages()[1].text, HasSubstr("This check run cannot proceed until the situation is remedied."));
    EXPECT_EQ(user.messages()[2].text,
              "Account 1010 has not been set up for|Electronic Funds Transfer (EFT).|Complete the EFT setup through "
              "GL Account|Entry before proceeding.");
    EXPECT_EQ(user.messages()[7].text,
              "You have selected to print checks totaling $20.00;|however, your account balance is only $0.00.|Do "
              "you wish to continue with the check run?");
    EXPECT_EQ(user.messages()[8].text,
              "Right now Olive O. is posting Accounts Payable Invoices.  You may post when their posting process is "
              "complete.");
}

// A clean run: printed, confirmed, posted; the journal balances, the next
// numbers move on, the PDFs are filed and the waiver rows are this run's
// payments only, an older check of the same number left as it was; the
// voucher's row carries its bare number.
TEST_F(CheckRunFlow, ACleanRunPostsItsChecksAndMakesItsWaiverRows) {
    checks(3, 1);
    wantWaivers(1);
    wantWaivers(3);
    oldWaiver(1, "1001", "J1", 1);
    user.window("Check Printing")
        .press("?OKBUTTON")
        .answer(1, "Check Printing")
        .answer(2, "Print Lien Waivers");
    CheckOptions();
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(user.messages()[0].text, "Did all checks print properly?");
    EXPECT_EQ(suite::lastCall("POSTINGCONTROL").input("POSTTYPE"), "6");
    EXPECT_EQ(POSTTYPE, suite::PostingDone);
    EXPECT_EQ(payments(), "1:1:1001\n2:1:1002\n3:1:EFT501\n");
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
    EXPECT_EQ(sql("SELECT COUNT(DISTINCT CheckNo) FROM GLTRANS WHERE Account = '1010'"), "3\n");
    EXPECT_EQ(sql("SELECT NextCheckNumber || ' ' || NextVoucherNumber FROM GLMASTER WHERE Account = '1010'"),
              "1003 502\n");
    EXPECT_TRUE(suite::wasCalled("AttachCheckPDFs"));
    EXPECT_FALSE(suite::wasCalled("DeleteCheckPdfs"));
    EXPECT_EQ(waivers(), "1 1001 J1 7700 0 \n1 1001 J1 1000 1 \n3 501 J1 1000 1 \n");
    EXPECT_EQ(sql("SELECT Print, DISPUTED FROM APLIEN ORDER BY RecordID"), "1|1200\n0|0\n0|0\n")
        << "a new row starts empty";
    EXPECT_FALSE(rt::transactionHolds({}));
}

// Vouchers printed on check stock take check forms: the next check number
// goes past them, so the next run does not print their numbers again.
TEST_F(CheckRunFlow, VouchersOnCheckStockMoveTheNextCheckNumber) {
    checks(3, 1);
    vouchersOnCheckStock = true;
    user.window("Check Printing").press("?OKBUTTON").answer(1, "Check Printing");
    CheckOptions();
    EXPECT_EQ(POSTTYPE, suite::PostingDone);
    EXPECT_EQ(payments(), "1:1:1001\n2:1:1002\n3:1:EFT1003\n");
    EXPECT_EQ(sql("SELECT NextCheckNumber FROM GLMASTER WHERE Account = '1010'"), "1004\n");
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
}

// Range mode: after 1001 to 1010 the last good check is 1005; a next blank
// form that would print over a check kept as printed properly is refused,
// one the ledger holds needs the user's word; 1006 to 1010 print again from
// 1011 and everything posts under the numbers on paper.
TEST_F(CheckRunFlow, ReprintARangeAfterTheLastGoodCheck) {
    checks(10);
    addLedgerCheck(1, "1010", "1011");
    user.window("Check Printing")
        .press("?OKBUTTON")
        .answer(2, "Check Printing")
        .window("Reprint Checks")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?LIST1").list().rowCount(), 10);
            EXPECT_EQ(w.control("?LIST1").list().cell(1, 4), "1001");
            EXPECT_FALSE(w.control("?LIST2").enabled());
        })
        .type("?LASTGOODCHECK", "1005")
        .press("?REPRINT")
        .answer(1, "Cannot Continue")
        .type("?NEXTBLANKCHECK", "1003")
        .press("?REPRINT")
        .answer(1, "Cannot Continue")
        .type("?NEXTBLANKCHECK", "1011")
        .press("?REPRINT")
        .answer(2, "Duplicate Check Number Warning")
        .answer(1, "Check Printing");
    CheckOptions();
    EXPECT_EQ(prints, 2);
    EXPECT_THAT(user.messages()[1].text, HasSubstr("you must enter both the number of the last check"));
    EXPECT_THAT(user.messages()[2].text, HasSubstr("Check number 1003 printed properly in this run"));
    EXPECT_EQ(user.messages()[3].text,
              "Check Number 1011 for account 1010 has already been posted.  Are you sure you want to use this check "
              "number?");
    EXPECT_EQ(payments(),
              "1:1:1001\n2:1:1002\n3:1:1003\n4:1:1004\n5:1:1005\n6:1:1011\n7:1:1012\n8:1:1013\n9:1:1014\n10:1:1015\n");
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
}

// Individual mode: the chosen check prints again on the next blank form;
// without a chosen check the window says so.
TEST_F(CheckRunFlow, ReprintChosenChecks) {
    checks(4);
    user.window("Check Printing")
        .press("?OKBUTTON")
        .answer(2, "Check Printing")
        .window("Reprint Checks")
        .press("?REPRINTTYPE:RADIO2")
        .inspect([](rt::Window& w) {
            EXPECT_TRUE(w.control("?LIST2").enabled());
            EXPECT_FALSE(w.control("?LASTGOODCHECK").enabled());
        })
        .type("?NEXTBLANKCHECK:2", "1005")
        .press("?REPRINT")
        .answer(1, "Cannot Continue")
        .choose("?LIST1", 2)
        .press("?ADD")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?LIST2").list().rowCount(), 1); })
        .press("?REPRINT")
        .answer(1, "Check Printing");
    CheckOptions();
    EXPECT_THAT(user.messages()[1].text, HasSubstr("In order to reprint individual checks"));
    EXPECT_EQ(payments(), "1:1:1001\n2:1:1005\n3:1:1003\n4:1:1004\n");
}

// After a reprint the spoiled check's continuation lines go: the sheets
// print under the numbers on paper, each check's once, and no part of the
// sheets' file stays in the folder.
TEST_F(CheckRunFlow, AReprintsContinuationSheetsFollowTheNumbersOnPaper) {
    checks(3);
    surplusLines = true;
    user.window("Check Printing")
        .press("?OKBUTTON")
        .answer(2, "Check Printing")
        .window("Reprint Checks")
        .press("?REPRINTTYPE:RADIO2")
        .type("?NEXTBLANKCHECK:2", "1004")
        .choose("?LIST1", 2)
        .press("?ADD")
        .press("?REPRINT")
        .answer(1, "Check Printing")
        .window("Generating Report")
        .window("Print Preview")
        .press("?Close")
        .window("Generating PDF");
    CheckOptions();
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
    std::vector<std::string> headings;
    for (std::size_t at = 1; vlmap::ContinuationPageQueue.get(at); ++at)
        headings.push_back(rt::CLIP(vlmap::ContinuationPageQueue.CHECKNO.str()));
    EXPECT_EQ(headings, (std::vector<std::string>{"1001", "1003", "1004"}));
    EXPECT_EQ(payments(), "1:1:1001\n2:1:1004\n3:1:1003\n");
    for (const auto& entry : std::filesystem::directory_iterator(dir.file("AppData") + "/Brintell"))
        EXPECT_FALSE(entry.path().filename().string().starts_with("Cont")) << entry.path();
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
}

// Undo in the reprint window rolls the run back, deletes its PDFs, lists
// the checks again and takes the next number from the ledger again; cancel
// at the plain-paper prompt does the same: nothing of the print is posted.
TEST_F(CheckRunFlow, UndoAndCancelRollTheRunBack) {
    checks(2);
    user.window("Check Printing")
        .press("?OKBUTTON")
        .answer(2, "Check Printing")
        .window("Reprint Checks")
        .press("?CANCEL")
        .window("Check Printing")
        .inspect([](rt::Window& w) {
            EXPECT_EQ(w.control("?LIST1").list().rowCount(), 2);
            EXPECT_EQ(vlmap::FIRSTCHECK.value().toText(0), "1001");
        })
        .press("?CANCELBUTTON");
    CheckOptions();
    EXPECT_TRUE(suite::wasCalled("DeleteCheckPdfs"));
    EXPECT_FALSE(suite::wasCalled("POSTINGCONTROL"));
    EXPECT_EQ(payments(), "1:0:\n2:0:\n");
    EXPECT_EQ(vlmap::CancelCheckRun, 0);

    suite::clearCallLog();
    suite::ThreadStandIn paper("SwapPaperWindow", [](const suite::Question&) {
        if (vlmap::SwapPaperMode == 'P') vlmap::CancelCheckRun = 1;
    });
    user.window("Check Printing").press("?OKBUTTON").answer(1, "Check Printing").press("?CANCELBUTTON");
    CheckOptions();
    EXPECT_TRUE(suite::wasCalled("DeleteCheckPdfs"));
    EXPECT_FALSE(suite::wasCalled("POSTINGCONTROL"));
    EXPECT_EQ(payments(), "1:0:\n2:0:\n");
}

// Hand payments alone: nothing prints, they are posted and the window closes.
TEST_F(CheckRunFlow, HandPaymentsOnly) {
    books::vendor({.id = 5, .name = "Epsilon Eft"});
    addInvoice({.id = 701, .vendor = 5});
    pay({.invoice = 701, .paid = "40", .choice = 1, .handNumber = "5001", .handDate = kDay1});
    user.window("Check Printing").press("?OKBUTTON");
    CheckOptions();
    EXPECT_FALSE(suite::wasCalled("SwapPaperWindow"));
    EXPECT_EQ(prints, 0);
    EXPECT_EQ(payments(), "1:1:5001\n");
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
}

// The preview prints once without the question (previewed, not printable
// unless the user previews checks anyway), skips the period's checks, and
// leaves every file as it was, its waiver rows taken back once the user has
// seen them.
TEST_F(CheckRunFlow, APreviewLeavesTheFilesAsTheyWere) {
    checks(2, 1);
    wantWaivers(1);
    oldWaiver(1, "77", "J1", 1);
    const std::string before = payments() + waivers() + ledgerLines();
    PREVIEWCHECKS = 0;
    uint8_t previewed = 9, printable = 9;
    suite::ThreadStandIn print("PrintAPChecks", [&](const suite::Question&) {
        previewed = PREVIEWCHECKS;
        printable = DISABLEPRINTFROMPREVIEW == 0;
        printChecks();
    });
    std::string during;
    user.window("Check Printing")
        .type("?POSTINGFP", "6")
        .press("?PREVIEW")
        .answer(1, "Print Lien Waivers")
        .window("Print Lien Waiver Forms")
        .inspect([&](rt::Window&) { during = waivers(); })
        .press("?CLOSE")
        .window("Check Printing")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?LIST1").list().rowCount(), 2); })
        .press("?CANCELBUTTON");
    CheckOptions();
    EXPECT_EQ(previewed, 1);
    EXPECT_EQ(printable, 0);
    EXPECT_EQ(PREVIEWCHECKS, 0);
    EXPECT_EQ(suite::lastCall("POSTINGCONTROL").input("DECIMALVARIABLE"), "1.00");
    EXPECT_TRUE(suite::wasCalled("DeleteCheckPdfs")) << "the preview's files carry bank numbers and go";
    EXPECT_EQ(during, "1 77 J1 7700 0 \n1 1001 J1 1000 1 \n");
    EXPECT_EQ(payments() + waivers() + ledgerLines(), before);
    EXPECT_FALSE(suite::wasCalled("AttachCheckPDFs"));
}

// A posting that is not done rolls back what the run wrote, deletes the
// printed checks' PDFs and names the checks; the payments are pending again.
TEST_F(CheckRunFlow, APostingNotDoneNamesThePrintedChecks) {
    checks(2, 1);
    suite::ThreadStandIn print("PrintAPChecks", [&](const suite::Question&) {
        printChecks();
        API.InvoiceID = 1;  // the posting finds an invoice of the run missing
        ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
        ASSERT_EQ(API.DELETE(), 0);
    });
    user.window("Check Printing")
        .press("?OKBUTTON")
        .answer(1, "Check Printing")
        .answer(1, "Posting Not Done")
        .answer(1, "Checks Not Posted");
    CheckOptions();
    EXPECT_THAT(user.messages().back().text, HasSubstr("1001, EFT 501"));
    EXPECT_TRUE(suite::wasCalled("DeleteCheckPdfs"));
    EXPECT_FALSE(suite::wasCalled("AttachCheckPDFs"));
    EXPECT_EQ(payments(), "1:0:\n2:0:\n");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APINV"), "2\n");
    EXPECT_EQ(ledgerLines(), "0\n");
}

// A run whose posting is killed halfway leaves no ledger line, and the next
// check-run window finds its payments pending.
TEST_F(CheckRunFlow, APostingKilledHalfwayLeavesThePaymentsPending) {
    checks(300);
    const bool stopped = checkbooks::killHalfway(database(), [this] {
        user.window("Check Printing").press("?OKBUTTON").answer(1, "Check Printing");
        CheckOptions();
    });
    EXPECT_TRUE(stopped) << "the posting was not stopped halfway";
    user.window("Check Printing")
        .inspect([](rt::Window& w) { EXPECT_EQ(w.control("?LIST1").list().rowCount(), 300); })
        .press("?CANCELBUTTON");
    CheckOptions();
    EXPECT_EQ(ledgerLines(), "0\n");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APINVPMT WHERE Posted = 0 AND CheckNumber = ''"), "300\n");
}

// A check-print file the builder could not make whole printed nothing: the
// run undoes at once, without the question, and posts nothing.
TEST_F(CheckRunFlow, AFailedBuildUndoesTheRun) {
    checks(2);
    suite::ThreadStandIn print("PrintAPChecks", [&](const suite::Question&) {
        printChecks();
        vlmap::CheckPrintFailed = true;
    });
    user.window("Check Printing").press("?OKBUTTON").press("?CANCELBUTTON");
    CheckOptions();
    EXPECT_TRUE(suite::wasCalled("DeleteCheckPdfs"));
    EXPECT_FALSE(suite::wasCalled("POSTINGCONTROL"));
    EXPECT_EQ(payments(), "1:0:\n2:0:\n");
    vlmap::CheckPrintFailed = false;
}

// A run on a disk that fills once the run is posted, as its checks are
// filed: from then on no file of the company may grow.
class FullDiskRun : public CheckRunFlow {
protected:
    void SetUp() override {
        CheckRunFlow::SetUp();
        checks(3, 1);
        wantWaivers(1);
        wantWaivers(3);
        oldWaiver(1, "77", "J1", 1);
    }
    // The log is emptied into the database first, so that the next write
    // must grow it.
    void fill() {
        EXPECT_EQ(sql("PRAGMA wal_checkpoint(TRUNCATE);"), "0|0|0\n");
        full.emplace(0);
    }

    std::optional<vlmtest::FileSizeLimit> full;
};

// The waiver rows fail after the posting: the user is told once, under a
// title, that the run is posted and which write failed; nothing more is
// asked, and the books stand.
TEST_F(FullDiskRun, WaiverRowsThatCannotBeWrittenAreToldOnceWithThePosting) {
    suite::ThreadStandIn filing("AttachCheckPDFs", [this](const suite::Question&) { fill(); });
    vlmtest::ActAtMessage roomAgain("Lien Waivers Not Made", [this] { full.reset(); });
    rt::ThreadUserPort port(roomAgain);
    roomAgain.window("Check Printing").press("?OKBUTTON").answer(1, "Check Printing").answer(1, "Lien Waivers Not Made");
    CheckOptions();
    EXPECT_TRUE(roomAgain.finished()) << roomAgain.pendingSteps();
    EXPECT_TRUE(roomAgain.acted()) << "the disk stayed full";
    EXPECT_EQ(POSTTYPE, suite::PostingDone);
    ASSERT_EQ(roomAgain.messages().size(), 2u);
    const rt::MessageBox& told = roomAgain.messages()[1];
    EXPECT_EQ(told.icon, rt::Icon::Exclamation);
    EXPECT_THAT(told.text, HasSubstr("The check run is posted, but its lien waivers could not all be made:|File "
                                     "Driver Error: "));
    EXPECT_EQ(payments(), "1:1:1001\n2:1:1002\n3:1:EFT501\n");
    EXPECT_EQ(sql("SELECT CheckNumber || ' ' || CurrentRun FROM APLIEN ORDER BY RecordID"), "77 1\n")
        << "no waiver row was written";
    EXPECT_EQ(vlmtest::auditBooks(database()), "");
}

// The run on an account whose checks print through a layout the user
// designed, with the real print driver and form maker: a layout that cannot
// start, or does not print every check it is given, prints no run. The run
// asks nothing about the print, posts nothing and keeps the account's next
// number; the payments are pending again.
class FormMakerRun : public CheckRunFlow {
protected:
    void SetUp() override {
        CheckRunFlow::SetUp();
        vlmap::checkrun::runPrinting.print = PrintAPChecks;
        // The layout's run opens the vendor with every file related to it.
        for (cl::FileManager* manager : suite::data::fileManagers()) manager->File().CREATE();
        setCompany([](SYSTEMSRecord& s) { s.FormMakerStubLines = 10; });
        std::filesystem::create_directories(dir.file("Forms"));
    }
    // Account 1010 prints on format "FormMaker" through the layout `stored`.
    static void layout(const std::string& stored) { printOn("1010", "FormMaker", stored); }
    std::string nextCheck() { return sql("SELECT NextCheckNumber FROM GLMASTER WHERE Account = '1010'"); }

    void TearDown() override {
        CheckRunFlow::TearDown();
        std::filesystem::remove_all(moved());
    }
    // Where a test moves the company to, beside its folder.
    std::filesystem::path moved() const { return dir.path().string() + "-moved"; }
    void printsInACopy(const std::string& stored);
};

// A layout that cannot start, one refused as it loads, a filter that leaves
// a check out, a print the user cancelled and a format code that names no
// form print no run: the user is told why (a cancel needs no telling), never
// asked whether the checks printed, and is back in the window with nothing
// posted and the next number kept.
TEST_F(FormMakerRun, ALayoutOrFormatThatPrintsNoCheckPrintsNoRun) {
    std::string longOrder = "+APCP:VendorNumber";
    while (longOrder.size() <= 1024) longOrder += ",+APCP:CheckNumber";
    writeCheckLayout(dir.file("Outside.vlmform"), "+APCP:VendorNumber");
    writeCheckLayout(dir.file("Forms/Long.vlmform"), longOrder);
    writeCheckLayout(dir.file("Forms/Filtered.vlmform"), "+APCP:VendorNumber", "APCP:VendorNumber = 1");
    writeCheckLayout(dir.file("Forms/Check.vlmform"), "+APCP:VendorNumber");
    struct Case {
        const char* what;
        std::string stored;  // GLBK:FormMakerFile
        std::string told;    // the message that says why; none for a print the user cancelled
        std::string format = "FormMaker";
    } const cases[] = {
        {"a missing layout", "Forms\\None.vlmform", "None.vlmform does not exist."},
        {"a layout outside the form folders", dir.file("Outside.vlmform"), "is not inside the allowed form folders"},
        {"an order longer than the reader takes", "Forms\\Long.vlmform",
         "ORDER has " + std::to_string(longOrder.size()) + " characters; it may have at most 1024"},
        {"a filter that leaves a check out", "Forms\\Filtered.vlmform", "printed 1 of the 2 checks"},
        {"a print the user cancelled", "Forms\\Check.vlmform", ""},
        {"a format code no form prints", "", "Check format selection is invalid", "custom"},
    };
    checks(2);
    const std::string before = nextCheck();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        printOn("1010", c.format, c.stored);
        // The user cancels in the preview, the one place a print is offered.
        PREVIEWPOSTINGREPORTS = c.told.empty() ? 1 : 0;
        user.window("Check Printing").press("?OKBUTTON");
        if (c.told.empty())
            user.window("Print Preview").press("?Close");
        else
            user.answer(1, c.told);
        user.window("Check Printing").press("?CANCELBUTTON");
        CheckOptions();
        EXPECT_TRUE(user.finished()) << user.pendingSteps();
        for (const auto& m : user.messages()) EXPECT_NE(m.text, "Did all checks print properly?");
        EXPECT_FALSE(suite::wasCalled("POSTINGCONTROL"));
        EXPECT_EQ(payments(), "1:0:\n2:0:\n");
        EXPECT_EQ(nextCheck(), before);
        EXPECT_EQ(vlmtest::auditBooks(database()), "");
        suite::clearCallLog();
    }
    PREVIEWPOSTINGREPORTS = 0;
}

// A copy of the company in another folder, the first folder's layouts gone,
// prints its run on the copy's own layout, the account's layout stored as
// `stored`, and posts it with numbered checks.
void FormMakerRun::printsInACopy(const std::string& stored) {
    namespace fs = std::filesystem;
    writeCheckLayout(dir.file("Forms/Check.vlmform"), "+APCP:VendorNumber");
    layout(stored);
    checks(2);

    suite::signOffNetUser();
    const fs::path copy = moved();
    vlmtest::moveCompany(dir.path(), copy, {.user = "TST", .settings = (copy / "settings").string()});
    CONTROLPATH = (copy / "control").string();
    ASSERT_EQ(suite::signOnNetUser().code, 0);
    EXPECT_EQ(vlmap::pathOfStored(stored), copy.string() + "\\Forms\\Check.vlmform");
    // A path outside the folder the company was made in names what it named.
    EXPECT_EQ(vlmap::pathOfStored("/elsewhere/Forms/Check.vlmform"), "/elsewhere/Forms/Check.vlmform");

    user.window("Check Printing").press("?OKBUTTON").answer(1, "Did all checks print properly?");
    CheckOptions();
    EXPECT_TRUE(user.finished()) << user.pendingSteps();
    const std::string database = (copy / "company.db").string();
    EXPECT_EQ(POSTTYPE, suite::PostingDone);
    EXPECT_EQ(checkbooks::sql(database, "SELECT RecordID || ':' || Posted || ':' || CheckNumber FROM APINVPMT"),
              "1:1:1001\n2:1:1002\n");
    EXPECT_EQ(checkbooks::sql(database, "SELECT NextCheckNumber FROM GLMASTER WHERE Account = '1010'"), "1003\n");
    EXPECT_EQ(vlmtest::auditBooks(database), "");
    EXPECT_TRUE(fs::exists(copy / "Spool") && !fs::is_empty(copy / "Spool")) << "the checks printed";
    EXPECT_FALSE(fs::exists(dir.file("Spool")));
}

// A layout inside the company's folder is stored relative to it.
TEST_F(FormMakerRun, ACopiedCompanyPrintsOnItsOwnLayoutAndPostsNumberedChecks) {
    const std::string stored = vlmap::storedPath(dir.file("Forms/Check.vlmform"));
    EXPECT_EQ(stored, "Forms\\Check.vlmform");
    EXPECT_EQ(vlmap::storedPath("/elsewhere/Check.vlmform"), "/elsewhere/Check.vlmform");
    printsInACopy(stored);
}

// One stored whole, before paths were kept relative, names the layout in the
// folder the company was made in: the copy reads it in its own folder.
TEST_F(FormMakerRun, ALayoutStoredWholeIntoTheFirstFolderPrintsFromTheCopy) {
    printsInACopy(dir.file("Forms/Check.vlmform"));
}

}  // namespace
}  // namespace checkruntest
