// Posting a check run of 2,000 checks over 10,000 payments (five invoices of
// one vendor per check, each with a line and its share, a discount taken on
// each), beside plain SQLite writing the same posted rows and ledger lines in
// one transaction, in the same run:
//   - POSTINGCONTROL with POSTTYPE 6 inside the run's own transaction, as the
//     check run hands it over;
//   - prepared statements in one SQLite transaction: three ledger lines per
//     check, each payment, share, invoice and line updated, the balances,
//     journal number, next check number and posting log written.
// Each iteration posts a fresh copy of the same company (copied while the
// clock is stopped). The ratio of the pair is the figure to watch.
//
// The posting ends in one commit synced fully (the write group and the
// transaction's end together). The plain side runs twice: its commit synced
// as WAL's normal mode syncs (synchronous=NORMAL, the default of the other
// writes) and synced fully (synchronous=FULL), so the pair of plain runs
// prices the full sync of one commit beside the whole posting.

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/store/collation.h"
#include "support/company_folder.h"
#include "support/size.h"
#include "runtime/store/database.h"
#include "runtime/store/transaction.h"
#include "suite/data/check_files.h"
#include "suite/data/gl_files.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "suite/misc/posting.h"

namespace {

const int kChecks = bench::sized(2000, 20);
constexpr int kPerCheck = 5;
// The SQL in Company writes the number of invoices and the five per vendor as the literals 10000
// and 5, so a change to these constants needs the same change there.
const int kPayments = kChecks * kPerCheck;
constexpr int kCheckDate = 82364;  // 30 June 2026

using bench::check;

// One list serves for creating, opening, taking into the transaction and closing, so the four stay
// in step. NET is created beside it and is not part of the run's transaction.
std::vector<rt::FileBase*> runFiles() {
    return {&APV, &API, &APIP, &APD, &APDP, &GLT, &GLBAL, &GLM, &SYS, &PLOG, &IMG, &APCH};
}

// The company as the run leaves it for its posting: every payment printed
// (APIP:Posted 2). Built once; each iteration works on a copy.
class Company : public bench::CompanyFolder {
public:
    Company() : CompanyFolder("vlm-bench-checkrun") {
        COMPANYID = "CO1";
        USERID = "ABC";
        for (rt::FileBase* file : runFiles()) file->CREATE();
        NET.CREATE();
        add(NET, [] {
            NET.UserID = "ABC";
            NET.CompanyID = "CO1";
            NET.Company = "CO1";
            NET.PostingProcess = "Accounts Payable Checks";
        });
        // 1000 is the checking account of the payments and 2000 their payables account; 2200, 4900
        // and 9999 are the retention, discount and missing accounts named in the SYS row below.
        // NextCheckNumber starts at 1, below the run's checks.
        for (const char* account : {"1000", "2000", "2200", "4900", "9999"})
            add(GLM, [&] {
                GLM.Account = account;
                GLM.NextCheckNumber = 1;
            });
        add(SYS, [] {
            SYS.MissingAccount = "9999";
            SYS.RetentionPayableAccount = "2200";
            SYS.DiscountAccount = "4900";
        });
        // The file is held open around the whole loop, where add() would open and close it for
        // each vendor.
        APV.OPEN();
        for (int n = 1; n <= kChecks; ++n) {
            APV.CLEAR();
            APV.VendorID = uint32_t(n);
            APV.VendorName = "Vendor " + std::to_string(n) + " Supply";
            if (APV.ADD() != 0) throw std::runtime_error("a vendor could not be added");
        }
        APV.CLOSE();
        // Invoice i of vendor (i - 1) / 5 + 1: 100.00 approved, 98.00 paid
        // with 2.00 discount by check 10000 + vendor.
        sqlite3* db = nullptr;
        check(sqlite3_open(database().c_str(), &db), db);
        // The tables' keys are ordered by these collations, so they must be registered before rows
        // are inserted.
        check(rt::registerCollations(db), db);
        // Amounts are whole hundredths: 10000 is 100.00. The integer division groups five invoices
        // to a vendor: i = 5 gives vendor 1 and check 10001, i = 6 gives vendor 2 and check 10002,
        // i = 10000 gives vendor 2000 and check 12000. Invoice, detail, payment and share carry
        // the same i, and a share of 10000 equals the 9800 paid plus the 200 discount. The closing
        // checkpoint moves everything from the WAL into the database file, which copy() depends
        // on.
        check(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; BEGIN;"
                           "CREATE TEMP TABLE n(i INTEGER PRIMARY KEY);"
                           "WITH RECURSIVE s(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM s WHERE i < 10000) "
                           "INSERT INTO n SELECT i FROM s;"
                           "INSERT INTO \"APINV\"(\"InvoiceID\",\"VendorID\",\"Type\",\"InvoiceNo\",\"Posted\","
                           "\"PayStatusFlag\",\"ApprovedAmount\",\"PendingPayments\",\"DiscountToBePosted\",\"APAccount\") "
                           "SELECT i, (i - 1) / 5 + 1, 'T', 'INV-' || i, 1, 'O', 10000, 9800, 200, '2000' FROM n;"
                           "INSERT INTO \"APDETAIL\"(\"DetailID\",\"InvoiceID\",\"TotalAmount\",\"PendingPayments\") "
                           "SELECT i, i, 10000, 10000 FROM n;"
                           "INSERT INTO \"APINVPMT\"(\"RecordID\",\"InvoiceID\",\"PaidDate\",\"Posted\",\"CheckNumber\","
                           "\"CheckingAccount\",\"AmountPaid\",\"Discount\",\"APAccount\") "
                           "SELECT i, i, 82364, 2, CAST(10000 + (i - 1) / 5 + 1 AS TEXT), '1000', 9800, 200, '2000' "
                           "FROM n;"
                           "INSERT INTO \"APDETPMT\"(\"DetailID\",\"APIPID\",\"CheckNumber\",\"Amount\",\"Posted\") "
                           "SELECT i, i, CAST(10000 + (i - 1) / 5 + 1 AS TEXT), 10000, 0 FROM n;"
                           "COMMIT; PRAGMA wal_checkpoint(TRUNCATE);",
                           nullptr, nullptr, nullptr),
              db);
        sqlite3_close(db);
    }
    // A fresh copy in a folder of its own, which this thread then uses;
    // answers its database.
    std::string copy() {
        // The counter gives every copy a folder of its own; copy_file throws if its target is
        // already there.
        std::filesystem::path to = folder() / ("copy" + std::to_string(++copies_));
        std::filesystem::create_directories(to);
        // Only the main file is copied. That is enough because the constructor emptied the WAL
        // into it.
        std::filesystem::copy_file(database(), to / "company.db");
        rt::setDataFolder(to.string());
        return (to / "company.db").string();
    }

private:
    // Fill sets fields of the file's shared record, between CLEAR and ADD, so a field it leaves
    // alone is blank and not left over from an earlier row.
    template <class R, class Fill>
    static void add(rt::File<R>& file, Fill fill) {
        file.OPEN();
        file.CLEAR();
        fill();
        if (file.ADD() != 0) throw std::runtime_error("a row of " + file.name() + " could not be added");
        file.CLOSE();
    }

