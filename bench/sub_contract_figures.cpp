// The subcontract invoice form's contract figures for a job whose
// subcontract has 2,000 invoices still in batches and 2,000 posted: what
// the other unposted invoices bill and the retention still held on the
// posted ones, beside plain SQLite summing the same rows with two prepared
// statements. The ratio is the figure to watch. The company is built once
// per run.

#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/invoice_files.h"
#include "support/module_company.h"
#include "support/size.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/invoices/contract_sums.h"

namespace {

const int kUnposted = bench::sized(2000, 50);
const int kPosted = bench::sized(2000, 50);

using bench::check;
using bench::exec;

// Job 1001's subcontract 0600S: unposted invoices 1 to 2,000 (every tenth
// a trade invoice or another cost code), posted invoices from 10,001 on.
class SubcontractCompany : public bench::ModuleCompany {
public:
    SubcontractCompany() : ModuleCompany("vlm-bench-sub") {
        sqlite3* db = openDatabase();
        exec(db, "PRAGMA journal_mode=WAL; BEGIN;" + bench::numbersUpTo(kUnposted) +
                     "INSERT INTO APINVB(InvoiceID, BatchNo, VendorID, Type, JobID, CostCode, ApprovedAmount) "
                     "SELECT i, CAST(i % 40 + 1 AS TEXT), 7, CASE WHEN i % 10 = 0 THEN 'T' ELSE 'S' END, '1001', "
                     "CASE WHEN i % 10 = 5 THEN '0700S' ELSE '0600S' END, 100000 + i FROM n;" +
                     bench::numbersUpTo(kPosted) +
                     "INSERT INTO APINV(InvoiceID, VendorID, Type, JobID, CostCode, Posted, Retention, "
                     "RetentionBillingsApplied, RetentionToBePosted) SELECT 10000 + i, 7, 'S', '1001', '0600S', "
                     "CASE WHEN i % 20 = 0 THEN 0 ELSE 1 END, 10000, CASE WHEN i % 3 = 0 THEN 10000 ELSE 2500 END, 0 "
                     "FROM n; COMMIT;");
        sqlite3_close(db);
        rt::setCurrentFolder(folder().string());
        vlmap::LoadModule({"bench"});
    }
    ~SubcontractCompany() { vlmap::UnloadModule(); }
};

SubcontractCompany& company() { return bench::company<SubcontractCompany>(); }

void ContractFigures_Vlmap(benchmark::State& state) {
    company().use();
    vlmap::ProcedureFiles files{Access.APIBALIAS, Access.APINV};
    if (!files.Open()) state.SkipWithError("the files did not open");
    const rt::Text<10> job("1001");
    const rt::Text<14> code("0600S");
    rt::Decimal total;
    for (auto _ : state) {
        total += vlmap::OtherUnpostedBillings(job, code, 1);
        total += vlmap::RetainedToDate(job, code);
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(int64_t(state.iterations()) * (kUnposted + kPosted));
}

void ContractFigures_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    sqlite3_stmt* billed = nullptr;
    sqlite3_stmt* retained = nullptr;
    check(sqlite3_prepare_v2(db,
                             "SELECT SUM(ApprovedAmount) FROM APINVB WHERE JobID = ?1 AND Type = 'S' AND "
                             "CostCode = ?2 AND InvoiceID <> ?3",
                             -1, &billed, nullptr),
          db);
    check(sqlite3_prepare_v2(db,
                             "SELECT SUM(Retention - RetentionBillingsApplied - RetentionToBePosted) FROM APINV "
                             "WHERE JobID = ?1 AND CostCode = ?2 AND Posted <> 0",
                             -1, &retained, nullptr),
          db);
    long long total = 0;
    for (auto _ : state) {
        for (sqlite3_stmt* s : {billed, retained}) {
            sqlite3_bind_text(s, 1, "1001", -1, SQLITE_STATIC);
            sqlite3_bind_text(s, 2, "0600S", -1, SQLITE_STATIC);
            if (s == billed) sqlite3_bind_int(s, 3, 1);
            if (sqlite3_step(s) == SQLITE_ROW) total += sqlite3_column_int64(s, 0);
            sqlite3_reset(s);
        }
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(int64_t(state.iterations()) * (kUnposted + kPosted));
    sqlite3_finalize(retained);
    sqlite3_finalize(billed);
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(ContractFigures_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(ContractFigures_Sqlite)->Unit(benchmark::kMillisecond);
