// The batch browse opened on 500 batches holding 5,000 invoices with 25,000
// lines: BrowseAPBatch run by a scripted user that opens and closes it (the
// backup of both batch files, their repair, the bold style of each batch
// with invoices, the first fill of both lists), beside plain SQLite doing
// the same reading and copying in the same run: both tables copied, the
// lines checked for their invoices, the batches read in list order with
// whether each has invoices, and the first batch's invoices read. The ratio
// is the figure to watch. The company is built once per run.

#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/files.h"
#include "runtime/store/collation.h"
#include "runtime/ui/scripted_user.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/system_files.h"
#include "support/module_company.h"
#include "support/size.h"
#include "vlmap/batches/browse_ap_batch.h"
#include "vlmap/frame/lifecycle.h"

namespace {

const int kBatches = bench::sized(500, 10);
const int kInvoices = bench::sized(5000, 100);
const int kLines = bench::sized(25000, 500);

using bench::check;
using bench::exec;


class BatchCompany : public bench::ModuleCompany {
public:
    BatchCompany() : ModuleCompany("vlm-bench-batches") {
        sqlite3* db = openDatabase();
        exec(db, "PRAGMA journal_mode=WAL; BEGIN;"
                 "INSERT INTO USERFILE(USERID, PostAPInvoices) VALUES ('BEN', 1);" +
                     bench::numbersUpTo(kBatches) +
                     "INSERT INTO APBATCH(BatchID, SortID, UserID, Description, DefaultInvoiceType) "
                     "SELECT i, i * 10, 'BEN', 'Batch ' || i, 'T' FROM n;" +
                     bench::numbersUpTo(kInvoices) +
                     "INSERT INTO APINVB(InvoiceID, BatchNo, VendorID, Type, InvoiceNo, InvoiceDate, PayStatusFlag, "
                     "ApprovedAmount, Description) SELECT i, CAST((i - 1) / 10 + 1 AS TEXT), i % 50 + 1, 'T', "
                     "'INV-' || i, 74000, 'O', 50000, 'Materials' FROM n;" +
                     bench::numbersUpTo(kLines) +
                     "INSERT INTO APDETB(DetailID, InvoiceID, DetailType, ControlAccount, Amount, TotalAmount, "
                     "Description) SELECT i, (i - 1) / 5 + 1, 'G/L Account', '5000', 10000, 10000, 'Line ' || i "
                     "FROM n; COMMIT;");
        sqlite3_close(db);
        rt::setCurrentFolder(folder().string());
        vlmap::LoadModule({"bench"});
    }
    ~BatchCompany() { vlmap::UnloadModule(); }
};

BatchCompany& company() { return bench::company<BatchCompany>(); }

void OpenBatchBrowse_Vlmap(benchmark::State& state) {
    company().use();
    for (auto _ : state) {
        rt::ScriptedUser user;
        rt::ThreadUserPort port(user);
        user.deadline(1000000).window("Accounts Payable Invoices").press("?Close");
        BrowseAPBatch();
        if (!user.finished()) state.SkipWithError("the script did not run to its end");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kBatches);
}

// Steps through a query, reading every column as text.
int64_t stepThrough(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    check(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), db);
    int64_t bytes = 0;
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int c = 0; c < sqlite3_column_count(s); ++c) {
            const unsigned char* text = sqlite3_column_text(s, c);
            bytes += text ? int64_t(std::string(reinterpret_cast<const char*>(text)).size()) : 0;
        }
    sqlite3_finalize(s);
    return bytes;
}

void OpenBatchBrowse_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    check(rt::registerCollations(db), db);
    exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
    int64_t bytes = 0;
    for (auto _ : state) {
        exec(db, "BEGIN; DROP TABLE IF EXISTS PlainInvB; DROP TABLE IF EXISTS PlainDetB;"
                 "CREATE TABLE PlainInvB AS SELECT * FROM APINVB; CREATE TABLE PlainDetB AS SELECT * FROM APDETB;"
                 "COMMIT;");
        bytes += stepThrough(db, "SELECT DISTINCT InvoiceID FROM APDETB d WHERE InvoiceID = 0 OR NOT EXISTS "
                                 "(SELECT 1 FROM APINVB i WHERE i.InvoiceID = d.InvoiceID)");
        bytes += stepThrough(db, "SELECT InvoiceID FROM APINVB WHERE VendorID = 0 OR InvoiceID = 0");
        bytes += stepThrough(db, "SELECT BatchID, Repeating, Description, UserID, Secure, InUseBy, SortID, EXISTS "
                                 "(SELECT 1 FROM APINVB i WHERE i.BatchNo = CAST(b.BatchID AS TEXT)) FROM APBATCH b "
                                 "ORDER BY SortID");
        bytes += stepThrough(db, "SELECT i.VendorID, v.VendorName, InvoiceNo, i.Description, InvoiceID, i.Type, "
                                 "InvoiceDate, PrePaid, ApprovedAmount FROM APINVB i LEFT JOIN APVENDOR v ON "
                                 "v.VendorID = i.VendorID WHERE BatchNo = '1' ORDER BY BatchNo");
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(int64_t(state.iterations()) * kBatches);
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(OpenBatchBrowse_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenBatchBrowse_Sqlite)->Unit(benchmark::kMillisecond);
