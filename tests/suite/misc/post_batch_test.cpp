// The invoice batch posting over small books, read back with the sqlite3
// tool: the posted invoices, lines and prepayments, the journal and the
// balances, job costs, retention released, purchase orders invoiced, the
// batch files emptied; a refusal, or a posting killed halfway, writes nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "check_books.h"
#include "posting_books.h"
#include "support/books_audit.h"
#include "posting_rows.h"
#include "classlib/file_manager.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/po_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/journal.h"
#include "suite/misc/posting.h"
#include "suite/misc/posting/batch_posting.h"
#include "runtime/store/transaction.h"
#include "suite/standin/rows.h"
#include "support/sign_on.h"
#include "support/sync_count.h"

namespace {

using namespace postingtest;

class BatchPostingTest : public Books {
public:
    // Batch 1: a trade invoice with a G/L and a job line matched to a purchase
    // order and carrying a note; a subcontract invoice with retention, a
    // backcharge and a surcharge; an invoice paid by hand check with a
    // discount; a retention invoice releasing an earlier invoice's retention.
    static void batchOne() {
        addBatch(1);
        addBatchInvoice(1, 101, [] { APIB.ApprovedAmount = 300; });
        addBatchLine(101, 11, "G/L Account", account::Expense, "100.00");
        addJobLine(101, 12, "100M", "200.00", 4, false);
        suitetest::add(NOTE, [] {
            NOTE.FileName = "APInvB";
            NOTE.EntityID = "101";
            NOTE.Note = "call first";
        });
        suitetest::add(POR, [] {
            POR.RecordID = 1;
            POR.DetailID = 71;
            POR.InvoiceID = 101;
            POR.Type = "I";
            POR.QtyInvoiced = 5;
        });
        suitetest::add(POD, [] {
            POD.POID = 9;
            POD.DetailID = 71;
            POD.QtyOrdered = 5;
        });
        suitetest::add(POM, [] { POM.POID = 9; });

        addBatchInvoice(1, 102, [] {
            APIB.VendorID = 13;
            APIB.Type = "S";
            APIB.ApprovedAmount = 900;
            APIB.Retention = 100;
            APIB.BackChargeAccountType = "G/L Account";
            APIB.BackChargeAccount = account::Backcharges;
            APIB.BackCharged = 60;
            APIB.WCSurchargeAccount = account::Surcharges;
            APIB.WCSurchargeAmount = 40;
        });
        addJobLine(102, 13, "100M", "1000.00", 0, false);

        addBatchInvoice(1, 103, [] {
            APIB.ApprovedAmount = 500;
            APIB.PayStatusFlag = "P";
            APIB.PrePaid = 1;
            APIB.CheckNo = "501";
            APIB.CheckingAccount = account::Checking;
            APIB.PaidDate = June15 + 1;
            APIB.Payments = 490;
            APIB.DiscountToBePosted = 10;
        });
        addBatchLine(103, 14, "G/L Account", account::Expense, "500.00");
        setLinePaid(14, "500.00");
        suitetest::add(APIPB, [] {
            APIPB.RecordID = 201;
            APIPB.InvoiceID = 103;
            APIPB.PaidDate = June15 + 1;
            APIPB.CheckNumber = "501";
            APIPB.CheckingAccount = account::Checking;
            APIPB.AmountPaid = 490;
            APIPB.Discount = 10;
        });
        suitetest::add(APDPB, [] {
            APDPB.DetailID = 14;
            APDPB.APIPID = 201;  // no number of its own: the posted share takes its row's
            APDPB.Amount = 500;
        });

        addPostedInvoice(90, [] {
            API.VendorID = 13;
            API.Type = "S";
            API.Retention = 100;
            API.RetentionToBePosted = 50;
            API.PayStatusFlag = "U";
        });
        addBatchInvoice(1, 104, [] {
            APIB.VendorID = 13;
            APIB.Type = "R";
            APIB.ApprovedAmount = 50;
        });
        suitetest::add(APDB, [] {
            APDB.DetailID = 15;
            APDB.InvoiceID = 104;
            APDB.RecInvID = 90;
            APDB.AmtRec = 50;
        });
    }

