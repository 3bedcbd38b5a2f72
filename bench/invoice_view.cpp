// A view of 1,000,000 invoices joined to their vendors, read in invoice
// order to its end, beside the same join read by plain SQLite in the same
// run: every column of both files, each by its stored type.
//
// The view's counter peak_growth_MB is how far the process's peak resident
// memory rose over the read above what it held before (the peak is reset
// first, through /proc/self/clear_refs): a view holds one chunk of rows,
// never the whole. The company is built once per run, in a temporary folder.

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/store/database.h"
#include "runtime/store/view.h"
#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"
#include "support/memory.h"
#include "support/size.h"

namespace {

const int kInvoices = bench::sized(1000000, 10000);
const int kVendors = bench::sized(2000, 20);

using bench::check;

using bench::resetPeak;
using bench::statusKb;

class Company : public bench::CompanyFolder {
public:
    Company() : CompanyFolder("vlm-bench-invoices") {
        API.CREATE();
        APV.CREATE();
        // The vendors through the store: their name key has a collation of
        // the store's own.
        APV.OPEN();
        for (int n = 1; n <= kVendors; ++n) {
            APV.CLEAR();
            APV.VendorID = uint32_t(n);
            APV.VendorName = "Vendor " + std::to_string(n) + " Supply";
            APV.Phone = "217-555-" + std::to_string(1000 + n);
            APV.Active = 1;
            if (APV.ADD() != 0) throw std::runtime_error("a vendor could not be added");
        }
        APV.CLOSE();
        // The invoices in one plain transaction, in a shuffled id order (every
        // 100th invoice's vendor is not on file).
        sqlite3* db = nullptr;
        check(sqlite3_open(database().c_str(), &db), db);
        check(sqlite3_exec(db,
                           "PRAGMA journal_mode=WAL; BEGIN;"
                           "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < 999999) "
                           "INSERT INTO \"APINV\"(\"InvoiceID\",\"VendorID\",\"InvoiceNo\",\"InvoiceDate\",\"Type\","
                           "\"PayStatusFlag\",\"Description\",\"PreTaxAmount\",\"Payments\") "
                           "SELECT (i * 7919) % 1000000 + 1, CASE WHEN i % 100 = 0 THEN 999999 ELSE i % 2000 + 1 END, "
                           "'INV-' || i, 80000 + i % 3000, 'I', 'O', 'Materials for job ' || (i % 500), "
                           "(i % 100000) * 100 + 37, 0 FROM n; COMMIT;",
                           nullptr, nullptr, nullptr),
              db);
        sqlite3_close(db);
    }
};

Company& company() { return bench::company<Company>(); }

void InvoicesWithVendors_Vlmap(benchmark::State& state) {
    company().use();
    API.OPEN();
    APV.OPEN();
    long before = statusKb("VmRSS");
    resetPeak();
    int64_t rows = 0;
    std::size_t bytes = 0;
    for (auto _ : state) {
        rt::View view(API);
        view.join(APV, APV.key("KEYVENDORID"), {"API:VendorID"}).order(API.key("KEYINVOICEID"));
        if (view.OPEN() != 0 || view.SET() != 0) state.SkipWithError("the view did not open");
        while (view.NEXT() == 0) {
            bytes += API.InvoiceNo.str().size() + APV.VendorName.str().size();
            ++rows;
        }
        view.CLOSE();
    }
    state.counters["peak_growth_MB"] = double(statusKb("VmHWM") - before) / 1024.0;
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(rows);
    APV.CLOSE();
    API.CLOSE();
}

void InvoicesWithVendors_Sqlite(benchmark::State& state) {
    const Company& seeded = company();
    sqlite3* db = nullptr;
    check(sqlite3_open(seeded.database().c_str(), &db), db);
    check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* scan = nullptr;
    check(sqlite3_prepare_v2(db,
                             "SELECT i.*, v.* FROM \"APINV\" AS i LEFT JOIN \"APVENDOR\" AS v "
                             "ON v.\"VendorID\" = i.\"VendorID\" ORDER BY i.\"InvoiceID\"",
                             -1, &scan, nullptr),
          db);
    long before = statusKb("VmRSS");
    resetPeak();
    int64_t rows = 0, sum = 0;
    std::string text;
    for (auto _ : state) {
        while (sqlite3_step(scan) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(scan); ++c) {
                switch (sqlite3_column_type(scan, c)) {
                case SQLITE_INTEGER: sum += sqlite3_column_int64(scan, c); break;
                case SQLITE_FLOAT: sum += int64_t(sqlite3_column_double(scan, c)); break;
                case SQLITE_TEXT:
                    text.assign(reinterpret_cast<const char*>(sqlite3_column_text(scan, c)),
                                std::size_t(sqlite3_column_bytes(scan, c)));
                    sum += int64_t(text.size());
                    break;
                default: break;
                }
            }
            ++rows;
        }
        sqlite3_reset(scan);
    }
    state.counters["peak_growth_MB"] = double(statusKb("VmHWM") - before) / 1024.0;
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(rows);
    sqlite3_finalize(scan);
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(InvoicesWithVendors_Vlmap)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(InvoicesWithVendors_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(1);
