// The voids' two reads over a big company, each beside plain SQLite reading
// the same rows in the same run:
// - LoadVendorChecks for a vendor with 5,000 checks (10,000 payment rows,
//   every tenth check printed in two parts "n:1" and "n:2"), beside a plain
//   select of the same payment rows in the same order;
// - "tag All" over 20,000 open invoices that may be voided (and 5,000 that
//   may not), beside a plain select of the same ids.
// The windows hold their files open while they read, so the company's
// connection (and its page cache) stays; the benchmarks do the same.
// The ratio of each pair is the figure to watch.

#include <cstdint>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/store/collation.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "support/company_folder.h"
#include "support/size.h"
#include "vlmap/voids/invoice_void_tags.h"
#include "vlmap/voids/vendor_checks.h"

namespace {

const int kChecks = bench::sized(5000, 50);
const int kOpenInvoices = bench::sized(20000, 200);
constexpr uint32_t kVendor = 7;

class VoidCompany : public bench::CompanyFolder {
public:
    VoidCompany() : CompanyFolder("vlm-bench-voids") {
        for (rt::FileBase* file : {static_cast<rt::FileBase*>(&API), static_cast<rt::FileBase*>(&APIP)})
            if (file->CREATE() != 0) throw std::runtime_error("a file could not be created");
        sqlite3* db = nullptr;
        bench::check(sqlite3_open(database().c_str(), &db), db);
        bench::check(rt::registerCollations(db), db);
        const std::string paid = std::to_string(2 * kChecks);
        bench::exec(db,
                    "PRAGMA journal_mode=WAL; BEGIN;" + bench::numbersUpTo(2 * kChecks) +
                        // The vendor's paid invoices, two to a check.
                        "INSERT INTO APINV(InvoiceID, VendorID, Type, InvoiceNo, PayStatusFlag, Posted, "
                        "ApprovedAmount, Payments) SELECT i, " + std::to_string(kVendor) +
                        ", 'T', 'P-' || i, 'P', 1, 10000, 10000 FROM n;" + bench::numbersUpTo(2 * kChecks) +
                        "INSERT INTO APINVPMT(RecordID, InvoiceID, PaidDate, Posted, CheckNumber, CheckingAccount, "
                        "AmountPaid) SELECT i, i, 80000 + (i - 1) / 2, 1, "
                        "CASE WHEN ((i - 1) / 2) % 10 = 0 THEN (1000 + (i - 1) / 2) || ':' || (2 - i % 2) "
                        "ELSE CAST(1000 + (i - 1) / 2 AS TEXT) END, '1000', 10000 FROM n;" +
                        bench::numbersUpTo(kOpenInvoices + kOpenInvoices / 4) +
                        // Open invoices of other vendors; every fifth one has a pending payment.
                        "INSERT INTO APINV(InvoiceID, VendorID, Type, InvoiceNo, PayStatusFlag, Posted, "
                        "ApprovedAmount, PendingPayments) SELECT " + paid + " + i, 100 + i % 50, 'T', 'O-' || i, "
                        "'O', 1, 5000, CASE WHEN i % 5 = 0 THEN 5000 ELSE 0 END FROM n; COMMIT;");
        sqlite3_close(db);
    }
};

VoidCompany& company() { return bench::company<VoidCompany>(); }

void LoadVendorChecks_Vlmap(benchmark::State& state) {
    company().use();
    API.OPEN();
    APIP.OPEN();
    std::size_t rows = 0;
    for (auto _ : state) {
        std::vector<vlmap::VendorCheck> checks = vlmap::LoadVendorChecks(kVendor, {});
        rows = checks.size();
        benchmark::DoNotOptimize(checks);
    }
    APIP.CLOSE();
    API.CLOSE();
    if (rows != std::size_t(kChecks)) state.SkipWithError("not one row per check");
}

void LoadVendorChecks_PlainSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    bench::check(sqlite3_open_v2(company().database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), db);
    sqlite3_stmt* rows = bench::prepare(
        db, "SELECT p.RecordID, p.CheckNumber, p.PaidDate, p.AmountPaid, p.CheckingAccount FROM APINV i "
            "JOIN APINVPMT p ON p.InvoiceID = i.InvoiceID WHERE i.VendorID = ? AND (i.Payments <> 0 OR "
            "i.RetentionBillingsApplied <> 0) AND p.CheckNumber <> '' ORDER BY i.InvoiceID, p.RecordID");
    for (auto _ : state) {
        sqlite3_bind_int64(rows, 1, kVendor);
        std::vector<std::string> numbers;
        while (sqlite3_step(rows) == SQLITE_ROW) {
            numbers.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(rows, 1)));
            benchmark::DoNotOptimize(sqlite3_column_int64(rows, 0) + sqlite3_column_int64(rows, 2) +
                                     sqlite3_column_int64(rows, 3));
            benchmark::DoNotOptimize(sqlite3_column_text(rows, 4));
        }
        sqlite3_reset(rows);
        if (numbers.size() != std::size_t(2 * kChecks)) state.SkipWithError("not every payment row read");
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
}

void TagAll_Vlmap(benchmark::State& state) {
    company().use();
    API.OPEN();
    for (auto _ : state) {
        vlmap::TagAllVoidable();
        benchmark::DoNotOptimize(TAGQUE.records());
    }
    API.CLOSE();
    if (TAGQUE.records() != std::size_t(kOpenInvoices)) state.SkipWithError("not every open invoice tagged");
    TAGQUE.free();
}

void TagAll_PlainSqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    bench::check(sqlite3_open_v2(company().database().c_str(), &db, SQLITE_OPEN_READONLY, nullptr), db);
    sqlite3_stmt* rows = bench::prepare(
        db, "SELECT InvoiceID FROM APINV WHERE PayStatusFlag = 'O' AND Payments = 0 AND PendingPayments = 0 AND "
            "RetentionBillingsApplied = 0 AND RetentionToBePosted = 0 AND ApprovedAmount <> 0 AND Type <> 'R' "
            "ORDER BY InvoiceID");
    for (auto _ : state) {
        std::vector<uint32_t> ids;
        while (sqlite3_step(rows) == SQLITE_ROW) ids.push_back(uint32_t(sqlite3_column_int64(rows, 0)));
        sqlite3_reset(rows);
        if (ids.size() != std::size_t(kOpenInvoices)) state.SkipWithError("not every open invoice read");
        benchmark::DoNotOptimize(ids);
    }
    sqlite3_finalize(rows);
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(LoadVendorChecks_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadVendorChecks_PlainSqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(TagAll_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(TagAll_PlainSqlite)->Unit(benchmark::kMillisecond);