    // The batch line paid in full by its invoice's prepayment, as the save
    // leaves it.
    static void setLinePaid(uint32_t line, const char* amount) {
        ASSERT_EQ(APDB.OPEN(), 0);
        APDB.DetailID = line;
        ASSERT_EQ(APDB.GET(APDB.key("KEYDETAILID")), 0);
        APDB.Payments = rt::Decimal::fromText(amount);
        ASSERT_EQ(APDB.PUT(), 0);
        APDB.CLOSE();
    }
    // Job J1's subcontract: cost code 200S, 5,000.00 and 10 units billed.
    static void addSubcontract() { addCostCode("200", "S", 5000, 10); }
    // The invoice in the buffer paid with its entry (1 hand check, 2 card)
    // from the checking account, with the payment row the save writes.
    static void prepay(uint8_t how, const char* check, const char* paid, const char* discount) {
        APIB.PrePaid = how;
        APIB.CheckNo = how == 2 ? "" : check;
        APIB.CheckingAccount = account::Checking;
        APIB.PaidDate = June15;
        APIB.PayStatusFlag = "P";
        APIB.Payments = rt::Decimal::fromText(paid);
        APIB.DiscountToBePosted = rt::Decimal::fromText(discount);
        const uint32_t invoice = APIB.InvoiceID;
        suitetest::add(APIPB, [&] {
            APIPB.RecordID = 201;
            APIPB.InvoiceID = invoice;
            APIPB.PaidDate = June15;
            APIPB.HandCheck = 1;
            APIPB.CheckNumber = check;
            APIPB.CheckingAccount = account::Checking;
            APIPB.AmountPaid = rt::Decimal::fromText(paid);
            APIPB.Discount = rt::Decimal::fromText(discount);
        });
    }

