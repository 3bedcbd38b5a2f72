// The payment rows of a saved batch invoice: rebuilt from the invoice and its
// lines at every save, for each pay type, inside the save's transaction.

#include "vlmap/invoices/invoice_payment_rows.h"

#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>

#include "prepaid_fixture.h"
#include "runtime/decimal.h"
#include "runtime/store/errors.h"
#include "runtime/store/transaction.h"
#include "suite/data/invoice_files.h"
#include "vlmap/invoices/invoice_payment_rows_check.h"

namespace invoicetest {
namespace {

rt::Decimal money(const char* text) { return rt::Decimal::fromText(text); }

// The file must already be open. Reading moves the file's position and overwrites its buffer, so a
// row being edited has to be written before this is called.
template <class R>
std::vector<R> rowsOf(rt::File<R>& file) {
    std::vector<R> rows;
    file.SET();
    while (file.NEXT() == 0) rows.push_back(file.record());
    return rows;
}

// A prepaid invoice of two lines, 600.00 and 400.00, with retention, a discount and a payment hold
// for the rebuild to deal with. The four files stay open through the test, so one that adds more
// invoices closes them first and opens them again afterwards.
class InvoicePaymentRows : public PrepaidTest {
protected:
    void SetUp() override {
        PrepaidTest::SetUp();
        addInvoice(kInvoice, [](APINVBRecord& inv) {
            inv.Retention = money("100.00");
            inv.Discount = money("20.00");
            inv.HoldPayment = 1;
            inv.HoldReason = "Waiting on lien release";
        });
        addLine(kInvoice, 1, "600.00");
        addLine(kInvoice, 2, "400.00");
        openFiles();
    }
    void TearDown() override {
        closeFiles();
        PrepaidTest::TearDown();
    }
    void openFiles() {
        for (rt::FileBase* file : files_) ASSERT_EQ(file->OPEN(), 0) << file->name();
    }
    void closeFiles() {
        for (rt::FileBase* file : files_) file->CLOSE();
    }

    // Reads the invoice into APIB, lets `edit` change it as the form would,
    // rebuilds its payment rows and writes the invoice as the save does.
    static void save(uint32_t id, const std::function<void(APINVBRecord&)>& edit = {}) {
        APIB.InvoiceID = id;
        ASSERT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0) << rt::ERROR();
        if (edit) edit(APIB);
        // The rebuild comes before the PUT because it works on the record in APIB; what it changes
        // there reaches the file only with that write.
        vlmap::RebuildInvoicePaymentRows(APIB);
        ASSERT_EQ(APIB.PUT(), 0) << rt::ERROR();
    }

    std::vector<rt::FileBase*> files_{&APIB, &APDB, &APIPB, &APDPB};
};

TEST_F(InvoicePaymentRows, APrepaidInvoiceIsPaidLessRetentionAndDiscountWithAShareOfEachLine) {
    save(kInvoice);
    save(kInvoice);  // a second save rebuilds, it adds nothing

    const APINVBRecord inv = storedInvoice(kInvoice);
    // 600.00 + 400.00 is 1000.00; less 100.00 retention and 20.00 discount leaves 880.00.
    EXPECT_EQ(inv.Payments.value(), money("880.00"));
    EXPECT_EQ(inv.DiscountToBePosted.value(), money("20.00"));
    EXPECT_EQ(inv.PayStatusFlag, "O");  // retention is still held
    EXPECT_EQ(inv.DueDate, 0);
    // SetUp put the invoice on hold with a reason; paying it clears both.
    EXPECT_EQ(inv.HoldPayment, 0);
    EXPECT_EQ(inv.HoldReason, "");

    const std::vector<APINVPMBRecord> rows = rowsOf(APIPB);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].InvoiceID, kInvoice);
    EXPECT_EQ(rows[0].AmountPaid.value(), money("880.00"));
    EXPECT_EQ(rows[0].Discount.value(), money("20.00"));
    // The retention is withheld, not paid, so the row records none of it.
    EXPECT_EQ(rows[0].RetentionPaid.value(), money("0"));
    EXPECT_EQ(rows[0].CheckNumber, "1234");
    EXPECT_EQ(rows[0].CheckingAccount, "1000");
    EXPECT_EQ(rows[0].PaidDate, kPaid);
    EXPECT_EQ(rows[0].HandCheck, 1);
    EXPECT_EQ(rows[0].Posted, 0u);
    EXPECT_EQ(rows[0].JobID, "J100");
    EXPECT_EQ(rows[0].APAccount, "2000");

    std::vector<std::pair<uint32_t, std::string>> shares;
    for (const APDETPMBRecord& share : rowsOf(APDPB)) {
        EXPECT_EQ(share.APIPID, rows[0].RecordID);
        EXPECT_EQ(share.CheckNumber, "1234");
        shares.emplace_back(share.DetailID, share.Amount.value().toText(2));
    }
    // Each share carries its line's full amount: together they make 1000.00, not the 880.00 paid,
    // as retention and discount are not taken off the shares.
    EXPECT_EQ(shares, (std::vector<std::pair<uint32_t, std::string>>{{1, "600.00"}, {2, "400.00"}}));
}

