// The batch files' backup after a saved invoice: BatchFileBackup copying
// APINVB (10,000 invoices) and APDETB (40,000 lines) onto their backup
// tables, beside plain SQLite copying both tables (CREATE TABLE ... AS
// SELECT) in one transaction in the same run. The company is built once
// per run.

#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/files.h"
#include "runtime/store/collation.h"
#include "suite/data/invoice_files.h"
#include "support/module_company.h"
#include "support/size.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/lifecycle.h"

namespace {

const int kInvoices = bench::sized(10000, 100);
const int kLines = bench::sized(40000, 400);

using bench::check;
using bench::exec;

class BatchCompany : public bench::ModuleCompany {
public:
    BatchCompany() : ModuleCompany("vlm-bench-batch-backup") {
        sqlite3* db = openDatabase();
        // SQLite holds collations per connection, so each new connection registers them before it
        // touches the company's tables.
        check(rt::registerCollations(db), db);
        exec(db, "PRAGMA journal_mode=WAL; BEGIN;" + bench::numbersUpTo(kInvoices) +
                     "INSERT INTO APINVB(InvoiceID, BatchNo, VendorID, Type, InvoiceNo, InvoiceDate, PayStatusFlag, "
                     "PreTaxAmount, ApprovedAmount, Description) SELECT i, '1', 7 + i % 50, 'T', 'INV-' || i, "
                     "74000 + i % 90, 'O', 50000, 50000, 'Materials' FROM n;" +
                     bench::numbersUpTo(kLines) +
                     "INSERT INTO APDETB(DetailID, InvoiceID, DetailType, ControlAccount, Amount, TotalAmount, "
                     "Quantity, Description) SELECT i, (i - 1) / 4 + 1, 'G/L Account', '5000', 12500, 12500, "
                     "10000, 'Line ' || i FROM n; COMMIT;");
        sqlite3_close(db);
        rt::setCurrentFolder(folder().string());
        vlmap::LoadModule({"bench"});
    }
    ~BatchCompany() { vlmap::UnloadModule(); }
};

BatchCompany& company() { return bench::company<BatchCompany>(); }

// The rows of a table as plain SQLite counts them.
int rows(const std::string& table) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    sqlite3_stmt* s = bench::prepare(db, "SELECT count(*) FROM " + table);
    // A failed step gives -1, which can equal neither expected count, so the caller reports it as
    // an incomplete copy.
    const int count = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
    sqlite3_finalize(s);
    sqlite3_close(db);
    return count;
}

void BatchFileBackup_Vlmap(benchmark::State& state) {
    company().use();
    if (APIB.OPEN() != 0 || APDB.OPEN() != 0) {
        state.SkipWithError("the batch files cannot be opened");
        return;
    }
    // Both files are opened before the loop and closed after it, so only the backup itself is
    // timed.
    for (auto _ : state) vlmap::BatchFileBackup();
    APDB.CLOSE();
    APIB.CLOSE();
    // Checked once after the loop, so it sees the tables as the last iteration left them. It
    // compares row counts, not contents.
    if (rows("APInvBBak") != kInvoices || rows("APDetBBak") != kLines) state.SkipWithError("the copies are not whole");
    state.SetItemsProcessed(int64_t(state.iterations()) * (kInvoices + kLines));
}

void BatchFileBackup_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    check(rt::registerCollations(db), db);
    exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
    // The drops belong to the timed transaction, because each pass must clear the previous copies
    // before creating them again; IF EXISTS covers the first pass. CREATE TABLE AS copies rows
    // without keys or indexes.
    for (auto _ : state)
        exec(db, "BEGIN; DROP TABLE IF EXISTS PlainInvB; DROP TABLE IF EXISTS PlainDetB;"
                 "CREATE TABLE PlainInvB AS SELECT * FROM APINVB; CREATE TABLE PlainDetB AS SELECT * FROM APDETB;"
                 "COMMIT;");
    state.SetItemsProcessed(int64_t(state.iterations()) * (kInvoices + kLines));
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(BatchFileBackup_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BatchFileBackup_Sqlite)->Unit(benchmark::kMillisecond);
