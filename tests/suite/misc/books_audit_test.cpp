// The books audit over books the postings wrote: a batch posted, its two
// invoices paid by checks 501 and 502, check 501 voided, a prepaid invoice
// waiting in a batch and the checking account's opening balance. They pass;
// each single fault put into a copy of them is found and named.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <strings.h>

#include <algorithm>
#include <filesystem>
#include <string>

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
#include "support/books_audit.h"
#include "support/tool_run.h"

namespace {

using postingtest::account::Expense;
// The fixture builds books by running the real postings, and the test then shows that the audit
// accepts them and names each fault put into a copy. Setup order matters: a batch is posted, its
// invoices are paid by a check run, one check is voided, and a second batch is left unposted.
// auditWith copies the database into a folder of its own, lets putFault change it by SQL and
// returns the audit's text, which is empty for sound books. The original database is never altered
// by a fault, so the faults cannot add up.
rt::Decimal money(const char* text) { return rt::Decimal::fromText(text); }

class BooksAudit : public postingtest::Books {
public:
    void SetUp() override {
        Books::SetUp();
        checkbooks::vendor(12, "Acme Supply");
        // These files must exist before the steps below; the void, for one, adds its row to APVD.
        for (rt::FileBase* file : {static_cast<rt::FileBase*>(&PLOG), static_cast<rt::FileBase*>(&APCH),
                                   static_cast<rt::FileBase*>(&APVD)})
            ASSERT_EQ(file->CREATE(), 0);
        // The opening has no journal line behind it. Checks of 980.00 and 500.00 and the void of
        // the first leave lines of -500.00, so the account ends at 4500.00.
        checkbooks::openingBalance(postingtest::account::Checking, money("5000.00"));

        postingtest::addBatch(7);
        // The approved amount equals the invoice's two lines, 600.00 + 400.00; with invoice 1002
        // the journal comes to 1500.00 on each side.
        postingtest::addBatchInvoice(7, 1001, [] { APIB.ApprovedAmount = money("1000.00"); });
        postingtest::addBatchLine(1001, 1, "G/L", Expense, "600.00");
        postingtest::addBatchLine(1001, 2, "G/L", Expense, "400.00");
        postingtest::addBatchInvoice(7, 1002, [] { APIB.ApprovedAmount = money("500.00"); });
        postingtest::addBatchLine(1002, 3, "G/L", Expense, "500.00");
        checkbooks::markPosting("Accounts Payable Invoices");
        tag(7);
        post(9);

        // Only possible after the posting above, since it reads the posted invoice and its posted
        // lines. The 980.00 paid and the 20.00 discount together cover the two lines' 1000.00.
        pending(1001, "980.00", "20.00", {{1, "600.00"}, {2, "400.00"}}, 1);
        checkbooks::payment({.id = 1, .invoice = 1001, .check = "501", .paid = "980.00", .discount = "20.00",
                             .date = checkbooks::June30});
        pending(1002, "500.00", "0", {{3, "500.00"}}, 2);
        checkbooks::payment({.id = 2, .invoice = 1002, .check = "502", .paid = "500.00", .date = checkbooks::June30});
        // Both payments go through one check run, and it must come before the void, which needs
        // check 501 posted.
        checkbooks::postCheckRun({1, 2});

        checkbooks::markPosting("Accounts Payable Invoice Voids");
        suitetest::add(APVD, [] {
            APVD.RecordID = 1;
            APVD.VendorID = 12;
            APVD.CheckNumber = "501";
            APVD.CheckDate = checkbooks::June30;
            APVD.CheckingAccount = postingtest::account::Checking;
            // The net amount is what the check paid, without the 20.00 discount. After the void,
            // invoice 1001 owes its full 1000.00 again, which is all that payables account 2000
            // holds, as 1002 stays paid.
            APVD.NetAmount = money("980.00");
            APVD.VoidMethod = "R";
            APVD.FiscalPeriod = 6;
        });
        post(10);

        // Invoice 1003 waits in batch 8, paid by hand check H9.
        postingtest::addBatch(8);
        // This batch is never posted, so the audit has rows in the batch files to check as well.
        // The same 200.00 stands on the invoice, its line, its payment row and the share, and the
        // audit compares them with one another.
        postingtest::addBatchInvoice(8, 1003, [] {
            APIB.ApprovedAmount = money("200.00");
            APIB.Payments = money("200.00");
            APIB.PrePaid = 1;
        });
        suitetest::add(APDB, [] {
            APDB.DetailID = 4;
            APDB.InvoiceID = 1003;
            APDB.ControlAccount = Expense;
            APDB.TotalAmount = money("200.00");
            APDB.Payments = money("200.00");
        });
        suitetest::add(APIPB, [] {
            APIPB.RecordID = 3;
            APIPB.InvoiceID = 1003;
            APIPB.CheckNumber = "H9";
            APIPB.HandCheck = 1;
            APIPB.AmountPaid = money("200.00");
        });
        suitetest::add(APDPB, [] {
            APDPB.DetailID = 4;
            APDPB.APIPID = 3;
            APDPB.Amount = money("200.00");
        });
    }

