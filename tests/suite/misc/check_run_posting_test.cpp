// Posting a check run (POSTTYPE 6) inside the run's own transaction, over
// small books written straight into the store and read back with the sqlite3
// tool: one balanced entry per check whose cash line the payments name, the
// invoices and lines paid, the next numbers, the posting log; a preview, a
// refusal and a killed posting leave every file as the run found it.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/books_audit.h"
#include "check_books.h"
#include "runtime/store/transaction.h"
#include "suite/data/check_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/posting.h"
#include "suite/standin/company_fixture.h"

namespace {

using namespace checkbooks;

// Gives each test a company with two vendors and the posting globals set to period 6 with no
// preview. A test fills the books with payments, opens a run with startCheckRun, which leaves a
// transaction open, and calls postRun inside it. POSTINGCONTROL ends that transaction whether it
// posts, previews or refuses. Results are read from the database by a separate tool, so they show
// what was committed and not what the program still holds in its buffers.
class CheckRun : public suitetest::Company {
public:
    void SetUp() override {
        Company::SetUp();
        company();
        vendor(12, "Acme Supply");
        vendor(14, "Bolt Rentals");
        markPosting("Accounts Payable Checks");
        POSTTYPE = 0;
        DECIMALVARIABLE = 0;
        GLOBALDATE = June30;
        SELECTEDFISCALPERIOD = 6;
        SELECTEDFPLABEL = "JUN";
    }
    void TearDown() override {
        // A test that fails partway may leave its transaction open; it is rolled back first, so
        // that the audit below sees committed books and the next test starts without it.
        rt::ROLLBACK();
        endCheckRun();
        DECIMALVARIABLE = 0;
        EXPECT_EQ(vlmtest::auditBooks(database), "");
        Company::TearDown();
    }
    // Everything a check posting may write, as an outside reader sees it.
    std::string everything() const {
        // The whole answer is compared as one string before and after a posting, so a file or
        // column left out of this query could change without a test noticing.
        return sql(database,
                   "SELECT * FROM GLTRANS; SELECT * FROM GLBAL; SELECT LastJournalNo FROM SYSTEMS; "
                   "SELECT RecordID, Posted, FPPosted, PostedJournalNo, GLTID, PaidDate FROM APINVPMT; "
                   "SELECT APIPID, Posted FROM APDETPMT; "
                   "SELECT InvoiceID, PayStatusFlag, Payments, PendingPayments, DiscountTaken, DiscountToBePosted, "
                   "RetentionBillingsApplied, RetentionToBePosted FROM APINV; "
                   "SELECT DetailID, Payments, PendingPayments FROM APDETAIL; "
                   "SELECT Account, NextCheckNumber, NextVoucherNumber FROM GLMASTER; SELECT * FROM POSTLOG");
    }
    // POSTTYPE carries the request in and the outcome out: it goes in as 6, comes back as
    // PostingDone on success or after a preview, and stays 6 on a refusal.
    void postRun() {
        POSTTYPE = 6;
        POSTINGCONTROL();
    }