    int copies_ = 0;
};

void CheckRunPosting_Vlmap(benchmark::State& state) {
    Company& company = bench::company<Company>();
    for (auto _ : state) {
        state.PauseTiming();
        company.copy();
        // Opened after copy() has switched the data folder, so that the files belong to this
        // iteration's copy.
        std::vector<rt::FileBase*> files = runFiles();
        for (rt::FileBase* file : files) file->OPEN();
        if (!rt::LOGOUT(5, files)) state.SkipWithError("the run's transaction did not start");
        // POSTTYPE carries the request in and the outcome back, so it is set anew for each
        // iteration. The other globals give the check date and the fiscal period, the same values
        // the plain side writes.
        POSTTYPE = 6;
        DECIMALVARIABLE = 0;
        GLOBALDATE = kCheckDate;
        SELECTEDFISCALPERIOD = 6;
        SELECTEDFPLABEL = "JUN";
        state.ResumeTiming();
        POSTINGCONTROL();
        state.PauseTiming();
        if (POSTTYPE != suite::PostingDone) state.SkipWithError("the posting was not done");
        for (rt::FileBase* file : files) file->CLOSE();
        // The clock has to be running again when an iteration ends, since the library stops it
        // there and the next iteration begins by pausing it.
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kPayments);
}

// The plain SQLite posting: the same rows and lines, in one transaction.
class PlainPosting {
public:
    PlainPosting(const std::string& database, bool fullSync) {
        check(sqlite3_open(database.c_str(), &db_), db_);
        check(rt::registerCollations(db_), db_);  // the orders of the tables' keys
        // Set before any transaction is open, as SQLite does not change the sync level inside one.
        // The setting belongs to this connection and is not stored in the database.
        const std::string pragmas =
            std::string("PRAGMA journal_mode=WAL; PRAGMA synchronous=") + (fullSync ? "FULL" : "NORMAL");
        check(sqlite3_exec(db_, pragmas.c_str(), nullptr, nullptr, nullptr), db_);
    }
    // Finalizing comes first, because sqlite3_close fails while statements remain.
    ~PlainPosting() {
        for (sqlite3_stmt* s : statements_) sqlite3_finalize(s);
        sqlite3_close(db_);
    }