    void post(int type) {
        // POSTTYPE carries the request in and the outcome back: it holds the posting type before
        // the call and PostingDone after a posting that succeeded.
        POSTTYPE = uint8_t(type);
        POSTINGCONTROL();
        ASSERT_EQ(POSTTYPE, suite::PostingDone) << "posting type " << type;
        // Emptied so that no entry left in the queue reaches the next posting.
        TAGQUE.free();
    }

    // A payment left pending on a posted invoice by payment selection.
    static void pending(uint32_t invoice, const char* paid, const char* discount,
                        std::initializer_list<std::pair<uint32_t, const char*>> lines, uint32_t row) {
        API.OPEN();
        API.InvoiceID = invoice;
        // The whole row is read first, so that the PUT below changes the two pending amounts and
        // keeps the other fields.
        ASSERT_EQ(API.GET(API.key("KEYINVOICEID")), 0);
        API.PendingPayments = money(paid);
        API.DiscountToBePosted = money(discount);
        ASSERT_EQ(API.PUT(), 0);
        API.CLOSE();
        // Each line gets its part of the payment twice, as its own pending amount and as a share
        // tied to the payment row; the audit requires the two to agree.
        for (auto [line, amount] : lines) {
            APD.OPEN();
            APD.DetailID = line;
            ASSERT_EQ(APD.GET(APD.key("KEYDETAILID")), 0);
            APD.PendingPayments = money(amount);
            ASSERT_EQ(APD.PUT(), 0);
            APD.CLOSE();
            checkbooks::share(line, row, amount);
        }
    }

    // The audit of a copy of the books with `fault` (SQL) put into them,
    // without the declared openings when `keepOpenings` is false.
    std::string auditWith(const std::string& fault, bool keepOpenings = true) {
        // A new folder for each copy, mutant1, mutant2 and so on, because the openings file has a
        // fixed name and is placed beside its database.
        const std::filesystem::path folder = dir.path() / ("mutant" + std::to_string(++mutants_));
        std::filesystem::create_directories(folder);
        const std::string copy = (folder / "company.db").string();
        // SQLite's own backup gives a consistent copy even while the database is open elsewhere,
        // where copying the file alone could miss changes still in a write-ahead log.
        vlmtest::ToolRun backup = vlmtest::runTool({"sqlite3", database, ".backup '" + copy + "'"});
        EXPECT_EQ(backup.status, 0) << backup.output;
        if (keepOpenings)
            std::filesystem::copy_file(std::filesystem::path(database).parent_path() / books::kOpeningBalancesFile,
                                       folder / books::kOpeningBalancesFile);
        if (!fault.empty()) putFault(copy, fault);
        return vlmtest::auditBooks(copy);
    }