    std::string database = dir.file("company.db");
};

TEST_F(CheckRun, EachCheckIsOneBalancedEntryThatItsPaymentsName) {
    paymentBooks();
    // Hand and card payments 4, 5 and 6 are not in this list and are posted all the same; payment
    // 7 is neither listed nor posted.
    startCheckRun({1, 2, 3, 8});
    postRun();
    ASSERT_EQ(POSTTYPE, suite::PostingDone);
    EXPECT_FALSE(rt::transactionHolds({})) << "the posting ended the run's transaction";

    // The run's own checks carry June 30, while the hand check and the card payments keep their
    // June 20.
    const std::string d30 = std::to_string(June30), d20 = std::to_string(June20);
    // Check 501 pays invoices 1 and 2 in one entry: debits of 1,000.00, 50.00 and 450.00 equal the
    // 1,480.00 of cash and the 20.00 discount credited. The two card payments share vendor, date
    // and number text, yet each gets an entry of its own.
    EXPECT_EQ(sql(database, "SELECT RecordID, Account, FP, FPLabel, JournalNo, TransDate, CheckNo, DebitCredit, Amount, "
                            "VendorID, Description FROM GLTRANS ORDER BY RecordID"),
              "1|1000|6|JUN|42|" + d30 + "|501|C|148000|12|Check 501 Acme Supply\n"
              "2|2000|6|JUN|42|" + d30 + "|501|D|100000|12|Check 501 Acme Supply\n"
              "3|2200|6|JUN|42|" + d30 + "|501|D|5000|12|Check 501 Acme Supply\n"
              "4|4900|6|JUN|42|" + d30 + "|501|C|2000|12|Check 501 Acme Supply\n"
              "5|2100|6|JUN|42|" + d30 + "|501|D|45000|12|Check 501 Acme Supply\n"
              "6|1000|6|JUN|42|" + d30 + "|502|C|10000|14|Check 502 Bolt Rentals\n"
              "7|2000|6|JUN|42|" + d30 + "|502|D|10000|14|Check 502 Bolt Rentals\n"
              "8|1000|6|JUN|42|" + d30 + "|12|C|2500|14|EFT 12 Bolt Rentals\n"
              "9|2000|6|JUN|42|" + d30 + "|12|D|2500|14|EFT 12 Bolt Rentals\n"
              "10|1000|6|JUN|42|" + d20 + "|H77|C|7500|14|Check H77 Bolt Rentals\n"
              "11|2000|6|JUN|42|" + d20 + "|H77|D|7500|14|Check H77 Bolt Rentals\n"
              "12|1500|6|JUN|42|" + d20 + "|Card|C|4000|12|Card payment Acme Supply\n"
              "13|2000|6|JUN|42|" + d20 + "|Card|D|4000|12|Card payment Acme Supply\n"
              "14|1500|6|JUN|42|" + d20 + "|Card|C|6000|12|Card payment Acme Supply\n"
              "15|2000|6|JUN|42|" + d20 + "|Card|D|6000|12|Card payment Acme Supply\n");
    EXPECT_EQ(vlmtest::auditBooks(database), "");
    // Payables, for example, start at -1,590.00 and take debits of 1,000.00, 100.00, 25.00, 75.00,
    // 40.00 and 60.00, which leaves -290.00.
    EXPECT_EQ(sql(database, "SELECT Account, Balance FROM GLBAL ORDER BY Account"),
              "1000|-168000\n1500|-10000\n2000|-29000\n2100|0\n2200|5000\n4900|-2000\n")
        << "payables carried in at 1,590.00 and 450.00, less what the checks paid";

    // The payments posted name their cash line; the pending one is left alone.
    EXPECT_EQ(sql(database, "SELECT RecordID, Posted, FPPosted, FPPostedLabel, PostedJournalNo, GLTID FROM APINVPMT "
                            "ORDER BY RecordID"),
              "1|1|6|JUN|42|1\n2|1|6|JUN|42|1\n3|1|6|JUN|42|6\n4|1|6|JUN|42|10\n5|1|6|JUN|42|12\n"
              "6|1|6|JUN|42|14\n7|0|0||0|0\n8|1|6|JUN|42|8\n");
    EXPECT_EQ(sql(database, "SELECT APIPID, DetailID, Posted, CheckNumber FROM APDETPMT ORDER BY DetailID"),
              "1|11|1|501\n1|12|1|501\n3|31|1|502\n");
    // A line is credited with the discount as well as the cash: 600.00 and 400.00 make up the
    // 1,000.00 that invoice 1 settles with 980.00 paid and 20.00 discount.
    EXPECT_EQ(sql(database, "SELECT DetailID, Payments, PendingPayments FROM APDETAIL ORDER BY DetailID"),
              "11|60000|0\n12|40000|0\n21|0|0\n31|10000|0\n");
    // Pending amounts became paid ones; invoices paid in full carry their check.
    EXPECT_EQ(sql(database, "SELECT InvoiceID, PayStatusFlag, PaidDate, CheckNo, Payments, DiscountTaken, "
                            "RetentionBillingsApplied, PendingPayments, DiscountToBePosted, RetentionToBePosted "
                            "FROM APINV ORDER BY InvoiceID"),
              "1|P|" + d30 + "|501|98000|2000|0|0|0|0\n"
              "2|P|" + d30 + "|501|45000|0|5000|0|0|0\n"
              "3|O|0||10000|0|0|0|0|0\n"
              "4|P|" + d20 + "|H77|7500|0|0|0|0|0\n"
              "5|P|" + d20 + "|Card|4000|0|0|0|0|0\n"
              "6|P|" + d20 + "|Card|6000|0|0|0|0|0\n"
              "7|O|0||0|0|0|9000|0|0\n"
              "8|P|" + d30 + "|12|2500|0|0|0|0|0\n");
    // Each number is one past the last one the run used, check 502 and EFT 12.
    EXPECT_EQ(sql(database, "SELECT NextCheckNumber, NextVoucherNumber FROM GLMASTER WHERE Account = '1000'"),
              "503|13\n");
    // The six checks counted are 501, 502, EFT 12, H77 and the two card payments: 1,480.00 +
    // 100.00 + 25.00 + 75.00 + 40.00 + 60.00 = 1,780.00.
    EXPECT_EQ(sql(database, "SELECT Kind, UserID, Number, Text FROM POSTLOG"),
              "P|ABC|42|AP Checks Posted  Journal: 42  Checks: 6  Amount: 1780.00  Date: 6/30/26  Period: JUN\n");
    EXPECT_EQ(sql(database, "SELECT LastJournalNo FROM SYSTEMS"), "42\n");
}

TEST_F(CheckRun, APreviewRunWritesNothingAndIsDone) {
    paymentBooks();
    // Read before startCheckRun, so the comparison also catches marks the run itself put on its
    // payments.
    std::string before = everything();
    startCheckRun({1, 2, 3});
    // A value of 1 makes this posting a preview. It still ends as PostingDone, so that outcome
    // alone does not mean that anything was written.
    DECIMALVARIABLE = 1;
    postRun();
    EXPECT_EQ(POSTTYPE, suite::PostingDone);
    EXPECT_FALSE(rt::transactionHolds({}));
    EXPECT_EQ(everything(), before) << "the run's marks went back with its transaction";
}

TEST_F(CheckRun, ARefusedPostingRollsTheRunBackAndSaysWhy) {
    struct Case {
        std::function<void()> setUp;
        std::string reason;
    };
    // The setups run inside the loop, one at a time, and make their damage inside the open
    // transaction. The rollback of a refused posting therefore also repairs the books for the next
    // case.
    const Case cases[] = {
        {[] {
             startCheckRun({1, 3});
             API.InvoiceID = 3;
             ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
             ASSERT_EQ(API.DELETE(), 0);
         },
         "payment 3 of check 502: its invoice 3 is missing"},
        {[] {
             ASSERT_EQ(APIP.OPEN(), 0);
             // The transaction is open but holds the payment file alone, which sets this refusal
             // apart from having no transaction at all.
             ASSERT_TRUE(rt::LOGOUT(5, {APIP}));
             APIP.RecordID = 1;
             ASSERT_EQ(APIP.GET(APIP.key("KEYRECORDID")), 0);
             APIP.Posted = 2;
             ASSERT_EQ(APIP.PUT(), 0);
         },
         "the open transaction does not hold the files the posting writes"},
        {[] {
             startCheckRun({1});
             // SET without a key followed by NEXT reads the first row of SYSTEMS, which PUT then
             // rewrites.
             SYS.SET();
             ASSERT_EQ(SYS.NEXT(), 0);
             SYS.MissingAccount = "8888";
             ASSERT_EQ(SYS.PUT(), 0);
         },
         "the account for missing accounts \"8888\" is not in the chart of accounts"},
        // A payment handed over that no form numbered (a print that printed
        // nothing), and a hand payment without its account.
        {[] {
             startCheckRun({1, 7});
         },
         "payment 7 of invoice 7 has no check number"},
        {[] {
             // No payment needs to be listed, because the posting takes up hand payment 4 by
             // itself and meets its empty account.
             startCheckRun({});
             APIP.RecordID = 4;
             ASSERT_EQ(APIP.GET(APIP.key("KEYRECORDID")), 0);
             APIP.CheckingAccount = "";
             ASSERT_EQ(APIP.PUT(), 0);
         },
         "payment 4 of invoice 4 has no checking account"},
    };
    paymentBooks();
    std::string before = everything();
    for (const Case& c : cases) {
        // A failed ASSERT inside a setup returns from that lambda only, so the loop goes on and
        // the checks below run regardless.
        c.setUp();
        user.answer(1, "Posting Not Done");
        postRun();
        EXPECT_EQ(POSTTYPE, 6) << c.reason;
        EXPECT_EQ(suite::lastCall("POSTINGCONTROL").input("refused"), c.reason);
        EXPECT_FALSE(rt::transactionHolds({})) << c.reason;
        // Ends this case's run before the next setup starts its own. All the cases share one set
        // of books, so each is compared with the state before the first.
        endCheckRun();
        EXPECT_EQ(everything(), before) << c.reason;
    }
}

// The parent holds the database's write lock once the child's posting has
// written ledger lines, so that the child is stopped halfway, then kills it.
TEST_F(CheckRun, APostingKilledHalfwayLeavesNoLedgerLineAndItsPaymentsUnposted) {
    // Enough checks to keep the child writing across many of the parent's polls, which come about
    // every 200 microseconds.
    const uint32_t checks = 300;
    ASSERT_EQ(API.OPEN(), 0);
    ASSERT_EQ(APIP.OPEN(), 0);
    for (uint32_t id = 1; id <= checks; ++id) {
        invoice({.id = id, .vendor = 12, .approved = "10.00", .pending = "10.00"});
        // The payment takes a bare pointer to this text, so the string needs a name that outlives
        // the call.
        std::string number = std::to_string(1000 + id);
        payment({.id = id, .invoice = id, .check = number.c_str(), .paid = "10.00", .date = June30});
    }
    // Closed before killHalfway forks, so that the child opens the files itself.
    API.CLOSE();
    APIP.CLOSE();
    std::string before = everything();

    bool stopped = killHalfway(database, [] {
        std::vector<rt::FileBase*> files = checkRunFiles();
        // Failures in the child just return: a gtest assertion there would not reach the parent.
        // The child then ends by itself, killHalfway answers false and the test fails on that.
        for (rt::FileBase* file : files)
            if (file->OPEN() != 0) return;
        if (!rt::LOGOUT(5, files)) return;
        for (uint32_t id = 1; id <= checks; ++id) {
            APIP.RecordID = id;
            if (APIP.GET(APIP.key("KEYRECORDID")) != 0) return;
            // Marks the payment for the posting to take up; a finished posting leaves 1 here. The
            // marks belong to the same transaction, so they have to vanish with it too.
            APIP.Posted = 2;
            if (APIP.PUT() != 0) return;
        }
        POSTTYPE = 6;
        POSTINGCONTROL();
    });
    EXPECT_TRUE(stopped) << "the posting was not stopped halfway";

    // The next user of the run's files rolls the dead posting back.
    startCheckRun({});
    // Starting a run was enough to recover the files; this gives up the new, empty run without
    // posting it, so that the comparison shows the recovery alone.
    ASSERT_EQ(rt::ROLLBACK(), 0);
    endCheckRun();
    EXPECT_EQ(everything(), before);
}

}  // namespace
