// A whole payables cycle through the posting procedure, read back with the
// sqlite3 tool: an invoice batch posted, its invoice paid by a check run,
// the check voided with the invoice reopened, the invoice voided. After each
// step every account stands where a hand computation puts it; at the end
// each nets to zero, every journal balances, and the check register's query
// finds each check's ledger line through APIP:GLTID.

#include <gtest/gtest.h>

#include <string>

#include "support/books_audit.h"
#include "check_books.h"
#include "posting_books.h"
#include "posting_rows.h"
#include "suite/data/check_files.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/misc/posting.h"
#include "suite/standin/rows.h"

namespace {

using postingtest::account::Checking;

class PayablesCycle : public postingtest::Books {
public:
    std::string balances() const { return sql("SELECT Account, Balance FROM GLBAL ORDER BY Account"); }
    void post(int type) {
        POSTTYPE = uint8_t(type);
        POSTINGCONTROL();
        ASSERT_EQ(POSTTYPE, suite::PostingDone) << "posting type " << type;
    }
};

TEST_F(PayablesCycle, APaidCheckVoidedAndItsInvoiceVoidedLeaveEveryAccountAtZero) {
    checkbooks::vendor(12, "Acme Supply");
    for (rt::FileBase* file : {static_cast<rt::FileBase*>(&PLOG), static_cast<rt::FileBase*>(&APCH),
                               static_cast<rt::FileBase*>(&APVD)})
        ASSERT_EQ(file->CREATE(), 0);

    // 1. Batch 7 holds invoice 1001 of 1,000.00 for lumber, in two lines:
    //    expense 5000 debit 1,000.00, payables 2000 credit 1,000.00.
    postingtest::addBatch(7);
    postingtest::addBatchInvoice(7, 1001, [] { APIB.ApprovedAmount = rt::Decimal::fromText("1000.00"); });
    postingtest::addBatchLine(1001, 1, "G/L", postingtest::account::Expense, "600.00");
    postingtest::addBatchLine(1001, 2, "G/L", postingtest::account::Expense, "400.00");
    checkbooks::markPosting("Accounts Payable Invoices");
    tag(7);
    post(9);
    EXPECT_EQ(balances(), "2000|-100000\n5000|100000\n");

    // 2. Payment selection leaves 980.00 with a 20.00 discount pending for
    //    check 501; the run posts it: checking 1000 credit 980.00, payables
    //    debit 1,000.00, discounts 4900 credit 20.00.
    API.OPEN();
    API.InvoiceID = 1001;
    ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
    API.PendingPayments = rt::Decimal::fromText("980.00");
    API.DiscountToBePosted = rt::Decimal::fromText("20.00");
    ASSERT_EQ(API.PUT(), 0);
    API.CLOSE();
    for (auto [line, amount] : {std::pair<uint32_t, const char*>{1, "600.00"}, {2, "400.00"}}) {
        APD.OPEN();
        APD.DetailID = line;
        ASSERT_EQ(APD.GET(APD.key("KEYDETAILID")), 0) << "the posted line keeps its number";
        APD.PendingPayments = rt::Decimal::fromText(amount);
        ASSERT_EQ(APD.PUT(), 0);
        APD.CLOSE();
        checkbooks::share(line, 1, amount);
    }
    checkbooks::payment({.id = 1, .invoice = 1001, .check = "501", .paid = "980.00", .discount = "20.00",
                         .date = checkbooks::June30});
    checkbooks::postCheckRun({1});
    EXPECT_EQ(balances(), "1000|-98000\n2000|0\n4900|-2000\n5000|100000\n");
    EXPECT_EQ(sql("SELECT PayStatusFlag, Payments, DiscountTaken FROM APINV WHERE InvoiceID = 1001"), "P|98000|2000\n");

    // 3. Check 501 voided, the invoice reset to open: the check's entry
    //    reversed, so checking and discounts are back at 0 and payables owes
    //    the 1,000.00 again.
    checkbooks::markPosting("Accounts Payable Invoice Voids");
    suitetest::add(APVD, [] {
        APVD.VendorID = 12;
        APVD.CheckNumber = "501";
        APVD.CheckDate = checkbooks::June30;
        APVD.CheckingAccount = Checking;
        APVD.NetAmount = rt::Decimal::fromText("980.00");
        APVD.VoidMethod = "R";
        APVD.FiscalPeriod = 6;
    });
    post(10);
    EXPECT_EQ(balances(), "1000|0\n2000|-100000\n4900|0\n5000|100000\n");
    EXPECT_EQ(sql("SELECT PayStatusFlag, Payments, DiscountTaken, PendingPayments FROM APINV WHERE InvoiceID = 1001"),
              "O|0|0|0\n");

    // 4. The invoice voided: its entry reversed, every account at 0.
    TAGQUE.free();
    tag(1001);
    GLTRANSDESC = "Billed twice";
    post(14);
    EXPECT_EQ(balances(), "1000|0\n2000|0\n4900|0\n5000|0\n");

    EXPECT_EQ(vlmtest::auditBooks(database), "");
    // The check register reads the checking account's "A/P" lines with a check
    // number and, for each, the posted payments of that number naming it.
    EXPECT_EQ(sql("SELECT t.CheckNo, CASE t.DebitCredit WHEN 'C' THEN t.Amount ELSE -t.Amount END, "
                  "SUM(p.AmountPaid + p.RetentionPaid) FROM GLTRANS t JOIN APINVPMT p "
                  "ON UPPER(p.CheckNumber) = UPPER(t.CheckNo) AND p.Posted = 1 AND p.GLTID = t.RecordID "
                  "WHERE t.Account = '1000' AND t.Source = 'A/P' AND t.CheckNo <> '' "
                  "GROUP BY t.RecordID ORDER BY t.RecordID"),
              "501|98000|98000\n501|-98000|-98000\n");
}

}  // namespace
