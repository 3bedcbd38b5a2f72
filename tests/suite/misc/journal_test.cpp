// The journal writer over small books written straight into the store, read
// back with the sqlite3 tool: every journal balances, GLBAL equals its lines,
// and a refused or killed posting leaves every file as it was.

#include "suite/misc/journal.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "runtime/store/child_process.h"
#include "suite/data/gl_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/standin/company_fixture.h"
#include "suite/standin/rows.h"
#include "support/tool_run.h"

namespace {

// Posts small invoices and checks through suite::Journal and compares the tables with what a
// separate sqlite3 process reads. A Journal takes the number after LastJournalNo, post() writes
// ledger lines and balances and returns their record numbers, and commit() keeps the work. The
// refusal and kill tests take a snapshot with everything() first and expect the same text
// afterwards. The files are global record buffers that books() fills, and they follow the current
// data folder.
const rt::Date June15 = rt::DATE(6, 15, 2026);

// The 12 is the vendor number, which comes back as VendorID in GLTRANS. Amounts are parsed from
// text, so no binary rounding gets into the sums.
suite::LedgerLine line(const std::string& account, bool debit, const char* amount, const std::string& checkNo = "") {
    return {account, debit, rt::Decimal::fromText(amount), June15, 12, checkNo, "Invoice 1001"};
}

// With the default credit, the debits of 100.00 and 20.00 equal the 120.00. Account 7777 is not in
// the chart, so its line falls to the missing account, and the zero line gets no record. Another
// credit puts the entry out of balance.
suite::LedgerEntry invoice(const char* credit = "120.00") {
    return {"invoice 1001 of vendor 12", 6, "JUN",
            {line("5000", true, "100.00"), line("7777", true, "20.00"), line("2000", false, credit),
             line("2000", false, "0")}};
}

// The negative lines test the change of side: a debit of -5.00 is written as a credit of 5.00, and
// a credit of -5.00 as a debit. Both sides come to 115.00.
suite::LedgerEntry check() {
    return {"check 501 of vendor 12", 7, "JUL",
            {line("2000", true, "120.00", "501"), line("1000", false, "120.00", "501"),
             line("5000", true, "-5.00", "501"), line("1000", false, "-5.00", "501")}};
}

class Journal : public suitetest::Company {
public:
    void SetUp() override {
        Company::SetUp();
        books("9999", true);
    }
    // The chart of accounts, the system record and one earlier balance.
    static void books(const std::string& missingAccount, bool system) {
        // GLT gets no rows here, but the table has to exist for the queries in everything().
        ASSERT_EQ(GLT.CREATE(), 0);
        for (const char* account : {"1000", "2000", "5000", "9999"})
            suitetest::add(GLM, [&] { GLM.Account = account; });
        // The table is made even when no record is wanted, so that case meets an empty SYSTEMS
        // table and not a missing one.
        ASSERT_EQ(SYS.CREATE(), 0);
        if (system)
            suitetest::add(SYS, [&] {
                SYS.MissingAccount = missingAccount;
                SYS.LastJournalNo = 41;
            });
        suitetest::add(GLBAL, [] {
            GLBAL.Account = "2000";
            GLBAL.FiscalPeriod = 6;
            GLBAL.Balance = rt::Decimal::fromText("-50.00");
        });
        // Posted starts at 2 so that a test can set it to 1 and see whether the change is undone.
        suitetest::add(APIP, [] {
            APIP.RecordID = 1;
            APIP.Posted = 2;
        });
    }
    // The data folder and the database path have to change together; otherwise sql() would read
    // the previous company while the postings go to the new one.
    void freshCompany(int number) {
        std::filesystem::path folder = dir.path() / ("case" + std::to_string(number));
        std::filesystem::create_directories(folder);
        rt::setDataFolder(folder.string());
        database = (folder / "company.db").string();
    }
    // Amounts are stored in cents.
    std::string sql(const std::string& query) const {
        vlmtest::ToolRun run = vlmtest::runTool({"sqlite3", database, query});
        EXPECT_EQ(run.status, 0) << run.output;
        return run.output;
    }
    // Everything a posting may write, as an outside reader sees it.
    std::string everything() const {
        return sql("SELECT * FROM GLTRANS; SELECT Account, FiscalPeriod, Balance FROM GLBAL; "
                   "SELECT LastJournalNo FROM SYSTEMS; SELECT RecordID, Posted FROM APINVPMT");
    }
    // Debits count as plus and credits as minus, so a journal is listed only when its sum is not
    // zero. An empty answer means that they all balance.
    std::string unbalancedJournals() const {
        return sql("SELECT JournalNo FROM GLTRANS GROUP BY JournalNo "
                   "HAVING ROUND(SUM(CASE DebitCredit WHEN 'D' THEN Amount ELSE -Amount END), 2) <> 0");
    }