    // Posts the tagged batches as the batch browse does; answers POSTTYPE.
    int post(std::initializer_list<uint32_t> batches) {
        if (!marked_) markPosting("Accounts Payable Invoices");
        marked_ = true;
        TAGQUE.free();
        for (uint32_t batch : batches) tag(batch);
        POSTTYPE = 9;
        POSTINGCONTROL();
        return POSTTYPE;
    }
    void freshCompany(int number) {
        Books::freshCompany(number);
        marked_ = false;
    }

private:
    bool marked_ = false;
};

TEST_F(BatchPostingTest, ABatchIsPostedWithItsLedgerJobCostsRetentionAndOrders) {
    batchOne();
    ASSERT_EQ(post({1}), suite::PostingDone);

    const std::string june15 = std::to_string(June15), june16 = std::to_string(June15 + 1);
    EXPECT_EQ(sql("SELECT Account, DebitCredit, Amount, FP, FPLabel, JournalNo, VendorID, CheckNo, TransDate, Source, "
                  "Posted FROM GLTRANS ORDER BY RecordID"),
              "5000|D|10000|6|JUN|42|12||" + june15 + "|A/P|1\n"
              "5100|D|20000|6|JUN|42|12||" + june15 + "|A/P|1\n"
              "2000|C|30000|6|JUN|42|12||" + june15 + "|A/P|1\n"
              "5100|D|100000|6|JUN|42|13||" + june15 + "|A/P|1\n"
              "2100|C|80000|6|JUN|42|13||" + june15 + "|A/P|1\n"
              "2200|C|10000|6|JUN|42|13||" + june15 + "|A/P|1\n"
              "6000|C|6000|6|JUN|42|13||" + june15 + "|A/P|1\n"
              "6100|C|4000|6|JUN|42|13||" + june15 + "|A/P|1\n"
              "5000|D|50000|6|JUN|42|12||" + june15 + "|A/P|1\n"
              "2000|C|50000|6|JUN|42|12||" + june15 + "|A/P|1\n"
              "1000|C|49000|6|JUN|42|12|501|" + june16 + "|A/P|1\n"
              "2000|D|50000|6|JUN|42|12|501|" + june16 + "|A/P|1\n"
              "4900|C|1000|6|JUN|42|12|501|" + june16 + "|A/P|1\n"
              "2200|D|5000|6|JUN|42|13||" + june15 + "|A/P|1\n"
              "2000|C|5000|6|JUN|42|13||" + june15 + "|A/P|1\n");
    EXPECT_EQ(vlmtest::auditBooks(database), "");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM GLBAL"), "9\n");
    EXPECT_EQ(sql("SELECT LastJournalNo FROM SYSTEMS"), "42\n");

    // The posted invoices keep their numbers and fields; the prepaid one's
    // discount is taken.
    EXPECT_EQ(sql("SELECT InvoiceID, Posted, FPPosted, FPPostedLabel, PostedJournalNo, VendorID, Type, BatchNo, "
                  "ApprovedAmount, PayStatusFlag, DiscountTaken, DiscountToBePosted, Payments, APAccount, SPAccount "
                  "FROM APINV WHERE InvoiceID > 100 ORDER BY InvoiceID"),
              "101|1|6|JUN|42|12|T|1|30000|O|0|0|0|2000|2100\n"
              "102|1|6|JUN|42|13|S|1|90000|O|0|0|0|2000|2100\n"
              "103|1|6|JUN|42|12|T|1|50000|P|1000|0|49000|2000|2100\n"
              "104|1|6|JUN|42|13|R|1|5000|O|0|0|0|2000|2100\n");
    EXPECT_EQ(sql("SELECT DetailID, InvoiceID, TotalAmount FROM APDETAIL ORDER BY DetailID"),
              "11|101|10000\n12|101|20000\n13|102|100000\n14|103|50000\n15|104|0\n");
    // The prepayment is posted and names its cash line.
    EXPECT_EQ(sql("SELECT p.RecordID, p.InvoiceID, p.Posted, p.FPPosted, p.FPPostedLabel, p.PostedJournalNo, "
                  "p.HandCheck, p.CheckNumber, p.AmountPaid, p.Discount, p.APAccount, t.Account, t.DebitCredit, "
                  "t.Amount, t.CheckNo FROM APINVPMT p JOIN GLTRANS t ON t.RecordID = p.GLTID"),
              "201|103|1|6|JUN|42|1|501|49000|1000|2000|1000|C|49000|501\n");
    EXPECT_EQ(sql("SELECT DetailID, APIPID, CheckNumber, Amount, Posted FROM APDETPMT"), "14|201|501|50000|1\n");

    // The job's costs, the released retention, the purchase order.
    EXPECT_EQ(sql("SELECT CostToDate, UnitsToDate FROM JCCOST"), "220000|1400\n");
    EXPECT_EQ(sql("SELECT RetentionBillingsApplied, RetentionToBePosted, PayStatusFlag FROM APINV WHERE InvoiceID = 90"),
              "5000|0|O\n");
    EXPECT_EQ(sql("SELECT Type, InvoiceID FROM POREC"), "P|101\n");
    EXPECT_EQ(sql("SELECT QtyInvoiced FROM PODETAIL"), "50000\n");
    EXPECT_EQ(sql("SELECT ReconcileStatus FROM POMASTER"), "2\n");

    // The batch files are empty; the note follows the invoice; the batch was posted today.
    for (const char* table : {"APINVB", "APDETB", "APINVPMB", "APDETPMB"})
        EXPECT_EQ(sql(std::string("SELECT COUNT(*) FROM ") + table), "0\n") << table;
    EXPECT_EQ(sql("SELECT FileName, EntityID FROM NOTES"), "APInv|101\n");
    EXPECT_EQ(sql("SELECT DateLastPosting FROM APBATCH"), std::to_string(rt::TODAY()) + "\n");
}

// A subcontract invoice carries its job, cost code and amounts in its header
// and has no lines: it posts its gross (approved amount, backcharge and
// surcharge) to the subcontract costs of cost code 200S of job J1 and adds
// it to that cost code; its hand or card payment posts as any prepayment.
TEST_F(BatchPostingTest, ASubcontractInvoiceWithoutLinesPostsFromItsHeader) {
    struct Case {
        const char* what;
        std::function<void()> fill;
        std::string ledger;  // account, side and amount of each line
    };
    const Case cases[] = {
        {"open", [] { APIB.ApprovedAmount = 1000; }, "5200|D|100000\n2100|C|100000\n"},
        {"retention",
         [] {
             APIB.ApprovedAmount = 1000;
             APIB.Retention = 100;
         },
         "5200|D|100000\n2100|C|90000\n2200|C|10000\n"},
        {"backcharge to a job",
         [] {
             APIB.ApprovedAmount = 940;
             APIB.BackChargeAccountType = "Job";
             APIB.BackChargeAccount = "J1        100M";
             APIB.BackCharged = 60;
         },
         "5200|D|100000\n2100|C|94000\n5100|C|6000\n"},
        {"backcharge to an account",
         [] {
             APIB.ApprovedAmount = 940;
             APIB.BackChargeAccountType = "G/L Account";
             APIB.BackChargeAccount = account::Backcharges;
             APIB.BackCharged = 60;
         },
         "5200|D|100000\n2100|C|94000\n6000|C|6000\n"},
        {"surcharge",
         [] {
             APIB.ApprovedAmount = 960;
             APIB.WCSurchargeAccount = account::Surcharges;
             APIB.WCSurchargeAmount = 40;
         },
         "5200|D|100000\n2100|C|96000\n6100|C|4000\n"},
        // The form names no account for the surcharge: it comes off the
        // backcharge's account, else off the subcontract's own cost.
        {"surcharge without its account",
         [] {
             APIB.ApprovedAmount = 960;
             APIB.WCSurchargeAmount = 40;
         },
         "5200|D|100000\n2100|C|96000\n5200|C|4000\n"},
        {"surcharge without its account, backcharged to an account",
         [] {
             APIB.ApprovedAmount = 900;
             APIB.BackChargeAccountType = "G/L Account";
             APIB.BackChargeAccount = account::Backcharges;
             APIB.BackCharged = 60;
             APIB.WCSurchargeAmount = 40;
         },
         "5200|D|100000\n2100|C|90000\n6000|C|6000\n6000|C|4000\n"},
        {"hand check with a discount",
         [] {
             APIB.ApprovedAmount = 1000;
             APIB.Discount = 20;
             prepay(1, "H1", "980.00", "20.00");
         },
         "5200|D|100000\n2100|C|100000\n1000|C|98000\n2100|D|100000\n4900|C|2000\n"},
        {"card",
         [] {
             APIB.ApprovedAmount = 1000;
             prepay(2, "Card", "1000.00", "0");
         },
         "5200|D|100000\n2100|C|100000\n1000|C|100000\n2100|D|100000\n"},
    };
    // Each case in a company of its own: invoice 110 of 10 units in batch 1.
    int number = 0;
    auto enter = [&](const char* costCode, const std::function<void()>& fill) {
        freshCompany(++number);
        addSubcontract();
        addBatch(1);
        addBatchInvoice(1, 110, [&] {
            APIB.Type = "S";
            APIB.JobID = "J1";
            APIB.CostCode = costCode;
            APIB.Quantity = 10;
            fill();
        });
    };
    for (const Case& c : cases) {
        enter("200S", c.fill);
        ASSERT_EQ(post({1}), suite::PostingDone) << c.what;
        EXPECT_EQ(sql("SELECT Account, DebitCredit, Amount FROM GLTRANS ORDER BY RecordID"), c.ledger) << c.what;
        EXPECT_EQ(sql("SELECT CostToDate, UnitsToDate FROM JCCOST WHERE EntryMask = '200S'"), "600000|2000\n")
            << c.what << ": the next invoice's prior billings count it";
        EXPECT_EQ(sql("SELECT PayStatusFlag FROM APINV"), c.ledger.find("1000|C") == std::string::npos ? "O\n" : "P\n")
            << c.what;
    }

    // Voided, the open invoice's gross comes off the cost code again.
    enter("200S", [] { APIB.ApprovedAmount = 1000; });
    ASSERT_EQ(post({1}), suite::PostingDone);
    checkbooks::markPosting("Accounts Payable Invoice Voids");
    TAGQUE.free();
    tag(110);
    GLTRANSDESC = "Billed twice";
    POSTTYPE = 14;
    POSTINGCONTROL();
    ASSERT_EQ(POSTTYPE, suite::PostingDone);
    EXPECT_EQ(sql("SELECT Account, DebitCredit, Amount FROM GLTRANS WHERE JournalNo = 43 ORDER BY RecordID"),
              "5200|C|100000\n2100|D|100000\n");
    EXPECT_EQ(sql("SELECT CostToDate, UnitsToDate FROM JCCOST WHERE EntryMask = '200S'"), "500000|1000\n");

    // A cost code its job does not have is refused, as for a job line.
    enter("300S", [] { APIB.ApprovedAmount = 1000; });
    expectRefused([this] { return post({1}); }, 9, "invoice INV-110 of vendor 12 in batch 1: job J1 has no cost code 300S");
}

// A batch with no invoice left to post, or posted a second time, writes
// nothing and takes no journal number.
TEST_F(BatchPostingTest, AnEmptyPostingTakesNoJournalNumber) {
    addBatch(1);
    addBatchInvoice(1, 101, [] { APIB.ApprovedAmount = 100; });
    addBatchLine(101, 11, "G/L Account", account::Expense, "100.00");
    addBatch(2);
    ASSERT_EQ(post({1}), suite::PostingDone);
    const std::string before = everything();
    ASSERT_EQ(post({1}), suite::PostingDone) << "the second posting of the batch";
    ASSERT_EQ(post({2}), suite::PostingDone) << "a batch without invoices";
    EXPECT_EQ(everything(), before);
    EXPECT_EQ(sql("SELECT LastJournalNo FROM SYSTEMS"), "42\n");
}

TEST_F(BatchPostingTest, ARepeatingBatchKeepsItsInvoicesAndItsPostedCopiesTakeNewNumbers) {
    suitetest::add(APB, [] {
        APB.BatchID = 2;
        APB.Repeating = 1;
    });
    addBatchInvoice(2, 105, [] { APIB.ApprovedAmount = 75; });
    addBatchLine(105, 16, "G/L Account", account::Expense, "75.00");
    ASSERT_EQ(post({2}), suite::PostingDone);
    ASSERT_EQ(post({2}), suite::PostingDone);

    EXPECT_EQ(sql("SELECT InvoiceID, BatchNo FROM APINVB"), "105|2\n");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APDETB"), "1\n");
    EXPECT_EQ(sql("SELECT COUNT(DISTINCT InvoiceID), MIN(InvoiceID) > 105, COUNT(*) FROM APINV"), "2|1|2\n");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APDETAIL d JOIN APINV i ON i.InvoiceID = d.InvoiceID WHERE d.DetailID > 16"),
              "2\n");
    EXPECT_EQ(sql("SELECT JournalNo, COUNT(*) FROM GLTRANS GROUP BY JournalNo"), "42|2\n43|2\n");
    EXPECT_EQ(vlmtest::auditBooks(database), "");
}

