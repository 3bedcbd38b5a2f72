// The 1099 history rebuilt from the books: 30,000 vendors, 1,000,000
// posted invoices with 1,500,000 posted payments over three years, and
// 1,000,000 general-ledger lines of which 2,000 are instant checks of the
// general journal; beside plain SQLite summing the same vendor-years with
// one GROUP BY and writing them in one transaction. The ratio is the
// figure to watch. The company is built once per run.

#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/files.h"
#include "runtime/store/collation.h"
#include "suite/data/access.h"
#include "support/module_company.h"
#include "support/size.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/tax1099/history_recalc.h"

namespace {

const int kVendors = bench::sized(30'000, 300);
const int kInvoices = bench::sized(1'000'000, 2'000);
const int kPayments = bench::sized(1'500'000, 3'000);
const int kLedgerLines = bench::sized(1'000'000, 2'000);
const int kInstantChecks = bench::sized(2'000, 20);

using bench::check;
using bench::exec;

// 1 January 2023, 2024 and 2025 as day numbers.
constexpr int kYearStarts[] = {81088, 81453, 81819};

class HistoryCompany : public bench::ModuleCompany {
public:
    HistoryCompany() : ModuleCompany("vlm-bench-1099") {
        const std::string v = std::to_string(kVendors), i = std::to_string(kInvoices);
        const std::string checks = std::to_string(kLedgerLines / kInstantChecks);
        sqlite3* db = openDatabase();
        check(rt::registerCollations(db), db);
        exec(db, "PRAGMA journal_mode=WAL; BEGIN;" + bench::numbersUpTo(kVendors) +
                     "INSERT INTO APVENDOR(VendorID, VendorName, Print1099, PaidThisYear) "
                     "SELECT i, 'Vendor ' || i, 1, 100 FROM n;" +
                     bench::numbersUpTo(kInvoices) +
                     "INSERT INTO APINV(InvoiceID, VendorID, Posted, Payments) SELECT i, i % " + v +
                     " + 1, 1, CASE WHEN i % 50 = 0 THEN 0 ELSE 10000 END FROM n;" + bench::numbersUpTo(kPayments) +
                     "INSERT INTO APINVPMT(RecordID, InvoiceID, PaidDate, Posted, AmountPaid, RetentionPaid) "
                     "SELECT i, i % " + i + " + 1, CASE i % 3 WHEN 0 THEN " + std::to_string(kYearStarts[0]) +
                     " WHEN 1 THEN " + std::to_string(kYearStarts[1]) + " ELSE " + std::to_string(kYearStarts[2]) +
                     " END + i % 360, CASE WHEN i % 40 = 0 THEN 0 ELSE 1 END, 5000 + i % 1000, i % 7 * 100 FROM n;" +
                     bench::numbersUpTo(kLedgerLines) +
                     "INSERT INTO GLTRANS(RecordID, Account, Source, TransDate, CheckNo, Description, DebitCredit, "
                     "Amount, VendorID) SELECT i, '1000', CASE WHEN i % " + checks +
                     " = 0 THEN 'G/J' ELSE 'A/P' END, " + std::to_string(kYearStarts[2]) +
                     " + i % 300, CASE WHEN i % 4 = 0 THEN '' ELSE CAST(i AS TEXT) END, CASE WHEN i % " + checks +
                     " = 0 THEN 'Instant Check to Vendor' ELSE 'Invoice' END, CASE WHEN i % 5 = 0 THEN 'D' ELSE 'C' "
                     "END, 2500, i % " + v + " + 1 FROM n; COMMIT;");
        sqlite3_close(db);
        rt::setCurrentFolder(folder().string());
        vlmap::LoadModule({"bench"});
    }
    ~HistoryCompany() { vlmap::UnloadModule(); }
};

HistoryCompany& company() { return bench::company<HistoryCompany>(); }

void Recalculate_Vlmap(benchmark::State& state) {
    company().use();
    vlmap::ProcedureFiles files{Access.APHIST, Access.APVENDOR, Access.APINV, Access.APINVPMT, Access.GLTRANS};
    if (!files.Open()) state.SkipWithError("the files did not open");
    for (auto _ : state) vlmap::tax1099::RecalculateHistory();
    state.SetItemsProcessed(int64_t(state.iterations()) * kPayments);
}

// The same sums with one GROUP BY: the instant checks and the posted
// payments of invoices with payments, by vendor and year, written in one
// transaction.
void Recalculate_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    check(rt::registerCollations(db), db);
    const std::string year = "CAST(strftime('%Y', julianday('1800-12-28') + {d}) AS INTEGER)";
    auto yearOf = [&](const std::string& field) {
        std::string y = year;
        return y.replace(y.find("{d}"), 3, field);
    };
    const std::string sql =
        "BEGIN; DELETE FROM APHIST; INSERT INTO APHIST(RecordID, VendorID, Year, Amount) SELECT ROW_NUMBER() OVER (), "
        "VendorID, Year, SUM(Amount) "
        "FROM (SELECT GLTRANS.VendorID AS VendorID, " + yearOf("GLTRANS.TransDate") +
        " AS Year, CASE WHEN DebitCredit = 'C' THEN Amount ELSE -Amount END AS Amount FROM GLTRANS WHERE "
        "CheckNo <> '' AND Source = 'G/J' AND substr(Description, 1, 16) = 'Instant Check to' UNION ALL "
        "SELECT APINV.VendorID, " + yearOf("APINVPMT.PaidDate") +
        ", APINVPMT.AmountPaid + APINVPMT.RetentionPaid FROM APINVPMT JOIN APINV ON APINV.InvoiceID = "
        "APINVPMT.InvoiceID JOIN APVENDOR ON APVENDOR.VendorID = APINV.VendorID WHERE APINVPMT.Posted = 1 AND "
        "APINV.Payments <> 0) GROUP BY VendorID, Year; COMMIT;";
    for (auto _ : state) exec(db, sql);
    state.SetItemsProcessed(int64_t(state.iterations()) * kPayments);
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(Recalculate_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(Recalculate_Sqlite)->Unit(benchmark::kMillisecond);
