// A retention payment invoice entered on the form and its batch posted, read
// back with the sqlite3 tool: the earlier invoices have the released
// retention applied and nothing left to post, and the journal balances.

#include <string>

#include "ret_fixture.h"
#include "support/books_audit.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/po_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/check_books.h"
#include "suite/misc/posting.h"
#include "vlmap/vendors/company_sql.h"

namespace invoicetest {
namespace {

class RetentionPosting : public RetentionForm {
protected:
    void SetUp() override {
        RetentionForm::SetUp();
        ASSERT_NO_FATAL_FAILURE(vlmtest::createFiles({&GLT, &GLBAL, &GLF, &APD, &APIP, &APDP, &POR, &POD, &POM}));
        for (const char* account : {"1000", "2000", "2100", "2200", "9999"}) add(GLM, [&] { GLM.Account = account; });
        setCompany([] {
            SYS.MissingAccount = "9999";
            SYS.LastJournalNo = 10;
            SYS.CurrentFiscalPeriod = 3;
            SYS.CurrentFPLabel = "MAR";
            SYS.APAccount = "2000";
            SYS.SPAccount = "2100";
            SYS.RetentionPayableAccount = "2200";
        });
        ASSERT_EQ(APV.OPEN(), 0);
        APV.VendorID = 42;
        ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
        APV.APAccount = "2000";
        ASSERT_EQ(APV.PUT(), 0);
        APV.CLOSE();
        add(GLF, [] {
            GLF.FiscalPeriod = 3;
            GLF.Label = "MAR";
            GLF.StartDate = rt::DATE(3, 1, 2026);
            GLF.EndDate = rt::DATE(3, 31, 2026);
            GLF.Status = "O";
        });
    }

    std::string sql(const std::string& query) const { return vendortest::companySql(dir.path(), query); }

    // The contract's earlier invoices, posted before these books began: what
    // they owe (5,000.00 each less its retention) is carried into the
    // subcontracts payable account.
    void contractCarriedIn() {
        contract();
        checkbooks::openingBalance("2100", rt::Decimal::fromText("-14050.00"));
    }

    // Enters retention payment invoice RP-9 of 500.00 spread by percent.
    void enterRelease() {
        user.type("?APIB:InvoiceNo", "RP-9")
            .type("?APIB:InvoiceDate", "3/12/2026")
            .type("?ThisInvoiceAmount", "500.00")
            .answer(1, "Select Method for Apportioning Payment")
            .press("?OK");
        run();
    }
};

TEST_F(RetentionPosting, ThePostedReleaseIsAppliedToTheEarlierInvoicesAndTheJournalBalances) {
    contractCarriedIn();
    enterRelease();
    ASSERT_EQ(sql("SELECT InvoiceID, RetentionBillingsApplied, RetentionToBePosted, PayStatusFlag FROM APINV "
                  "WHERE InvoiceID <= 3 ORDER BY InvoiceID"),
              "1|0|21053|U\n2|0|13158|U\n3|0|15789|U\n");

    ASSERT_EQ(postBatch1(), suite::PostingDone);
    EXPECT_EQ(sql("SELECT InvoiceID, RetentionBillingsApplied, RetentionToBePosted, PayStatusFlag FROM APINV "
                  "WHERE InvoiceID <= 3 ORDER BY InvoiceID"),
              "1|21053|0|O\n2|13158|0|O\n3|15789|0|O\n");
    EXPECT_EQ(sql("SELECT Type, ApprovedAmount, Posted FROM APINV WHERE InvoiceNo = 'RP-9'"), "R|50000|1\n");
    EXPECT_EQ(sql("SELECT Account, DebitCredit, Amount FROM GLTRANS ORDER BY RecordID"),
              "2200|D|21053\n2200|D|13158\n2200|D|15789\n2000|C|50000\n");
    EXPECT_EQ(sql("SELECT JournalNo FROM GLTRANS GROUP BY JournalNo "
                  "HAVING SUM(CASE DebitCredit WHEN 'D' THEN Amount ELSE -Amount END) <> 0"),
              "");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM APINVB"), "0\n");
    EXPECT_EQ(audit(), "");
}

// A subcontractor without payables accounts of its own gets the company's:
// the payment invoice owes them on the company's payables account, never on
// the missing-accounts account.
TEST_F(RetentionPosting, ASubcontractorWithoutAccountsTakesTheCompanys) {
    ASSERT_EQ(APV.OPEN(), 0);
    APV.VendorID = 42;
    ASSERT_EQ(APV.GET(APV.key("KEYVENDORID")), 0);
    APV.APAccount = "";
    APV.SPAccount = "";
    ASSERT_EQ(APV.PUT(), 0);
    APV.CLOSE();
    contractCarriedIn();
    enterRelease();
    EXPECT_EQ(sql("SELECT APAccount, SPAccount FROM APINVB"), "2000|2100\n");
    ASSERT_EQ(postBatch1(), suite::PostingDone);
    EXPECT_EQ(sql("SELECT Account, DebitCredit, Amount FROM GLTRANS WHERE DebitCredit = 'C'"), "2000|C|50000\n");
    EXPECT_EQ(audit(), "");
}

}  // namespace
}  // namespace invoicetest
