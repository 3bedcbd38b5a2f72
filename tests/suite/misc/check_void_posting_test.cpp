// Posting check voids (POSTTYPE 10) over a posted check run, read back with
// the sqlite3 tool: the check's entry reversed, a reversing payment row and
// line share per row and share, the invoices open again, so that a voided
// check nets to zero; a refusal and a killed posting write nothing.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>

#include "support/books_audit.h"
#include "check_books.h"
#include "posting_rows.h"
#include "runtime/store/transaction.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/misc/posting.h"
#include "suite/standin/company_fixture.h"
#include "suite/standin/rows.h"

namespace {

using namespace checkbooks;

struct Void {
    uint32_t vendor = 12;
    const char* check = "501";
    rt::Date date = June30;
    const char* account = "1000";
    const char* net = "1480.00";
    const char* method = "R";
    uint16_t period = 6;
    uint32_t payment = 0;
    uint8_t posted = 0;
    const char* reason = "Lost in the mail";
    int32_t journal = 0;
};

// Adds a void; a file the test holds open stays open.
void addVoid(const Void& v) {
    auto fill = [&] {
        APVD.VendorID = v.vendor;
        APVD.CheckNumber = v.check;
        APVD.CheckDate = v.date;
        APVD.CheckingAccount = v.account;
        APVD.NetAmount = rt::Decimal::fromText(v.net);
        APVD.VoidMethod = v.method;
        APVD.FiscalPeriod = v.period;
        APVD.PaymentID = v.payment;
        APVD.Posted = v.posted;
        APVD.VoidReason = v.reason;
        APVD.JournalNo = v.journal;
    };
    if (!APVD.isOpen()) return suitetest::add(APVD, fill);
    APVD.CLEAR();
    fill();
    ASSERT_EQ(APVD.ADD(), 0);
}

class CheckVoids : public suitetest::Company {
public:
    void SetUp() override {
        Company::SetUp();
        company();
        vendor(12, "Acme Supply");
        vendor(14, "Bolt Rentals");
        paymentBooks();
        postCheckRun({1, 2, 3, 8});
        markPosting("Accounts Payable Invoice Voids");
        ASSERT_EQ(APVD.CREATE(), 0);
        DECIMALVARIABLE = 0;
    }
    void TearDown() override {
        EXPECT_EQ(vlmtest::auditBooks(database), "");
        Company::TearDown();
    }
    void postVoids() {
        POSTTYPE = 10;
        POSTINGCONTROL();
    }
    std::string everything() const {
        return sql(database,
                   "SELECT RecordID, Account, FP, JournalNo, CheckNo, DebitCredit, Amount FROM GLTRANS; "
                   "SELECT Account, FiscalPeriod, Balance FROM GLBAL; SELECT LastJournalNo FROM SYSTEMS; "
                   "SELECT RecordID, InvoiceID, Posted, AmountPaid, Discount, RetentionPaid, GLTID FROM APINVPMT; "
                   "SELECT DetailID, APIPID, Amount, Posted FROM APDETPMT; "
                   "SELECT InvoiceID, PayStatusFlag, PaidDate, CheckNo, Payments, DiscountTaken, "
                   "RetentionBillingsApplied FROM APINV; SELECT DetailID, Payments FROM APDETAIL; "
                   "SELECT RecordID, Posted FROM APVOID");
    }
    // Accounts on which the check's lines do not net to zero, and the net of
    // its payments.
    std::string checkNet(const std::string& number) const {
        return sql(database, "SELECT Account FROM GLTRANS WHERE CheckNo = '" + number + "' GROUP BY Account "
                             "HAVING SUM(CASE DebitCredit WHEN 'D' THEN Amount ELSE -Amount END) <> 0; "
                             "SELECT SUM(AmountPaid + Discount + RetentionPaid) FROM APINVPMT WHERE CheckNumber = '" +
                                 number + "'");
    }