    // Runs the fault's SQL on the copy. The store's indexes order text by a
    // collation of its own, which the copy's writes need: any case-blind
    // order will do for a copy that only the audit reads.
    static void putFault(const std::string& database, const std::string& fault) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(database.c_str(), &db), SQLITE_OK);
        // A collation belongs to the connection, not to the database file, so it has to be
        // registered here before the SQL runs; otherwise SQLite refuses to write to an index that
        // names it.
        sqlite3_create_collation(db, "VLM_NOCASE", SQLITE_UTF8, nullptr,
                                 [](void*, int n1, const void* a, int n2, const void* b) {
                                     // SQLite passes lengths and does not promise a terminating
                                     // zero, so only the common length is compared. On a tie the
                                     // shorter text sorts first: "ABC" against "abcd" gives 3 - 4
                                     // = -1.
                                     const int n = std::min(n1, n2);
                                     const int c = strncasecmp(static_cast<const char*>(a),
                                                               static_cast<const char*>(b), std::size_t(n));
                                     return c != 0 ? c : n1 - n2;
                                 });
        char* error = nullptr;
        // The message is set only on failure, hence the null check before it is streamed;
        // sqlite3_free accepts null.
        EXPECT_EQ(sqlite3_exec(db, fault.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
        sqlite3_free(error);
        sqlite3_close(db);
    }

private:
    int mutants_ = 0;
};

TEST_F(BooksAudit, PostedBooksPassAndEachFaultPutIntoThemIsFound) {
    // The untouched books must pass first, or a breach found later could not be put down to its
    // fault.
    ASSERT_EQ(vlmtest::auditBooks(database), "");
    // An empty fault tests the copying itself, openings file included.
    ASSERT_EQ(auditWith(""), "") << "the copy is the books";

    // Posting the void adds a payment row of its own after rows 1 and 2, so the highest RecordID
    // is the void's.
    const std::string voidRow = "(SELECT MAX(RecordID) FROM APINVPMT)";
    // The company's settings name every account postings book to.
    const std::string everyAccount =
        "UPDATE SYSTEMS SET ARAccount = '5000', RetentionReceivableAccount = '5000', LaborCostAccount = '5000', "
        "EquipmentCostAccount = '5000', GeneralCostAccount = '5000', BurdenCostAccount = '5000', "
        "JobIncomeAccount = '5000', CurrentEarningsAccount = '5000'; ";
    // Row 1 is the 600.00 expense line of invoice 1001. The statement is used twice: after
    // everyAccount it is a breach, alone it is allowed.
    const std::string toMissing = "UPDATE GLTRANS SET Account = '9999' WHERE RecordID = 1";
    // The breach is a part of the expected audit text, not the whole of it.
    struct Fault {
        const char* what;
        std::string sql;
        const char* breach;
    };
    // Amounts are stored as whole cents, so adding 1 in SQL shifts a figure by 0.01 and adding 100
    // shifts it by 1.00. One fault may cause several breaches: deleting invoice 1002 strands both
    // its line and its payment row, so it appears twice, each time with a different breach.
    const Fault faults[] = {
        {"a journal off by a cent", "UPDATE GLTRANS SET Amount = Amount + 1 WHERE RecordID = 1",
         "journal 42 does not balance: debits 1500.01, credits 1500.00"},
        {"an invoice's line moved to another day",
         "UPDATE GLTRANS SET TransDate = TransDate + 1 WHERE RecordID = 1", "is off by 600.00"},
        {"a balance off its lines", "UPDATE GLBAL SET Balance = Balance + 1 WHERE Account = '5000'",
         "the balance of 5000 in period 6 is 1500.01, not its lines 1500.00 plus its opening 0.00"},
        {"a balance's row missing", "DELETE FROM GLBAL WHERE Account = '4900'",
         "the balance of 4900 in period 6 is 0.00, not its lines 0.00 plus its opening 0.00 (no GLBAL row)"},
        {"payables that no invoice owes", "UPDATE APINV SET ApprovedAmount = ApprovedAmount + 100 WHERE InvoiceID = 1002",
         "payables account 2000 holds 1000.00, its invoices owe 1001.00"},
        {"payables on the missing account", "UPDATE APINV SET APAccount = '9999' WHERE InvoiceID = 1002",
         "invoice INV-1002 of vendor 12 has its payables on the missing account ('9999')"},
        {"payables on a blank account without the company's",
         "UPDATE APINV SET APAccount = '' WHERE InvoiceID = 1002; UPDATE SYSTEMS SET APAccount = ''",
         "invoice INV-1002 of vendor 12 has its payables on the missing account ('')"},
        {"a payment posted without its check number", "UPDATE APINVPMT SET CheckNumber = '' WHERE RecordID = 2",
         "payment row 2 of invoice 1002 is posted without its check number"},
        {"a payment posted without its checking account",
         "UPDATE APINVPMT SET CheckingAccount = '' WHERE RecordID = 2",
         "payment row 2 of invoice 1002 is posted without its checking account"},
        {"a line on the missing account of a company that names every account", everyAccount + toMissing,
         "line 1 of journal 42 (vendor 12, 600.00) is on the missing-accounts account 9999, though the company's "
         "settings name every account"},
        {"a cash line that is not its payments",
         "UPDATE APINVPMT SET AmountPaid = AmountPaid + 1 WHERE RecordID = 2",
         "the cash line 9 of check 502 is 500.00, its payments 500.01"},
        {"a payment naming no cash line", "UPDATE APINVPMT SET GLTID = 0 WHERE RecordID = 2",
         "payment row 2 of check 502 names no cash line of its check"},
        {"a cash line named by no payment",
         "UPDATE APINVPMT SET GLTID = (SELECT GLTID FROM APINVPMT WHERE RecordID = 1) WHERE RecordID = 2",
         "line 9 of check 502 on 1000 is named by no payment"},
        {"a void that leaves a payment",
         "UPDATE APINVPMT SET Discount = Discount + 1 WHERE RecordID = " + voidRow,
         "the voided check 501 of vendor 12 leaves payments 0.00, discount 0.01, retention 0.00"},
        {"a void that leaves a share",
         "UPDATE APDETPMT SET Amount = Amount + 1 WHERE APIPID = " + voidRow + " AND DetailID = 1",
         "the voided check 501 of vendor 12 leaves line shares 0.01"},
        {"a void that leaves a line",
         "UPDATE GLTRANS SET Account = '5000' WHERE JournalNo = 44 AND Account = '4900'",
         "the voided check 501 of vendor 12 leaves -20.00 on 4900"},
        {"a paid field that is not its rows", "UPDATE APINV SET DiscountTaken = 1 WHERE InvoiceID = 1002",
         "invoice INV-1002 of vendor 12: DiscountTaken 0.01, its rows make 0.00"},
        {"a pending field that is not its rows", "UPDATE APINV SET PendingPayments = 100 WHERE InvoiceID = 1002",
         "invoice INV-1002 of vendor 12: PendingPayments 1.00, its rows make 0.00"},
        {"retention pending that no row or release holds",
         "UPDATE APINV SET RetentionToBePosted = 100 WHERE InvoiceID = 1002",
         "invoice INV-1002 of vendor 12: RetentionToBePosted 1.00, its rows make 0.00"},
        {"a line's payments that are not its shares", "UPDATE APDETAIL SET Payments = Payments - 1 WHERE DetailID = 3",
         "line 3 of invoice 1002: paid 499.99 and pending 0.00, its shares make 500.00 and 0.00"},
        {"a batch invoice's payment that is not its rows", "UPDATE APINVB SET Payments = 0 WHERE InvoiceID = 1003",
         "batch invoice INV-1003 of vendor 12: paid and pending 0.00, discount 0.00, its rows make 200.00 and 0.00"},
        {"a batch line's payment that is not its shares", "UPDATE APDETB SET Payments = 0 WHERE DetailID = 4",
         "batch line 4 of invoice 1003: paid and pending 0.00, its shares make 200.00"},
        {"lines of an invoice that is gone", "DELETE FROM APINV WHERE InvoiceID = 1002",
         "line 3 names invoice 1002, which is not there"},
        {"payment rows of an invoice that is gone", "DELETE FROM APINV WHERE InvoiceID = 1002",
         "payment row 2 names invoice 1002, which is not there"},
        {"shares of a row that is gone", "DELETE FROM APINVPMT WHERE RecordID = 2",
         "a share of line 3 names payment row 2, which is not there"},
        {"shares of a line that is gone", "DELETE FROM APDETAIL WHERE DetailID = 3",
         "a share of payment row 2 names line 3, which is not there"},
        {"an invoice of a batch that is gone", "DELETE FROM APBATCH WHERE BatchID = 8",
         "batch invoice INV-1003 of vendor 12 names batch 8, which is not there"},
        {"batch lines of an invoice that is gone", "DELETE FROM APINVB",
         "batch line 4 names invoice 1003, which is not there"},
        {"batch payment rows of an invoice that is gone", "DELETE FROM APINVB",
         "batch payment row 3 names invoice 1003, which is not there"},
        {"batch shares of a row that is gone", "DELETE FROM APINVPMB",
         "a batch share of line 4 names payment row 3, which is not there"},
        {"batch shares of a line that is gone", "DELETE FROM APDETB",
         "a batch share of payment row 3 names line 4, which is not there"},
    };
    // Each fault gets a fresh copy, and a substring match lets the audit report its other
    // consequences too.
    for (const Fault& fault : faults) EXPECT_THAT(auditWith(fault.sql), testing::HasSubstr(fault.breach)) << fault.what;
    // Only the absence of this one breach is checked, since moving the line also puts other
    // figures out.
    EXPECT_THAT(auditWith(toMissing), testing::Not(testing::HasSubstr("missing-accounts account")))
        << "a company whose settings leave an account blank may book to the missing account";
    // Without the openings file the audit takes the opening as 0.00, so the stored 4500.00 no
    // longer matches the lines' -500.00.
    EXPECT_THAT(auditWith("", false),
                testing::HasSubstr("the balance of 1000 in period 6 is 4500.00, not its lines -500.00 plus its "
                                   "opening 0.00"))
        << "an opening balance not declared";
}

}  // namespace