TEST_F(BatchPostingTest, ARefusedBatchWritesNothingAndSaysWhy) {
    struct Case {
        std::function<void()> invoice;  // changes invoice 101
        const char* books;              // changes the books
        std::string reason;
    };
    const Case cases[] = {
        {[] { APIB.VendorID = 0; }, "", "invoice INV-101 of vendor 0 in batch 1: it has no vendor"},
        {[] { APIB.InvoiceDate = rt::DATE(7, 15, 2026); }, "",
         "invoice INV-101 of vendor 12 in batch 1: its date 07/15/2026 is in no open fiscal period"},
        {[] { APIB.InvoiceDate = rt::DATE(8, 15, 2026); }, "",
         "invoice INV-101 of vendor 12 in batch 1: its date 08/15/2026 is in no open fiscal period"},
        {[] { addJobLine(101, 17, "999M", "0", 0, false); }, "",
         "invoice INV-101 of vendor 12 in batch 1: job J1 has no cost code 999M"},
        {[] { APIB.ApprovedAmount = 310; }, "",
         "invoice INV-101 of vendor 12 in batch 1: it does not balance (debits 300.00, credits 310.00)"},
        {[] {}, "UPDATE SYSTEMS SET MissingAccount = '8888'",
         "the account for missing accounts \"8888\" is not in the chart of accounts"},
    };
    int number = 0;
    for (const Case& c : cases) {
        freshCompany(++number);
        batchOne();
        ASSERT_EQ(APIB.OPEN(), 0);
        APIB.InvoiceID = 101;
        ASSERT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0);
        c.invoice();
        ASSERT_EQ(APIB.PUT(), 0);
        APIB.CLOSE();
        sql(c.books);
        expectRefused([this] { return post({1}); }, 9, c.reason);
    }
}