    // Voids check 501 with `method` ('V' or 'B'): the check and both
    // invoices it paid are reversed; 'B' also leaves their copies in batch 7.
    void voidWithInvoices(const std::string& method) {
        postingtest::addBatch(7);
        DECIMALVARIABLE = method == "B" ? 7 : 0;
        addVoid({.method = method.c_str()});
        postVoids();
        ASSERT_EQ(POSTTYPE, suite::PostingDone);
        EXPECT_EQ(checkNet("501"), "0\n") << "a voided check nets to zero";
        EXPECT_EQ(vlmtest::auditBooks(database), "");
        // Both invoices the check paid are voided and linked to their reversals.
        EXPECT_EQ(sql(database, "SELECT i.InvoiceID, i.PayStatusFlag, i.VoidReason, i.Payments, r.ApprovedAmount, "
                                "r.VoidInvoiceID = i.InvoiceID, r.PayStatusFlag FROM APINV i JOIN APINV r "
                                "ON r.InvoiceID = i.VoidInvoiceID WHERE i.InvoiceID IN (1, 2) ORDER BY i.InvoiceID"),
                  "1|P|Lost in the mail|0|-100000|1|P\n2|P|Lost in the mail|0|-50000|1|P\n");
        // The check's entry and both invoices' entries reversed: payables and
        // the subcontract account lose what the two invoices owed (carried in
        // at 1,590.00 and 450.00), retention keeps what the check paid of it,
        // the invoices' lines (no account: missing) are credited.
        EXPECT_EQ(sql(database, "SELECT Account, Balance FROM GLBAL ORDER BY Account"),
                  "1000|-20000\n1500|-10000\n2000|-29000\n2100|0\n2200|5000\n4900|0\n9999|-150000\n");
        EXPECT_EQ(sql(database, "SELECT BatchNo, VendorID, InvoiceNo, PayStatusFlag, ApprovedAmount, Payments, "
                                "DiscountTaken FROM APINVB ORDER BY InvoiceNo"),
                  method == "B" ? "7|12|INV1|O|100000|0|0\n7|12|INV2|O|50000|0|0\n" : "");
        EXPECT_EQ(sql(database, "SELECT COUNT(*) FROM APDETB"), method == "B" ? "3\n" : "0\n");
    }

