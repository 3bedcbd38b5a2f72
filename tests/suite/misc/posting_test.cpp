// The posting procedures check what their callers hand them and answer as
// the callers expect: 99 in POSTTYPE when done, a refusal of a posting with
// missing inputs, the check run's transaction ended either way.

#include "suite/misc/posting.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "posting_books.h"
#include "posting_rows.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "suite/data/globals_queues.h"
#include "suite/standin/company_fixture.h"
#include "support/tool_run.h"

namespace {

using namespace postingtest;

class Posting : public suitetest::Company {
public:
    void SetUp() override {
        Company::SetUp();
        clearInputs();
    }
    void TearDown() override {
        clearInputs();
        Company::TearDown();
    }
    static void clearInputs() {
        POSTTYPE = 0;
        DECIMALVARIABLE = 0;
        GLOBALDATE = 0;
        SELECTEDFISCALPERIOD = 0;
        SELECTEDFPLABEL = "";
        GLTRANSDESC = "";
        PERMISSIONGRANTED = 0;
        TAGQUE.free();
    }
    // A company of its own for each case of a table, in a folder of `dir`.
    void freshCompany(int number) {
        std::filesystem::path folder = dir.path() / ("case" + std::to_string(number));
        std::filesystem::create_directories(folder);
        rt::setDataFolder(folder.string());
        DATAPATH = folder.string();
        clearInputs();
    }
    static void tag(uint32_t id) {
        TAGQUE.TAGQUE = id;
        TAGQUE.add();
    }
    static void checkRunInputs() {
        markPosting("Accounts Payable Checks");
        GLOBALDATE = rt::DATE(6, 30, 2026);
        SELECTEDFISCALPERIOD = 6;
        SELECTEDFPLABEL = "JUN";
    }
};

TEST_F(Posting, APostingWithAMissingInputIsRefused) {
    struct Case {
        int type;
        std::function<void()> inputs;
        const char* reason;
    };
    const Case cases[] = {
        {3, [] { markPosting("Accounts Payable Invoices"); }, "posting type 3 is unknown"},
        {9, [] { tag(1); }, "the user's posting mark \"Accounts Payable Invoices\" is missing"},
        {9, [] { markPosting("Accounts Payable Checks"); tag(1); },
         "the user's posting mark \"Accounts Payable Invoices\" is missing"},
        {9, [] { markPosting("Accounts Payable Invoices"); }, "no batch is tagged"},
        {14, [] { markPosting("Accounts Payable Invoice Voids"); }, "no invoice is tagged"},
        {14, [] { markPosting("Accounts Payable Invoice Voids"); tag(5); DECIMALVARIABLE = 7; },
         "the batch for the unposted copies does not exist"},
        {10, [] { markPosting("Accounts Payable Invoice Voids"); DECIMALVARIABLE = rt::Decimal::fromText("2.5"); },
         "the batch for the unposted copies is not a batch number"},
        {10, [] { markPosting("Accounts Payable Invoice Voids"); DECIMALVARIABLE = 70000; },
         "the batch for the unposted copies is not a batch number"},
        {6, [] { checkRunInputs(); GLOBALDATE = 0; }, "no check date was given"},
        {6, [] { checkRunInputs(); SELECTEDFISCALPERIOD = 0; }, "no fiscal period was given"},
        {6, [] { checkRunInputs(); DECIMALVARIABLE = 2; }, "the run is neither a check run nor a preview run"},
        {6, [] { checkRunInputs(); }, "the check run's transaction is not open"},
    };
    int number = 0;
    for (const Case& c : cases) {
        freshCompany(++number);
        c.inputs();
        user.answer(1, "Posting Not Done");
        POSTTYPE = uint8_t(c.type);
        POSTINGCONTROL();
        EXPECT_EQ(POSTTYPE, c.type) << c.reason;
        EXPECT_EQ(suite::lastCall("POSTINGCONTROL").input("refused"), c.reason);
        ASSERT_FALSE(user.messages().empty());
        EXPECT_EQ(user.messages().back().text, std::string("The posting was not done: ") + c.reason + ".");
    }
}

TEST_F(Posting, APostingWithItsInputsIsDone) {
    struct Case {
        int type;
        std::function<void()> inputs;
    };
    const Case cases[] = {
        {9, [] { markPosting("Accounts Payable Invoices"); addBooks(); addBatch(1); addBatch(2); tag(1); tag(2); }},
        {10, [] { markPosting("Accounts Payable Invoice Voids"); }},
        {10, [] { markPosting("Accounts Payable Invoice Voids"); addBatch(7); DECIMALVARIABLE = 7; }},
        {14, [] {
             markPosting("Accounts Payable Invoice Voids");
             addBooks();
             addPostedInvoice(5, [] { API.ApprovedAmount = 10; });
             addPostedLine(5, 1, account::Expense, "10.00");
             tag(5);
             GLTRANSDESC = "";
         }},
    };
    int number = 0;
    for (const Case& c : cases) {
        freshCompany(++number);
        c.inputs();
        POSTTYPE = uint8_t(c.type);
        POSTINGCONTROL();
        EXPECT_EQ(POSTTYPE, suite::PostingDone) << c.type;
        EXPECT_FALSE(suite::lastCall("POSTINGCONTROL").has("refused")) << c.type;
    }
    EXPECT_TRUE(user.messages().empty());
}

TEST_F(Posting, TheCheckRunsTransactionIsCommittedByItsPosting) {
    checkRunInputs();
    startCheckRun();
    POSTTYPE = 6;
    POSTINGCONTROL();
    EXPECT_EQ(POSTTYPE, suite::PostingDone);
    EXPECT_EQ(rt::COMMIT(), rt::kNoTransaction) << "the posting ended the transaction";
    endTransaction();
    EXPECT_EQ(payments(), 1);
}

TEST_F(Posting, ARefusedCheckPostingRollsTheRunBack) {
    checkRunInputs();
    SELECTEDFISCALPERIOD = 0;
    startCheckRun();
    user.answer(1, "Posting Not Done");
    POSTTYPE = 6;
    POSTINGCONTROL();
    EXPECT_EQ(POSTTYPE, 6);
    EXPECT_EQ(rt::COMMIT(), rt::kNoTransaction);
    endTransaction();
    EXPECT_EQ(payments(), 0);
}

TEST_F(Posting, ClearanceIsGrantedWhenEveryAlertedUserOfTheCompanyAcknowledged) {
    markPosting("Accounts Payable Checks");
    addOtherUser("DEF", "CO1", true, true);
    addOtherUser("GHI", "CO2", true, false);  // another company
    addOtherUser("JKL", "CO1", false, false); // not alerted
    GETPOSTINGCLEARANCE();
    EXPECT_EQ(PERMISSIONGRANTED, 1);
}

TEST_F(Posting, ClearanceIsRefusedWhileAnAlertedUserHasNotAnswered) {
    markPosting("Accounts Payable Checks");
    addOtherUser("DEF", "CO1", true, true);
    addOtherUser("MNO", "CO1", true, false);
    user.answer(1, "Posting Not Cleared");
    GETPOSTINGCLEARANCE();
    EXPECT_EQ(PERMISSIONGRANTED, 0);
    EXPECT_EQ(suite::lastCall("GETPOSTINGCLEARANCE").input("waiting for"), "MNO");
}

TEST_F(Posting, TheBackupAndTheDataCheckLeaveTheirCallersToGoOn) {
    CLOSEALL = 0;
    PREPOSTBACKUP();
    DATAINTEGRITYPROGRESS();
    EXPECT_EQ(CLOSEALL, 0);
    EXPECT_EQ(suite::lastCall("PREPOSTBACKUP").input("DATAPATH"), dir.path().string());
}

}  // namespace

