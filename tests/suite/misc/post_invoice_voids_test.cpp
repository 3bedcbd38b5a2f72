// The invoice void posting over small books, read back with the sqlite3 tool:
// the reversing invoice and its lines, the reversed ledger lines, the job
// costs taken back, the two invoices linked and paid, the unposted copy; a
// refusal, or a posting killed halfway, writes nothing.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "posting_books.h"
#include "support/books_audit.h"
#include "posting_rows.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/system_files.h"
#include "suite/misc/journal.h"
#include "suite/misc/posting.h"
#include "suite/misc/posting/invoice_void.h"
#include "suite/misc/posting/posting_files.h"
#include "suite/standin/rows.h"

namespace {

using namespace postingtest;

// Most tests void invoice 301 through POSTINGCONTROL, as a user's posting would; the last two call
// voidInvoice on a journal of their own, to read the exception itself or to leave the work open.
// Amounts read back by sql are whole numbers without a decimal point, so 300.00 shows as 30000.
class InvoiceVoidTest : public Books {
public:
    // Posted invoice 301 of vendor 12: 100.00 to expense and 200.00 (4 units)
    // to job J1 cost code 100M; batch 1 takes the copies.
    static void invoice() {
        addBatch(1);
        addPostedInvoice(301, [] {
            API.ApprovedAmount = 300;
            API.PreTaxAmount = 300;
            API.Description = "Lumber";
        });
        addPostedLine(301, 31, account::Expense, "100.00");
        addJobLine(301, 32, "100M", "200.00", 4, true);
    }
    // POSTTYPE carries the request in (14, invoice voids) and the outcome back. Unlike the batch
    // tests' helper, this one neither frees TAGQUE nor remembers that markPosting has run, so it
    // suits one posting per company.
    int post(std::initializer_list<uint32_t> invoices) {
        markPosting("Accounts Payable Invoice Voids");
        for (uint32_t id : invoices) tag(id);
        POSTTYPE = 14;
        POSTINGCONTROL();
        return POSTTYPE;
    }
};

TEST_F(InvoiceVoidTest, AVoidReversesTheInvoiceLinksBothAndCopiesItIntoTheBatch) {
    invoice();
    // The reason for the void: it becomes the description of the ledger lines and the VoidReason
    // of both invoices.
    GLTRANSDESC = "Entered twice";
    // The batch that takes the unposted copy; the test that leaves this unset gets no copy.
    DECIMALVARIABLE = 1;
    ASSERT_EQ(post({301}), suite::PostingDone);

    const std::string today = std::to_string(rt::TODAY());
    // Each side is swapped: expense 5000 and job cost 5100 are credited 100.00 and 200.00,
    // payables 2000 is debited 300.00. The lines carry today's date but the current fiscal period,
    // 6.
    EXPECT_EQ(sql("SELECT Account, DebitCredit, Amount, FP, FPLabel, JournalNo, VendorID, TransDate, Description "
                  "FROM GLTRANS ORDER BY RecordID"),
              "5000|C|10000|6|JUN|42|12|" + today + "|Entered twice\n"
              "5100|C|20000|6|JUN|42|12|" + today + "|Entered twice\n"
              "2000|D|30000|6|JUN|42|12|" + today + "|Entered twice\n");
    EXPECT_EQ(vlmtest::auditBooks(database), "");

    // The reversing invoice: the original's vendor, type and number, today,
    // in the current period, amounts negated; both paid and linked.
    EXPECT_EQ(sql("SELECT InvoiceID > 301, VendorID, Type, InvoiceNo, InvoiceDate, FPPosted, FPPostedLabel, "
                  "PostedJournalNo, ApprovedAmount, PreTaxAmount, PayStatusFlag, VoidInvoiceID, VoidReason "
                  "FROM APINV WHERE InvoiceID <> 301"),
              "1|12|T|INV-301|" + today + "|6|JUN|42|-30000|-30000|P|301|Entered twice\n");
    // The link runs both ways, and the original keeps its positive amount; only its status, link
    // and reason change.
    EXPECT_EQ(sql("SELECT o.PayStatusFlag, o.VoidInvoiceID = r.InvoiceID, o.VoidReason, o.ApprovedAmount "
                  "FROM APINV o JOIN APINV r ON r.VoidInvoiceID = o.InvoiceID WHERE o.InvoiceID = 301"),
              "P|1|Entered twice|30000\n");
    // The reversing lines take new numbers, above the original's 31 and 32. Quantity has four
    // decimals here, so -40000 is the 4 units taken back.
    EXPECT_EQ(sql("SELECT d.DetailID > 32, d.DetailType, d.TotalAmount, d.Quantity FROM APDETAIL d "
                  "JOIN APINV i ON i.InvoiceID = d.InvoiceID WHERE i.VoidInvoiceID = 301 ORDER BY d.DetailID"),
              "1|G/L Account|-10000|0\n1|Job|-20000|-40000\n");
    // The cost code starts at 1,000.00 and 10 units; less 200.00 and 4 units that leaves 800.00
    // and 6.00.
    EXPECT_EQ(sql("SELECT CostToDate, UnitsToDate FROM JCCOST"), "80000|600\n");

    // The unposted copy: open, in batch 1, with its lines and nothing pending.
    EXPECT_EQ(sql("SELECT BatchNo, Posted, FPPosted, PostedJournalNo, InvoiceNo, ApprovedAmount, PayStatusFlag, "
                  "Payments, PendingPayments, InvoiceID NOT IN (SELECT InvoiceID FROM APINV) FROM APINVB"),
              "1|0|0|0|INV-301|30000|O|0|0|1\n");
    // Posting an ordinary batch keeps its line numbers, so the copy's lines need numbers that
    // APDETAIL does not hold yet.
    EXPECT_EQ(sql("SELECT d.TotalAmount, d.DetailID NOT IN (SELECT DetailID FROM APDETAIL) FROM APDETB d "
                  "JOIN APINVB i ON i.InvoiceID = d.InvoiceID ORDER BY d.DetailID"),
              "10000|1\n20000|1\n");

    // The voided invoice no longer passes the void browse's filter.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APINV WHERE PayStatusFlag = 'O'"), "0\n");
}

TEST_F(InvoiceVoidTest, WithoutABatchNoCopyIsMade) {
    invoice();
    ASSERT_EQ(post({301}), suite::PostingDone);
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APINVB"), "0\n");
    // With no reason given, the ledger lines fall back on the invoice's own description; DISTINCT
    // returning one row shows that they all do.
    EXPECT_EQ(sql("SELECT DISTINCT Description FROM GLTRANS"), "Lumber\n");
}

TEST_F(InvoiceVoidTest, AnInvoiceThatCannotBeVoidedIsRefusedAndNothingIsWritten) {
    struct Case {
        std::function<void()> books;
        std::string reason;
    };
    // Each case edits the API buffer between GET and PUT. Renumbering the record to 302 leaves no
    // 301 to find. An approved amount of 0 would not balance either, so its message shows that the
    // amount is tested first; 290 passes that test and fails on 290.00 against the lines' 300.00.
    const Case cases[] = {
        {[] { API.Payments = 10; }, "invoice INV-301 of vendor 12: it has payments"},
        {[] { API.PendingPayments = 10; }, "invoice INV-301 of vendor 12: it has payments"},
        {[] { API.RetentionToBePosted = 10; }, "invoice INV-301 of vendor 12: it has retention billed"},
        {[] { API.PayStatusFlag = "P"; }, "invoice INV-301 of vendor 12: it is not open"},
        {[] { API.Type = "R"; }, "invoice INV-301 of vendor 12: it is a retention invoice"},
        {[] { API.ApprovedAmount = 0; }, "invoice INV-301 of vendor 12: its approved amount is 0"},
        {[] { API.InvoiceID = 302; }, "invoice record 301: it does not exist"},
        {[] { API.ApprovedAmount = 290; },
         "invoice INV-301 of vendor 12: it does not balance (debits 290.00, credits 300.00)"},
    };
    int number = 0;
    for (const Case& c : cases) {
        // A company of its own for each case, so one case's damaged invoice cannot cause the next
        // one's refusal.
        freshCompany(++number);
        invoice();
        ASSERT_EQ(API.OPEN(), 0);
        API.InvoiceID = 301;
        ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
        c.books();
        ASSERT_EQ(API.PUT(), 0);
        API.CLOSE();
        faultedOnPurpose();
        expectRefused([this] { return post({301}); }, 14, c.reason);
    }
}

TEST_F(InvoiceVoidTest, AVoidIntoAPeriodThatIsNotOpenIsRefused) {
    invoice();
    // A void posts into the current period of SYSTEMS, not the invoice's own period 6, so moving
    // that one field is enough to have it refused.
    sql("UPDATE SYSTEMS SET CurrentFiscalPeriod = 7");
    expectRefused([this] { return post({301}); }, 14, "the current fiscal period 7 is not open");
}

TEST_F(InvoiceVoidTest, AnInvoiceIsVoidedOnlyOnce) {
    invoice();
    ASSERT_EQ(post({301}), suite::PostingDone);
    suite::post::OpenFiles read(suite::post::postingReadFiles());
    suite::post::OpenFiles written(suite::invoiceVoidFiles());
    // Declared after the open files it works on, so it is destroyed before they are.
    suite::Journal journal(written.files());
    try {
        // The first void also set the status to "P", yet the expected reason is "voided already"
        // and not "it is not open": the link to the reversing invoice is tested before the status.
        suite::voidInvoice(journal, 301, {"again", 0, {6, "JUN"}, rt::TODAY()}, suite::companyAccounts());
        ADD_FAILURE() << "voided twice";
    } catch (const suite::PostingError& e) {
        EXPECT_STREQ(e.what(), "invoice INV-301 of vendor 12: it is voided already");
    }
}

TEST_F(InvoiceVoidTest, APostingKilledHalfwayLeavesEveryFileAsItWas) {
    invoice();
    expectKilledPostingUndone([] {
        // Allocated and not deleted, so no destructor closes the files or ends the journal in good
        // order before the kill.
        auto* read = new suite::post::OpenFiles(suite::post::postingReadFiles());
        auto* written = new suite::post::OpenFiles(suite::invoiceVoidFiles());
        auto* journal = new suite::Journal(written->files());  // left open: the process is killed
        suite::voidInvoice(*journal, 301, {"killed", 1, {6, "JUN"}, rt::TODAY()}, suite::companyAccounts());
        // True only once ledger lines have been written, so the check that everything is undone
        // has something to undo.
        return read != nullptr && ledgerLines() > 0;
    });
}

}  // namespace