    std::string database = dir.file("company.db");
};

TEST_F(CheckVoids, AVoidedCheckIsReversedAndItsInvoicesOpenAgain) {
    addVoid({});
    postVoids();
    ASSERT_EQ(POSTTYPE, suite::PostingDone);

    const std::string d30 = std::to_string(June30);
    EXPECT_EQ(sql(database, "SELECT RecordID, Account, FP, JournalNo, TransDate, CheckNo, DebitCredit, Amount, VendorID, "
                            "Description FROM GLTRANS WHERE JournalNo = 43 ORDER BY RecordID"),
              "16|1000|6|43|" + d30 + "|501|D|148000|12|Void Check 501 Acme Supply\n"
              "17|2000|6|43|" + d30 + "|501|C|100000|12|Void Check 501 Acme Supply\n"
              "18|2200|6|43|" + d30 + "|501|C|5000|12|Void Check 501 Acme Supply\n"
              "19|4900|6|43|" + d30 + "|501|D|2000|12|Void Check 501 Acme Supply\n"
              "20|2100|6|43|" + d30 + "|501|C|45000|12|Void Check 501 Acme Supply\n");
    EXPECT_EQ(checkNet("501"), "0\n") << "a voided check nets to zero";
    EXPECT_EQ(vlmtest::auditBooks(database), "");
    // Each account as the run left it less check 501: 1000 paid 1,680.00 of
    // which 1,480.00 comes back; payables (carried in at 1,590.00) owe all
    // but the 300.00 the other checks paid; the subcontract account owes its
    // 450.00 again; retention and discounts net to nothing.
    EXPECT_EQ(sql(database, "SELECT Account, Balance FROM GLBAL ORDER BY Account"),
              "1000|-20000\n1500|-10000\n2000|-129000\n2100|-45000\n2200|0\n4900|0\n");

    EXPECT_EQ(sql(database, "SELECT RecordID, InvoiceID, Posted, FPPosted, FPPostedLabel, PostedJournalNo, CheckNumber, "
                            "CheckingAccount, AmountPaid, Discount, RetentionPaid, GLTID FROM APINVPMT "
                            "WHERE RecordID > 8 ORDER BY RecordID"),
              "9|1|1|6|JUN|43|501|1000|-98000|-2000|0|16\n10|2|1|6|JUN|43|501|1000|-45000|0|-5000|16\n");
    EXPECT_EQ(sql(database, "SELECT DetailID, APIPID, CheckNumber, Amount, Posted FROM APDETPMT WHERE APIPID = 9 "
                            "ORDER BY DetailID"),
              "11|9|501|-60000|1\n12|9|501|-40000|1\n");
    EXPECT_EQ(sql(database, "SELECT DetailID, Payments FROM APDETAIL ORDER BY DetailID"), "11|0\n12|0\n21|0\n31|10000\n");
    EXPECT_EQ(sql(database, "SELECT InvoiceID, PayStatusFlag, PaidDate, CheckNo, Payments, DiscountTaken, "
                            "RetentionBillingsApplied FROM APINV WHERE InvoiceID <= 3 ORDER BY InvoiceID"),
              "1|O|0||0|0|0\n2|O|0||0|0|0\n3|O|0||10000|0|0\n");
    EXPECT_EQ(sql(database, "SELECT Posted FROM APVOID"), "1\n");
}

// A hand check on a subcontract invoice that leaves its retention open marks
// the invoice paid by it (PrePaid, PaidDate, CheckNo) without making it "P".
// Voided, the invoice is open again with nothing of the check left on it.
TEST_F(CheckVoids, AVoidedHandCheckLeavesNothingOfItOnTheInvoice) {
    invoice({.id = 9, .vendor = 14, .type = "S", .approved = "1000.00", .retention = "100.00", .pending = "900.00"});
    payment({.id = 9, .invoice = 9, .check = "2001", .paid = "900.00", .payType = 1, .date = June20});
    const bool open = API.isOpen();
    if (!open) { ASSERT_EQ(API.OPEN(), 0); }
    API.InvoiceID = 9;
    ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
    API.PrePaid = 1;
    API.PaidDate = June20;
    API.CheckNo = "2001";
    ASSERT_EQ(API.PUT(), 0);
    if (!open) API.CLOSE();
    markPosting("Accounts Payable Checks");
    postCheckRun({});  // the hand payment
    markPosting("Accounts Payable Invoice Voids");
    ASSERT_EQ(sql(database, "SELECT PayStatusFlag, PrePaid, CheckNo, Payments FROM APINV WHERE InvoiceID = 9"),
              "O|1|2001|90000\n");

    addVoid({.vendor = 14, .check = "2001", .date = June20, .net = "900.00"});
    postVoids();
    ASSERT_EQ(POSTTYPE, suite::PostingDone);
    EXPECT_EQ(sql(database, "SELECT PayStatusFlag, PrePaid, PaidDate, CheckNo, Payments, RetentionBillingsApplied "
                            "FROM APINV WHERE InvoiceID = 9"),
              "O|0|0||0|0\n");
    EXPECT_EQ(checkNet("2001"), "0\n");
}

TEST_F(CheckVoids, MethodVVoidsTheCheckAndTheInvoicesItPaid) { voidWithInvoices("V"); }

TEST_F(CheckVoids, MethodBAlsoCopiesTheInvoicesIntoTheBatch) { voidWithInvoices("B"); }

TEST_F(CheckVoids, ACardPaymentIsVoidedAloneAmongTheCardPaymentsOfItsPosting) {
    addVoid({.check = "Card", .date = June20, .account = "1500", .net = "60.00", .payment = 6});
    postVoids();
    ASSERT_EQ(POSTTYPE, suite::PostingDone);
    EXPECT_EQ(sql(database, "SELECT RecordID, Account, DebitCredit, Amount FROM GLTRANS WHERE JournalNo = 43"),
              "16|1500|D|6000\n17|2000|C|6000\n");
    EXPECT_EQ(sql(database, "SELECT RecordID, InvoiceID, AmountPaid, GLTID FROM APINVPMT WHERE RecordID > 8"),
              "9|6|-6000|16\n");
    EXPECT_EQ(sql(database, "SELECT InvoiceID, PayStatusFlag, Payments FROM APINV WHERE InvoiceID IN (5, 6) "
                            "ORDER BY InvoiceID"),
              "5|P|4000\n6|O|0\n");
    EXPECT_EQ(vlmtest::auditBooks(database), "");
}

// A void's reversing rows name the rows they reverse: neither a reversal nor
// a payment already reversed can be voided, even once the void row is gone.
TEST_F(CheckVoids, NeitherAVoidedCardPaymentNorItsReversalCanBeVoided) {
    addVoid({.check = "Card", .date = June20, .account = "1500", .net = "60.00", .payment = 6});
    postVoids();
    ASSERT_EQ(POSTTYPE, suite::PostingDone);
    EXPECT_EQ(sql(database, "SELECT RecordID, Reverses, AmountPaid FROM APINVPMT WHERE RecordID IN (6, 9)"),
              "6|0|6000\n9|6|-6000\n");
    sql(database, "DELETE FROM APVOID");
    const Void again[] = {
        {.check = "Card", .date = June20, .account = "1500", .net = "-60.00", .payment = 9},
        {.check = "Card", .date = June20, .account = "1500", .net = "60.00", .payment = 6},
    };
    const char* refusals[] = {"check Card of vendor 12: it is the reversal of a void and cannot be voided",
                              "check Card of vendor 12: it is voided already"};
    for (std::size_t i = 0; i < 2; ++i) {
        sql(database, "DELETE FROM APVOID");
        addVoid(again[i]);
        std::string before = everything();
        user.answer(1, "Posting Not Done");
        postVoids();
        EXPECT_EQ(POSTTYPE, 10);
        EXPECT_EQ(suite::lastCall("POSTINGCONTROL").input("refused"), refusals[i]);
        EXPECT_EQ(everything(), before);
    }
    EXPECT_EQ(sql(database, "SELECT InvoiceID, PayStatusFlag, Payments FROM APINV WHERE InvoiceID = 6"), "6|O|0\n");
    EXPECT_EQ(vlmtest::auditBooks(database), "");
}

// Two posted checks of one vendor with one number on one account (a hand
// check that took a number the run had used): each is voided alone, told
// apart by the journal that posted it.
TEST_F(CheckVoids, TwoChecksOfOneNumberAreVoidedEachAlone) {
    invoice({.id = 9, .vendor = 12, .approved = "70.00", .pending = "70.00"});
    payment({.id = 9, .invoice = 9, .check = "501", .paid = "70.00", .date = June30});
    postCheckRun({9});
    markPosting("Accounts Payable Invoice Voids");
    EXPECT_EQ(sql(database, "SELECT RecordID, PostedJournalNo FROM APINVPMT WHERE CheckNumber = '501' "
                            "ORDER BY RecordID"),
              "1|42\n2|42\n9|43\n");

    const auto invoices = [this] {
        return sql(database, "SELECT InvoiceID, PayStatusFlag, Payments FROM APINV WHERE InvoiceID IN (1, 2, 9) "
                             "ORDER BY InvoiceID");
    };
    addVoid({.net = "70.00", .journal = 43});
    postVoids();
    ASSERT_EQ(POSTTYPE, suite::PostingDone);
    EXPECT_EQ(invoices(), "1|P|98000\n2|P|45000\n9|O|0\n");
    EXPECT_EQ(sql(database, "SELECT Reverses, AmountPaid FROM APINVPMT WHERE Reverses <> 0"), "9|-7000\n");

    addVoid({.journal = 42});
    postVoids();
    ASSERT_EQ(POSTTYPE, suite::PostingDone);
    EXPECT_EQ(invoices(), "1|O|0\n2|O|0\n9|O|0\n");
    EXPECT_EQ(checkNet("501"), "0\n");
    EXPECT_EQ(vlmtest::auditBooks(database), "");
}

// The posting's writes and its transaction's end are one write: once
// another user sees its journal, a kill cannot take it back.
TEST_F(CheckVoids, AVoidPostingSeenByOthersStaysWhenItsProgramIsKilled) {
    addVoid({});
    APVD.CLOSE();
    const auto postAndStay = [this] {  // the program lives on after its posting, until it is killed
        postVoids();
        std::this_thread::sleep_for(std::chrono::seconds(5));
    };
    EXPECT_TRUE(killOnceSeen(database, postAndStay, "SELECT COUNT(*) FROM GLTRANS WHERE JournalNo = 43"))
        << "the posting was never seen";

    startCheckRun({});  // the next user of the files finds the dead posting's end
    ASSERT_EQ(rt::ROLLBACK(), 0);
    endCheckRun();
    EXPECT_EQ(sql(database, "SELECT COUNT(*) FROM GLTRANS WHERE JournalNo = 43; SELECT Posted FROM APVOID; "
                            "SELECT InvoiceID, PayStatusFlag FROM APINV WHERE InvoiceID IN (1, 2)"),
              "5\n1\n1|O\n2|O\n");
    EXPECT_EQ(checkNet("501"), "0\n");
    EXPECT_EQ(vlmtest::auditBooks(database), "");
}

TEST_F(CheckVoids, ARefusedVoidPostingWritesNothingAndSaysWhy) {
    struct Case {
        std::function<void()> voids;
        std::string reason;
    };
    const Case cases[] = {
        {[] { addVoid({.period = 7}); }, "check 501 of vendor 12: the fiscal period 7 is not open"},
        {[] { addVoid({.period = 8}); }, "check 501 of vendor 12: the fiscal period 8 is not open"},
        {[] {
             addVoid({});
             addVoid({.date = 0});
         },
         "check 501 of vendor 12: two voids name it"},
        {[] {
             addVoid({.posted = 1});
             addVoid({});
         },
         "check 501 of vendor 12: it is voided already"},
        {[] { addVoid({.net = "1400.00"}); },
         "check 501 of vendor 12: its payments now total 1480.00 and its ledger lines 1480.00, the void was "
         "recorded for 1400.00"},
        {[] { addVoid({.check = "999"}); }, "check 999 of vendor 12: no posted payment of it was found"},
        {[] { addVoid({.method = "B"}); },
         "check 501 of vendor 12: no batch was given for its invoices' unposted copies"},
        {[] { addVoid({.method = "X"}); }, "check 501 of vendor 12: its void method \"X\" is unknown"},
        {[] { addVoid({.vendor = 14}); }, "check 501 of vendor 14: no posted payment of it was found"},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(APVD.OPEN(), 0);
        ASSERT_EQ(APVD.EMPTY(), 0);
        APVD.CLOSE();
        c.voids();
        std::string before = everything();
        user.answer(1, "Posting Not Done");
        postVoids();
        EXPECT_EQ(POSTTYPE, 10) << c.reason;
        EXPECT_EQ(suite::lastCall("POSTINGCONTROL").input("refused"), c.reason);
        EXPECT_EQ(everything(), before) << c.reason;
    }
}

TEST_F(CheckVoids, AVoidPostingKilledHalfwayLeavesEveryFileAsItWas) {
    const uint32_t checks = 200;
    ASSERT_EQ(API.OPEN(), 0);
    ASSERT_EQ(APIP.OPEN(), 0);
    for (uint32_t id = 101; id < 101 + checks; ++id) {
        invoice({.id = id, .vendor = 12, .approved = "10.00", .pending = "10.00"});
        std::string number = std::to_string(1000 + id);
        payment({.id = id, .invoice = id, .check = number.c_str(), .paid = "10.00", .date = June30});
    }
    API.CLOSE();
    APIP.CLOSE();
    markPosting("Accounts Payable Checks");
    startCheckRun({});
    for (uint32_t id = 101; id < 101 + checks; ++id) {
        APIP.RecordID = id;
        ASSERT_EQ(APIP.GET(APIP.key("KEYRECORDID")), 0);
        APIP.Posted = 2;
        ASSERT_EQ(APIP.PUT(), 0);
    }
    POSTTYPE = 6;
    POSTINGCONTROL();
    endCheckRun();
    ASSERT_EQ(POSTTYPE, suite::PostingDone);
    markPosting("Accounts Payable Invoice Voids");
    ASSERT_EQ(APVD.OPEN(), 0);
    for (uint32_t id = 101; id < 101 + checks; ++id) {
        std::string number = std::to_string(1000 + id);
        addVoid({.check = number.c_str(), .net = "10.00"});
    }
    APVD.CLOSE();
    std::string before = everything();
    EXPECT_TRUE(killHalfway(database, [this] { postVoids(); })) << "the posting was not stopped halfway";

    startCheckRun({});  // the next user of the files rolls the dead posting back
    ASSERT_EQ(rt::ROLLBACK(), 0);
    endCheckRun();
    EXPECT_EQ(everything(), before);
}

}  // namespace