namespace {

// The backup is a copy of the database made while it is open, in a dated
// file of the data folder; a failure is shown and logged.
class Backup : public postingtest::Books {
public:
    void SetUp() override {
        Books::SetUp();
        rt::setClock([] { return rt::ClockReading{rt::DATE(12, 14, 2026), rt::TIME(15, 30, 5)}; });
        target = (std::filesystem::path(database).parent_path() / "PrePost-20261214-153005.db").string();
    }
    void TearDown() override {
        rt::setClock({});
        Books::TearDown();
    }
    std::string target;
};

TEST_F(Backup, ACopyOfTheOpenDatabaseIsMadeInADatedFile) {
    postingtest::addPostedInvoice(7, [] { API.ApprovedAmount = 25; });
    ASSERT_EQ(API.OPEN(), 0);  // the database is in use
    PREPOSTBACKUP();
    API.CLOSE();
    EXPECT_EQ(suite::lastCall("PREPOSTBACKUP").input("backup"), target);
    vlmtest::ToolRun copy = vlmtest::runTool({"sqlite3", target, "SELECT InvoiceID, ApprovedAmount FROM APINV"});
    EXPECT_EQ(copy.output, "7|2500\n");
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));
}

TEST_F(Backup, AFailedBackupIsShownAndLoggedAndTheCallerGoesOn) {
    std::filesystem::create_directories(target);  // the dated name is taken by a folder
    user.answer(1, "Backup Failed");
    PREPOSTBACKUP();
    EXPECT_FALSE(suite::lastCall("PREPOSTBACKUP").input("failed").empty());
    ASSERT_FALSE(user.messages().empty());
    EXPECT_EQ(user.messages().back().text.rfind("The backup before the posting could not be made: ", 0), 0u);
    EXPECT_FALSE(std::filesystem::exists(target + ".part"));
}

}  // namespace