// The cases run in order on one invoice without a reset between them, so each save must also
// replace the rows the case before it left. The last case, not prepaid, must remove them.
TEST_F(InvoicePaymentRows, EachPayTypeWritesItsPaymentOrClearsIt) {
    struct Case {
        const char* name;
        uint8_t prePaid;
        const char *retention, *checkNo;
        std::vector<std::string> rows;  // check number and amount of each row
        const char *payments, *status, *invoiceCheckNo;
    };
    // Retention decides the status: 1000.00 less 250.00 pays 750.00 and leaves the invoice "O",
    // while with none withheld it becomes "P". The open case still passes in check number 1234 and
    // expects it blanked.
    const Case cases[] = {
        {"hand check, no retention", 1, "0", "1234", {"1234 1000.00"}, "1000.00", "P", "1234"},
        {"credit card", 2, "0", "Card", {"Card 1000.00"}, "1000.00", "P", "Card"},
        {"hand check with retention", 1, "250.00", "1234", {"1234 750.00"}, "750.00", "O", "1234"},
        {"open again", 0, "0", "1234", {}, "0.00", "O", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        save(kInvoice, [&](APINVBRecord& inv) {
            inv.PrePaid = c.prePaid;
            inv.Retention = money(c.retention);
            inv.Discount = money("0");
            inv.CheckNo = c.checkNo;
        });
        std::vector<std::string> rows;
        for (const APINVPMBRecord& row : rowsOf(APIPB))
            rows.push_back(row.CheckNumber.str() + " " + row.AmountPaid.value().toText(2));
        EXPECT_EQ(rows, c.rows);
        const APINVBRecord inv = storedInvoice(kInvoice);
        EXPECT_EQ(inv.Payments.value().toText(2), c.payments);
        EXPECT_EQ(inv.PayStatusFlag, c.status);
        EXPECT_EQ(inv.CheckNo, c.invoiceCheckNo);
        expectPaymentFilesSound();
    }
    // The open invoice keeps nothing of its payment.
    const APINVBRecord inv = storedInvoice(kInvoice);
    EXPECT_EQ(inv.CheckingAccount, "");
    EXPECT_EQ(inv.PaidDate, 0);
    EXPECT_TRUE(rowsOf(APDPB).empty());
    for (const APDETBRecord& line : rowsOf(APDB)) EXPECT_TRUE(line.Payments.value().isZero());
}

TEST_F(InvoicePaymentRows, TheInstantChecksCoPayeeReachesThePaymentAndOtherInvoicesKeepTheirs) {
    closeFiles();
    addInvoice(kInvoice + 1, [](APINVBRecord& inv) { inv.CheckNo = "1300"; });
    addLine(kInvoice + 1, 3, "1000.00");
    openFiles();
    save(kInvoice + 1);
    // Only this save names the co-payee. The plain save after it must still leave 77 on the
    // rebuilt row.
    save(kInvoice, [](APINVBRecord& inv) { inv.PendingCoPayee = 77; });
    save(kInvoice);

    std::vector<std::string> rows;
    for (const APINVPMBRecord& row : rowsOf(APIPB))
        rows.push_back(std::to_string(row.InvoiceID) + " " + row.CheckNumber.str() + " co-payee " +
                       std::to_string(row.CoPayee));
    // Invoice 501 comes first because it was saved first; its row is untouched by the two rebuilds
    // of 500.
    EXPECT_EQ(rows, (std::vector<std::string>{"501 1300 co-payee 0", "500 1234 co-payee 77"}));
}

TEST_F(InvoicePaymentRows, TheRebuildIsPartOfTheSavesTransaction) {
    save(kInvoice);
    // The save holds the files: the rebuild writes inside its transaction, so
    // rolling the save back leaves the rows written before it.
    ASSERT_TRUE(rt::LOGOUT(5, {APIB, APDB, APIPB, APDPB})) << rt::ERROR();
    save(kInvoice, [](APINVBRecord& inv) { inv.PrePaid = 0; });
    // Seeing the row gone inside the transaction proves the rebuild did remove it, so its return
    // below is the work of the rollback.
    EXPECT_TRUE(rowsOf(APIPB).empty());
    ASSERT_EQ(rt::ROLLBACK(), 0);
    ASSERT_EQ(rowsOf(APIPB).size(), 1u);
    EXPECT_EQ(rowsOf(APDPB).size(), 2u);
}

// Each case starts from files the check finds nothing wrong with, breaks one rule by writing to a
// file directly, without a rebuild, and looks for the matching problem among those reported.
TEST_F(InvoicePaymentRows, TheCheckOfTheBatchPaymentFilesFindsEachBrokenRule) {
    struct Case {
        const char* name;
        std::function<void()> breakIt;
        const char* problem;
    };
    // Leaves the first payment row in the APIPB buffer, so the PUT that follows in a case rewrites
    // that row.
    const auto firstRow = [] {
        APIPB.SET();
        ASSERT_EQ(APIPB.NEXT(), 0);
    };
    const Case cases[] = {
        {"a row paying another amount", [&] {
             firstRow();
             // The amount due is 880.00, as the invoice still has its retention and discount from
             // SetUp.
             APIPB.AmountPaid = money("870.00");
             ASSERT_EQ(APIPB.PUT(), 0);
         }, "prepaid invoice 500 pays 870.00"},
        {"a row naming another co-payee", [&] {
             firstRow();
             APIPB.CoPayee = 77;
             ASSERT_EQ(APIPB.PUT(), 0);
         }, "another co-payee"},
        {"a line's share gone", [] {
             APDPB.SET();
             ASSERT_EQ(APDPB.NEXT(), 0);
             ASSERT_EQ(APDPB.DELETE(), 0);
         }, "line 1 has no single share"},
        {"an open invoice keeping its row", [] {
             APIB.InvoiceID = kInvoice;
             ASSERT_EQ(APIB.GET(APIB.key("KEYINVOICEID")), 0);
             // Written without a rebuild, so the payment row made while the invoice was prepaid
             // stays behind.
             APIB.PrePaid = 0;
             ASSERT_EQ(APIB.PUT(), 0);
         }, "open invoice 500 has a payment row"},
        {"a share of a line that is not there", [] {
             APDPB.CLEAR();
             APDPB.DetailID = 99;
             ASSERT_EQ(APDPB.ADD(), 0);
         }, "share of line 99"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(APIPB.EMPTY(), 0);
        ASSERT_EQ(APDPB.EMPTY(), 0);
        // Prepaid is set again because the open invoice case stores 0 on the invoice itself.
        save(kInvoice, [](APINVBRecord& inv) { inv.PrePaid = 1; });
        // Checked before the damage too, so a problem found afterwards can only come from it.
        EXPECT_THAT(vlmap::BatchPaymentProblems(), ::testing::IsEmpty());
        c.breakIt();
        EXPECT_THAT(vlmap::BatchPaymentProblems(), ::testing::Contains(::testing::HasSubstr(c.problem)));
    }
    // The last case leaves a stray share; the rows are built afresh so the test ends with the
    // payment files in order.
    ASSERT_EQ(APIPB.EMPTY(), 0);
    ASSERT_EQ(APDPB.EMPTY(), 0);
    save(kInvoice, [](APINVBRecord& inv) { inv.PrePaid = 1; });
}

}  // namespace
}  // namespace invoicetest
