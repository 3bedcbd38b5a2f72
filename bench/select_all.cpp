// Select All over 2,000 open trade invoices of 100 vendors (two lines each,
// a job line and a G/L line, with a discount) in one transaction, beside
// plain SQLite writing the same rows in one transaction in the same run:
// each invoice's pending fields, its lines' pending amounts, one payment
// row with the discount and one share per line, the invoice's earlier
// pending rows and shares deleted first, and the list read again at the
// end. Each iteration works on a fresh company written by one bulk insert
// outside the timing. The ratio of the pair is the figure to watch.

#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/date.h"
#include "runtime/store/collation.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/report_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"
#include "support/size.h"
#include "vlmap/payments/ap_pay_select_routines.h"
#include "vlmap/payments/pay_select_list.h"

namespace {

// Scales the whole workload: the setup writes twice this many detail lines, both checks multiply
// it by a fixed amount per invoice, and the item count reported is based on it.
const int kInvoices = bench::sized(2000, 100);
const int kVendors = bench::sized(100, 10);

using bench::check;
using bench::exec;
using bench::prepare;
using bench::run;

// One list serves CREATE in freshCompany and OPEN and CLOSE in the store benchmark, so the three
// steps cover the same files. A table that the SQL below fills must come from here, since that SQL
// creates none.
std::vector<rt::FileBase*> files() {
    return {&API, &APD, &APIP, &APDP, &APV, &PRDD, &NOTE, &EXP, &APL, &LL, &ULOG, &SYS, &JCC};
}

// A fresh company of open invoices, removed when it goes.
std::unique_ptr<bench::CompanyFolder> freshCompany(const std::string& name, int iteration) {
    // The side's name and the iteration number go into the folder name, so the two benchmarks and
    // their iterations do not share a company.
    auto company =
        std::make_unique<bench::CompanyFolder>("vlm-bench-select-all-" + name + "-" + std::to_string(iteration));
    for (rt::FileBase* file : files())
        if (file->CREATE() != 0) throw std::runtime_error("a file could not be created");
    sqlite3* db = nullptr;
    check(sqlite3_open(company->database().c_str(), &db), db);
    // SQLite keeps collations per connection, so a raw connection has to register them before it
    // works on tables whose columns or indexes use them.
    check(rt::registerCollations(db), db);
    // The discount runs out 30 days from today, so it can still be taken during the run. The due
    // date is the same day and the invoice date falls 30 days before today.
    const std::string expires = std::to_string(rt::TODAY() + 30);
    // The journal mode is set before BEGIN because SQLite cannot switch to WAL inside a
    // transaction. Invoice i goes to vendor i % kVendors + 1, so with 100 vendors invoice 1 goes
    // to vendor 2 and invoice 100 to vendor 1. Lines count from 0 and use integer division: i = 0
    // and 1 become details 1 and 2 of invoice 1, a job line of 20000 and a G/L line of 10000. They
    // add up to the approved 30000 cents, of which 300 is discount.
    exec(db, "PRAGMA journal_mode=WAL; BEGIN;"
             "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                 std::to_string(kVendors) +
                 ") INSERT INTO APVENDOR(VendorID, VendorName, Active, Type) SELECT i, 'Vendor ' || i, 1, 'V' FROM n;"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                 std::to_string(kInvoices) +
                 ") INSERT INTO APINV(InvoiceID, VendorID, Type, InvoiceNo, InvoiceDate, DueDate, DiscountExpires, "
                 "PayStatusFlag, Posted, ApprovedAmount, PreTaxAmount, Discount, APAccount, SPAccount) "
                 "SELECT i, i % " + std::to_string(kVendors) + " + 1, 'T', 'INV-' || i, " + expires + " - 60, " +
                 expires + ", " + expires + ", 'O', 1, 30000, 30000, 300, '2000', '2100' FROM n;"
                 "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                 std::to_string(2 * kInvoices - 1) +
                 ") INSERT INTO APDETAIL(DetailID, InvoiceID, DetailType, JobID, Amount, TotalAmount) "
                 "SELECT i + 1, i / 2 + 1, CASE WHEN i % 2 = 0 THEN 'Job' ELSE 'G/L Account' END, "
                 "CASE WHEN i % 2 = 0 THEN 'J1' ELSE '' END, CASE WHEN i % 2 = 0 THEN 20000 ELSE 10000 END, "
                 "CASE WHEN i % 2 = 0 THEN 20000 ELSE 10000 END FROM n; COMMIT;");
    sqlite3_close(db);
    return company;
}

void SelectAll_Vlmap(benchmark::State& state) {
    int iteration = 0;
    for (auto _ : state) {
        // Building the company, opening the files and loading the list stay off the clock, which
        // leaves SelectAllInvoices as the timed work.
        state.PauseTiming();
        auto company = freshCompany("vlmap", ++iteration);
        for (rt::FileBase* file : files()) file->OPEN();
        vlmap::PaySelectState selection;
        vlmap::BuildPaySelectList(selection.list);
        // A short list would make the run look fast, so the count is checked before the clock
        // starts.
        if (selection.list.count() != kInvoices) throw std::runtime_error("the list is not whole");
        state.ResumeTiming();
        vlmap::SelectAllInvoices(selection);
        state.PauseTiming();
        // TotalSelected is in whole currency units: 300.00 approved less 3.00 discount is 297 per
        // invoice, or 594,000 for 2,000 invoices.
        if (rt::Decimal(selection.list.TotalSelected) != rt::Decimal(kInvoices * 297))
            throw std::runtime_error("Select All did not select every invoice");
        // The files are closed before the company goes, because its folder is removed with it.
        for (rt::FileBase* file : files()) file->CLOSE();
        company.reset();
        // The clock must be running when the loop body ends, since the next pass, or the end of
        // the loop, pauses it again.
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kInvoices);
}

// The same selection written with prepared statements in one transaction.
void selectPlain(const std::string& database) {
    sqlite3* db = nullptr;
    check(sqlite3_open(database.c_str(), &db), db);
    check(rt::registerCollations(db), db);
    exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; BEGIN");
    // This cursor stays open while pendInvoice updates the same table. That works because the
    // update changes neither PayStatusFlag nor a column read here, so rows do not enter or leave
    // the selection midway. The column order matters, as the loop reads by index.
    sqlite3_stmt* invoices = prepare(db, "SELECT InvoiceID, ApprovedAmount, Retention, Payments, DiscountTaken, "
                                         "Discount, APAccount, SPAccount FROM APINV WHERE PayStatusFlag = 'O'");
    // Posted = 0 limits the delete to pending rows, so posted payments would survive a new
    // selection. dropShares keeps to the same rule.
    sqlite3_stmt* dropRows = prepare(db, "DELETE FROM APINVPMT WHERE InvoiceID = ? AND Posted = 0");
    sqlite3_stmt* lines =
        prepare(db, "SELECT DetailID, DetailType, JobID, TotalAmount, Payments FROM APDETAIL WHERE InvoiceID = ?");
    sqlite3_stmt* dropShares = prepare(db, "DELETE FROM APDETPMT WHERE DetailID = ? AND Posted = 0");
    sqlite3_stmt* pendLine = prepare(db, "UPDATE APDETAIL SET PendingPayments = ?, CoPayee = 0 WHERE DetailID = ?");
    sqlite3_stmt* addRow = prepare(db, "INSERT INTO APINVPMT(RecordID, InvoiceID, AmountPaid, Discount, JobID, "
                                       "APAccount, SPAccount) VALUES (?, ?, ?, ?, ?, ?, ?)");
    sqlite3_stmt* addShare = prepare(db, "INSERT INTO APDETPMT(DetailID, APIPID, Amount) VALUES (?, ?, ?)");
    sqlite3_stmt* pendInvoice = prepare(db, "UPDATE APINV SET PendingPayments = ?, DiscountToBePosted = ?, "
                                            "RetentionToBePosted = 0 WHERE InvoiceID = ?");
    int64_t row = 0;
    std::vector<int64_t> selected;
    while (sqlite3_step(invoices) == SQLITE_ROW) {
        const int64_t id = sqlite3_column_int64(invoices, 0);
        // What is left of the discount: 300 - 0 = 300. Columns the setup did not fill read as 0
        // here even when they hold NULL.
        const int64_t discount = sqlite3_column_int64(invoices, 5) - sqlite3_column_int64(invoices, 4);
        // 30000 approved, less nothing for retention, payments and discount taken, less the 300
        // discount, leaves 29700 cents.
        const int64_t pending = sqlite3_column_int64(invoices, 1) - sqlite3_column_int64(invoices, 2) -
                                sqlite3_column_int64(invoices, 3) - sqlite3_column_int64(invoices, 4) - discount;
        sqlite3_bind_int64(dropRows, 1, id);
        run(dropRows, db);
        struct Line {
            int64_t id, open;
        };
        // The lines are read in full before any is written: the payment row needs their sum first,
        // and APDETAIL is then not updated under its own open cursor.
        std::vector<Line> open;
        sqlite3_bind_int64(lines, 1, id);
        while (sqlite3_step(lines) == SQLITE_ROW)
            open.push_back({sqlite3_column_int64(lines, 0), sqlite3_column_int64(lines, 3) - sqlite3_column_int64(lines, 4)});
        sqlite3_reset(lines);
        int64_t sum = 0;
        for (const Line& l : open) sum += l.open;
        // The record number is counted here from 1, which works because a fresh company has no
        // payment rows. The shares below store the same number in APIPID to point at this row.
        sqlite3_bind_int64(addRow, 1, ++row);
        sqlite3_bind_int64(addRow, 2, id);
        // The lines are summed before discount, 20000 + 10000, so the row pays 30000 - 300 =
        // 29700, equal to the invoice's pending amount.
        sqlite3_bind_int64(addRow, 3, sum - discount);
        sqlite3_bind_int64(addRow, 4, discount);
        sqlite3_bind_text(addRow, 5, "J1", -1, SQLITE_STATIC);
        // SQLite owns the text of the row being stepped, so SQLITE_TRANSIENT makes it take a copy
        // for the other statement.
        sqlite3_bind_text(addRow, 6, reinterpret_cast<const char*>(sqlite3_column_text(invoices, 6)), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(addRow, 7, reinterpret_cast<const char*>(sqlite3_column_text(invoices, 7)), -1, SQLITE_TRANSIENT);
        run(addRow, db);
        for (const Line& l : open) {
            sqlite3_bind_int64(dropShares, 1, l.id);
            run(dropShares, db);
            sqlite3_bind_int64(pendLine, 1, l.open);
            sqlite3_bind_int64(pendLine, 2, l.id);
            run(pendLine, db);
            sqlite3_bind_int64(addShare, 1, l.id);
            sqlite3_bind_int64(addShare, 2, row);
            // A share holds the line's full open amount. The two shares total 30000, which is the
            // 29700 paid plus the 300 discount on the payment row.
            sqlite3_bind_int64(addShare, 3, l.open);
            run(addShare, db);
        }
        sqlite3_bind_int64(pendInvoice, 1, pending);
        sqlite3_bind_int64(pendInvoice, 2, discount);
        sqlite3_bind_int64(pendInvoice, 3, id);
        run(pendInvoice, db);
        selected.push_back(pending);
    }
    sqlite3_reset(invoices);
    exec(db, "COMMIT");
    // The list read again.
    int64_t total = 0;
    sqlite3_stmt* list = prepare(db, "SELECT i.InvoiceID, i.PendingPayments, v.VendorName FROM APINV i JOIN APVENDOR v "
                                     "ON v.VendorID = i.VendorID WHERE i.PayStatusFlag = 'O'");
    while (sqlite3_step(list) == SQLITE_ROW) total += sqlite3_column_int64(list, 1);
    // The same check as on the other side, in cents: 2,000 times 29700 is 59,400,000.
    if (total != int64_t(kInvoices) * 29700) throw std::runtime_error("plain SQLite did not select every invoice");
    // All nine statements are finalized first, because sqlite3_close refuses to close a connection
    // that still has prepared statements.
    for (sqlite3_stmt* s : {invoices, dropRows, lines, dropShares, pendLine, addRow, addShare, pendInvoice, list})
        sqlite3_finalize(s);
    sqlite3_close(db);
}

void SelectAll_Sqlite(benchmark::State& state) {
    int iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto company = freshCompany("sqlite", ++iteration);
        state.ResumeTiming();
        // The timed span covers opening the connection, preparing the statements, the commit and
        // the second read of the list.
        selectPlain(company->database());
        state.PauseTiming();
        company.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kInvoices);
}

BENCHMARK(SelectAll_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectAll_Sqlite)->Unit(benchmark::kMillisecond);

}  // namespace