TEST_F(BatchPostingTest, ATaggedBatchThatIsGoneIsRefused) {
    batchOne();
    expectRefused([this] { return post({1, 3}); }, 9, "batch 3: it does not exist");
    // A number past the batch numbers is not taken for another batch.
    expectRefused([this] { return post({65537}); }, 9, "batch 65537: it does not exist");
}

// A posting committed whose log the disk would not sync is done: the user is
// told so and what to check, never that it was not done, and the batch,
// posted, is gone from the batch files.
TEST_F(BatchPostingTest, APostingTheDiskDidNotConfirmIsToldAsDone) {
    batchOne();
    markPosting("Accounts Payable Invoices");
    vlmtest::closeFileManagers();
    // The company's files open again on a disk whose syncs can fail, each
    // opened once before they do, and held open so that the posting's files
    // share their connection.
    vlmtest::SyncCount disk;
    for (cl::FileManager* manager : suite::data::fileManagers()) (void)manager->File().OPEN();
    disk.failLogSyncs(true);
    user.answer(1, "Posting Not Confirmed");
    TAGQUE.free();
    tag(1);
    POSTTYPE = 9;
    POSTINGCONTROL();
    disk.failLogSyncs(false);
    vlmtest::closeFileManagers();
    EXPECT_EQ(POSTTYPE, suite::PostingDone);
    ASSERT_FALSE(user.messages().empty());
    const std::string told = user.messages()[0].text;
    EXPECT_NE(told.find("The posting is done and committed (journal "), std::string::npos) << told;
    EXPECT_NE(told.find("Committed, But The Disk Did Not Confirm The Write"), std::string::npos) << told;
    EXPECT_NE(told.find("Do not post it again"), std::string::npos) << told;
    EXPECT_EQ(told.find("not done"), std::string::npos) << told;
    EXPECT_NE(suite::lastCall("POSTINGCONTROL").input("not confirmed"), "");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APINVB; SELECT COUNT(*) FROM APINV "
                  "WHERE PostedJournalNo = (SELECT LastJournalNo FROM SYSTEMS)"),
              "0\n4\n");
    EXPECT_FALSE(rt::transactionHolds({}));
}

TEST_F(BatchPostingTest, APostingKilledHalfwayLeavesEveryFileAsItWas) {
    batchOne();
    expectKilledPostingUndone([] {
        auto* posting = new suite::BatchPosting;  // left open: the process is killed
        posting->post(1);
        return ledgerLines() > 0;
    });
}

}  // namespace