    void run() {
        // Takes the write lock at once instead of at the first update.
        exec("BEGIN IMMEDIATE");
        // RETURNING gives the value after the increment, so one statement both reserves the
        // journal number and reads it.
        sqlite3_stmt* journal = prepare("UPDATE \"SYSTEMS\" SET \"LastJournalNo\" = \"LastJournalNo\" + 1 "
                                        "RETURNING \"LastJournalNo\"");
        check(sqlite3_step(journal), db_);
        int64_t number = sqlite3_column_int64(journal, 0);
        sqlite3_reset(journal);
        // Picks the printed payments (Posted 2). The order puts all payments of one check next to
        // each other, which the grouping loop below relies on. With the left join, a payment whose
        // vendor row is absent is still posted, with an empty name.
        sqlite3_stmt* rows = prepare(
            "SELECT p.\"RecordID\", p.\"InvoiceID\", p.\"CheckNumber\", p.\"CheckingAccount\", p.\"AmountPaid\", "
            "p.\"Discount\", p.\"RetentionPaid\", p.\"APAccount\", i.\"VendorID\", v.\"VendorName\" "
            "FROM \"APINVPMT\" p JOIN \"APINV\" i ON i.\"InvoiceID\" = p.\"InvoiceID\" "
            "LEFT JOIN \"APVENDOR\" v ON v.\"VendorID\" = i.\"VendorID\" WHERE p.\"Posted\" = 2 "
            "ORDER BY p.\"CheckingAccount\", p.\"CheckNumber\", i.\"VendorID\", p.\"RecordID\"");
        sqlite3_stmt* line = prepare(
            "INSERT INTO \"GLTRANS\"(\"RecordID\",\"Account\",\"FP\",\"FPLabel\",\"Source\",\"JournalNo\","
            "\"TransDate\",\"Posted\",\"CheckNo\",\"Description\",\"DebitCredit\",\"Amount\",\"VendorID\") "
            "VALUES(?, ?, 6, 'JUN', 'A/P', ?, ?, 1, ?, ?, ?, ?, ?)");
        sqlite3_stmt* payment = prepare(
            "UPDATE \"APINVPMT\" SET \"Posted\" = 1, \"FPPosted\" = 6, \"FPPostedLabel\" = 'JUN', "
            "\"PostedJournalNo\" = ?, \"GLTID\" = ? WHERE \"RecordID\" = ?");
        // Marks a payment's open shares as posted and hands back each one's detail and amount in
        // the same statement, so no separate read is needed.
        sqlite3_stmt* share = prepare("UPDATE \"APDETPMT\" SET \"Posted\" = 1 WHERE \"APIPID\" = ? AND \"Posted\" = 0 "
                                      "RETURNING \"DetailID\", \"Amount\"");
        sqlite3_stmt* detail = prepare("UPDATE \"APDETAIL\" SET \"Payments\" = \"Payments\" + ?1, "
                                       "\"PendingPayments\" = \"PendingPayments\" - ?1 WHERE \"DetailID\" = ?2");
        // SQLite works out every right-hand side from the row's old values, so the CASE subtracts
        // both the earlier and the new amounts. For an invoice with nothing paid before, 10000 -
        // 9800 - 200 leaves 0, and the flag becomes 'P'; anything still open leaves it as it was.
        sqlite3_stmt* invoice = prepare(
            "UPDATE \"APINV\" SET \"Payments\" = \"Payments\" + ?1, \"DiscountTaken\" = \"DiscountTaken\" + ?2, "
            "\"RetentionBillingsApplied\" = \"RetentionBillingsApplied\" + ?3, "
            "\"PendingPayments\" = \"PendingPayments\" - ?1, \"DiscountToBePosted\" = \"DiscountToBePosted\" - ?2, "
            "\"RetentionToBePosted\" = \"RetentionToBePosted\" - ?3, "
            "\"PayStatusFlag\" = CASE WHEN \"ApprovedAmount\" - \"Payments\" - ?1 - \"DiscountTaken\" - ?2 "
            "- \"RetentionBillingsApplied\" - ?3 <= 0 THEN 'P' ELSE \"PayStatusFlag\" END "
            "WHERE \"InvoiceID\" = ?4");

        // Filled by position in the loop below, the numbers first and then the texts. Two fields
        // of one type swapped here would still compile and put amounts in the wrong place.
        struct Row {
            int64_t id, invoice, paid, discount, retention, vendor;
            std::string number, account, payables, name;
        };
        // The payments of the check being gathered. From here to the end of run() the name hides
        // the error helper check, so results are checked through the members prepare, step and
        // exec.
        std::vector<Row> check;
        // Line ids start at 1 because the copied company has no ledger lines yet. The three
        // balances are signed, debits positive and credits negative.
        int64_t nextLine = 1, cash = 0, payables = 0, discounts = 0, highest = 0;
        // Posts the gathered check and empties the list. Five payments of 9800 with 200 discount
        // give a credit of 49000 to cash, a debit of 50000 to payables and a credit of 1000 to
        // discounts, so the entry balances. With nothing gathered it returns at once, which also
        // covers a run without payments.
        auto flush = [&] {
            if (check.empty()) return;
            int64_t paid = 0, debit = 0, discount = 0;
            for (const Row& r : check) {
                paid += r.paid + r.retention;
                debit += r.paid + r.discount;
                discount += r.discount;
            }
            std::string text = "Check " + check.front().number + " " + check.front().name;
            int64_t cashLine = nextLine;
            writeLine(line, nextLine++, check.front().account, number, check.front(), text, "C", paid);
            writeLine(line, nextLine++, check.front().payables, number, check.front(), text, "D", debit);
            writeLine(line, nextLine++, "4900", number, check.front(), text, "C", discount);
            cash -= paid;
            payables += debit;
            discounts -= discount;
            // Compared as numbers, since the rows arrive in the text order of the check number.
            highest = std::max<int64_t>(highest, std::stoll(check.front().number));
            for (const Row& r : check) {
                bind(payment, {number, cashLine, r.id});
                step(payment);
                sqlite3_bind_int64(share, 1, r.id);
                // Stepped by hand because it returns rows; step() would reset it after the first
                // one.
                while (sqlite3_step(share) == SQLITE_ROW) {
                    bind(detail, {sqlite3_column_int64(share, 1), sqlite3_column_int64(share, 0)});
                    step(detail);
                }
                // Without this reset SQLite would refuse to bind the next payment's id.
                sqlite3_reset(share);
                // The order follows ?1 to ?4 of the invoice update.
                bind(invoice, {r.paid, r.discount, r.retention, r.invoice});
                step(invoice);
            }
            check.clear();
        };
        while (sqlite3_step(rows) == SQLITE_ROW) {
            Row r{sqlite3_column_int64(rows, 0), sqlite3_column_int64(rows, 1), sqlite3_column_int64(rows, 4),
                  sqlite3_column_int64(rows, 5), sqlite3_column_int64(rows, 6), sqlite3_column_int64(rows, 8),
                  text(rows, 2), text(rows, 3), text(rows, 7), text(rows, 9)};
            // A change of number, account or vendor closes the check. The flush comes before the
            // push, as the new row already belongs to the next check.
            if (!check.empty() && (check.front().number != r.number || check.front().account != r.account ||
                                   check.front().vendor != r.vendor))
                flush();
            check.push_back(r);
        }
        // No later row closes the last check, so it is posted here.
        flush();
        sqlite3_reset(rows);
        // A plain insert will do, as the copy starts without balances. Over 2,000 checks these are
        // -98000000, 100000000 and -2000000, which add up to zero.
        for (auto [account, balance] : {std::pair<const char*, int64_t>{"1000", cash}, {"2000", payables},
                                        {"4900", discounts}}) {
            sqlite3_stmt* upsert = prepare("INSERT INTO \"GLBAL\"(\"Account\",\"FiscalPeriod\",\"Balance\") "
                                           "VALUES(?, 6, ?)");
            sqlite3_bind_text(upsert, 1, account, -1, SQLITE_TRANSIENT);
            sqlite3_bind_int64(upsert, 2, balance);
            step(upsert);
        }
        // With checks 10001 to 12000 the next number becomes 12001.
        sqlite3_stmt* next = prepare("UPDATE \"GLMASTER\" SET \"NextCheckNumber\" = ? WHERE \"Account\" = '1000'");
        sqlite3_bind_int64(next, 1, highest + 1);
        step(next);
        exec("INSERT INTO \"POSTLOG\"(\"Kind\",\"Text\",\"UserID\",\"Number\") "
             "VALUES('P', 'AP Checks Posted', 'ABC', " + std::to_string(number) + ")");
        // The point where the two sync settings part: in WAL mode FULL syncs the log at this
        // commit, while NORMAL does not.
        exec("COMMIT");
    }

private:
    // The statement belongs to the object, which finalizes it in the destructor; callers only
    // reset and rebind it.
    sqlite3_stmt* prepare(const std::string& sql) {
        sqlite3_stmt* s = nullptr;
        check(sqlite3_prepare_v2(db_, sql.c_str(), -1, &s, nullptr), db_);
        statements_.push_back(s);
        return s;
    }
    void exec(const std::string& sql) { check(sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr), db_); }
    // For statements that return no rows. The reset makes the statement ready for new values.
    void step(sqlite3_stmt* s) {
        check(sqlite3_step(s), db_);
        sqlite3_reset(s);
    }
    // Binds from parameter 1 in the order given, so the list must follow the numbering of the
    // statement's parameters.
    static void bind(sqlite3_stmt* s, std::initializer_list<int64_t> values) {
        int at = 0;
        for (int64_t v : values) sqlite3_bind_int64(s, ++at, v);
    }
    // Turns SQL NULL into an empty string, as for the vendor name the left join may leave out.
    static std::string text(sqlite3_stmt* s, int column) {
        const unsigned char* t = sqlite3_column_text(s, column);
        return t ? reinterpret_cast<const char*>(t) : "";
    }
    // A template because Row is local to run() and cannot be named here.
    template <class Row>
    void writeLine(sqlite3_stmt* s, int64_t id, const std::string& account, int64_t journal, const Row& r,
                   const std::string& description, const char* side, int64_t amount) {
        sqlite3_bind_int64(s, 1, id);
        sqlite3_bind_text(s, 2, account.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(s, 3, journal);
        sqlite3_bind_int64(s, 4, kCheckDate);
        sqlite3_bind_text(s, 5, r.number.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 6, description.c_str(), -1, SQLITE_TRANSIENT);
        // The side is a string literal that outlives the step, so SQLite need not copy it; the
        // other texts are copied.
        sqlite3_bind_text(s, 7, side, -1, SQLITE_STATIC);
        sqlite3_bind_int64(s, 8, amount);
        sqlite3_bind_int64(s, 9, r.vendor);
        step(s);
    }

    sqlite3* db_ = nullptr;
    std::vector<sqlite3_stmt*> statements_;
};

void CheckRunPosting_Sqlite(benchmark::State& state) {
    Company& company = bench::company<Company>();
    for (auto _ : state) {
        state.PauseTiming();
        std::string database = company.copy();
        state.ResumeTiming();
        // The temporary lives for this one statement, so opening, preparing, posting and closing
        // are all timed. Closing a database's last connection also checkpoints its WAL, which thus
        // falls within the measured time.
        PlainPosting(database, state.range(0) != 0).run();
    }
    state.SetItemsProcessed(state.iterations() * kPayments);
}

}  // namespace

BENCHMARK(CheckRunPosting_Vlmap)->Unit(benchmark::kMillisecond)->Iterations(3);
// Argument 0 runs with synchronous=NORMAL and 1 with FULL. The iteration count is fixed at three,
// and each iteration makes its own copy of the company.
BENCHMARK(CheckRunPosting_Sqlite)->ArgName("fullsync")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);