    std::string database = dir.file("company.db");
};

TEST_F(Journal, AJournalIsWrittenBalancedAndKeptInTheBalances) {
    {
        suite::Journal journal;
        EXPECT_EQ(journal.number(), 42u);
        // The returned numbers stand in the order of the entry's lines, and the 0 marks the zero
        // line that got no record.
        EXPECT_EQ(journal.post(invoice()), (std::vector<uint32_t>{1, 2, 3, 0}));
        EXPECT_EQ(journal.post(check()), (std::vector<uint32_t>{4, 5, 6, 7}));
        journal.commit();
    }
    const std::string d = std::to_string(June15);
    EXPECT_EQ(sql("SELECT RecordID, Account, FP, FPLabel, Source, JournalNo, TransDate, Posted, CheckNo, "
                  "Description, DebitCredit, Amount, VendorID FROM GLTRANS ORDER BY RecordID"),
              "1|5000|6|JUN|A/P|42|" + d + "|1||Invoice 1001|D|10000|12\n"
              "2|9999|6|JUN|A/P|42|" + d + "|1||Invoice 1001|D|2000|12\n"
              "3|2000|6|JUN|A/P|42|" + d + "|1||Invoice 1001|C|12000|12\n"
              "4|2000|7|JUL|A/P|42|" + d + "|1|501|Invoice 1001|D|12000|12\n"
              "5|1000|7|JUL|A/P|42|" + d + "|1|501|Invoice 1001|C|12000|12\n"
              "6|5000|7|JUL|A/P|42|" + d + "|1|501|Invoice 1001|C|500|12\n"
              "7|1000|7|JUL|A/P|42|" + d + "|1|501|Invoice 1001|D|500|12\n");
    // Balances are debits less credits, in cents. Account 2000 in period 6 starts at -5000 and
    // takes a credit of 12000, giving -17000; account 1000 in period 7 gets -12000 and +500,
    // giving -11500.
    EXPECT_EQ(sql("SELECT Account, FiscalPeriod, Balance FROM GLBAL ORDER BY Account, FiscalPeriod"),
              "1000|7|-11500\n2000|6|-17000\n2000|7|12000\n5000|6|10000\n5000|7|-500\n9999|6|2000\n");
    EXPECT_EQ(sql("SELECT LastJournalNo FROM SYSTEMS"), "42\n");

    {
        suite::Journal journal;
        EXPECT_EQ(journal.number(), 43u);
        EXPECT_EQ(journal.post(check()), (std::vector<uint32_t>{8, 9, 10, 11}));
        journal.commit();
    }
    EXPECT_EQ(unbalancedJournals(), "");
    // Each balance (in cents) is the earlier balance and its lines; the earlier one was -50.00.
    EXPECT_EQ(sql("SELECT b.Account, b.FiscalPeriod FROM GLBAL b WHERE ROUND(b.Balance - "
                  "(SELECT COALESCE(SUM(CASE DebitCredit WHEN 'D' THEN Amount ELSE -Amount END), 0) FROM GLTRANS t "
                  "WHERE t.Account = b.Account AND t.FP = b.FiscalPeriod), 2) <> "
                  "(CASE WHEN b.Account = '2000' AND b.FiscalPeriod = 6 THEN -5000 ELSE 0 END)"),
              "");
    EXPECT_EQ(sql("SELECT LastJournalNo FROM SYSTEMS"), "43\n");
}

TEST_F(Journal, ARefusedPostingWritesNothingAndSaysWhy) {
    struct Case {
        std::function<void()> books;
        std::function<void(suite::Journal&)> post;
        std::string reason;
    };
    // The good check is posted before the invoice, so a refusal of the invoice also has to undo
    // lines that were already accepted.
    const auto postBoth = [](const char* credit) {
        return [credit](suite::Journal& journal) {
            journal.post(check());
            journal.post(invoice(credit));
            journal.commit();
        };
    };
    // The first two cases fail on the entry itself, by its balance or by the size of an amount.
    // The last two post good entries to books that lack the missing account or the system record.
    const Case cases[] = {
        {[] { books("9999", true); }, postBoth("110.00"),
         "invoice 1001 of vendor 12: it does not balance (debits 120.00, credits 110.00)"},
        {[] { books("9999", true); }, postBoth("1000000000000000"),
         "invoice 1001 of vendor 12: the amount 1000000000000000 is too large for the ledger"},
        {[] { books("8888", true); }, postBoth("120.00"),
         "the account for missing accounts \"8888\" is not in the chart of accounts"},
        {[] { books("9999", false); }, postBoth("120.00"), "the company's system record is missing"},
    };
    int number = 0;
    for (const Case& c : cases) {
        freshCompany(++number);
        c.books();
        std::string before = everything();
        ASSERT_EQ(APIP.OPEN(), 0);
        try {
            // Naming APIP ties the caller's own file to the posting, so the change of Posted below
            // has to be undone with the ledger lines.
            suite::Journal journal({&APIP});
            APIP.SET();
            ASSERT_EQ(APIP.NEXT(), 0);
            APIP.Posted = 1;
            ASSERT_EQ(APIP.PUT(), 0);
            c.post(journal);
            // Reached only if nothing was thrown, which means the posting was wrongly accepted.
            ADD_FAILURE() << "not refused: " << c.reason;
        } catch (const suite::PostingError& e) {
            EXPECT_EQ(e.what(), c.reason);
        }
        APIP.CLOSE();
        // Leaving the try block has destroyed the journal without a commit, so the snapshot shows
        // the state after the undo.
        EXPECT_EQ(everything(), before) << c.reason;
    }
}

TEST_F(Journal, APostingKilledHalfwayLeavesEveryFileAsItWas) {
    std::string before = everything();
    storetest::StoppedChild child([] {
        if (APIP.OPEN() != 0) return false;
        suite::Journal* journal = new suite::Journal({&APIP});  // left open: the process is killed
        if (APIP.SET() != 0 || APIP.NEXT() != 0) return false;
        APIP.Posted = 1;
        // Index 1 is the record number of the check's second line, the credit to account 1000,
        // which is stored in the payment row.
        APIP.GLTID = journal->post(check())[1];
        return APIP.PUT() == 0;
    });
    // The child must have finished its writes before it is killed; otherwise there might be
    // nothing to roll back.
    ASSERT_TRUE(child.done());
    child.kill();

    // The next posting meets the dead posting's lock, rolls it back and takes its number.
    {
        suite::Journal journal;
        // Number 42 again shows that the killed posting did not use it up. This journal is not
        // committed either, so LastJournalNo stays at 41 for the comparison below.
        EXPECT_EQ(journal.number(), 42u);
    }
    EXPECT_EQ(everything(), before);
}

}  // namespace
