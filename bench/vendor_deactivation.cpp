// The candidates of the vendor deactivation beside plain SQLite in the same
// run: 30,000 vendors (every tenth inactive) with 300,000 posted invoices,
// the cutoff leaving some 17,000 of them listed. The plain side reads the
// vendors and asks the vendor index of the invoices for each active
// vendor's latest invoice and paid date, then sorts the rows by name; the
// ratio of the pair is the figure to watch. The company is built once per
// run, in a temporary folder.

#include <algorithm>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "suite/data/invoice_files.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"
#include "support/size.h"
#include "vlmap/vendors/deactivation_list.h"

namespace {

const int kVendors = bench::sized(30000, 300);
const int kInvoices = bench::sized(300000, 3000);
constexpr int kCutoff = 80700;  // vendors numbered a multiple of 3 have nothing later

using bench::check;

class Company : public bench::CompanyFolder {
public:
    Company() : CompanyFolder("vlm-bench-deactivation") {
        API.CREATE();
        APV.CREATE();
        APV.OPEN();
        for (int n = 1; n <= kVendors; ++n) {
            APV.CLEAR();
            APV.VendorID = uint32_t(n);
            APV.VendorName = "Vendor " + std::to_string((n * 7919) % kVendors) + " Supply";
            APV.Active = n % 10 == 0 ? 0 : 1;
            if (APV.ADD() != 0) throw std::runtime_error("a vendor could not be added");
        }
        APV.CLOSE();
        // Ten invoices a vendor, in a shuffled id order; the dates of the
        // vendors numbered a multiple of 3 end before the cutoff, the others'
        // spread around it; a third of the invoices are paid 30 days later.
        sqlite3* db = nullptr;
        check(sqlite3_open(database().c_str(), &db), db);
        const std::string insert =
            "PRAGMA journal_mode=WAL; BEGIN;"
            "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
            std::to_string(kInvoices - 1) +
            ") INSERT INTO \"APINV\"(\"InvoiceID\",\"VendorID\",\"InvoiceNo\",\"InvoiceDate\",\"PaidDate\","
            "\"Type\",\"PayStatusFlag\") "
            "SELECT (i * 7919) % " + std::to_string(kInvoices) + " + 1, v, 'INV-' || i, d, "
            "CASE WHEN i % 3 = 0 THEN d + 30 ELSE 0 END, 'T', CASE WHEN i % 3 = 0 THEN 'P' ELSE 'O' END "
            "FROM (SELECT i, i % " + std::to_string(kVendors) + " + 1 AS v, "
            "CASE WHEN (i % " + std::to_string(kVendors) + " + 1) % 3 = 0 THEN 80000 + i * 37 % 600 "
            "ELSE 80000 + i * 37 % 1500 END AS d FROM n); COMMIT;";
        check(sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr), db);
        sqlite3_close(db);
    }
};

Company& company() { return bench::company<Company>(); }

void DeactivationList_Vlmap(benchmark::State& state) {
    company().use();
    APV.OPEN();
    API.OPEN();
    std::size_t listed = 0;
    for (auto _ : state) listed = vlmap::BuildDeactivationList(kCutoff).size();
    state.counters["listed"] = double(listed);
    state.SetItemsProcessed(int64_t(state.iterations()) * kVendors);
    API.CLOSE();
    APV.CLOSE();
}

struct PlainRow {
    uint32_t vendorID;
    std::string name;
    int lastActivity;
};

void DeactivationList_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* vendors = nullptr;
    sqlite3_stmt* latest = nullptr;
    check(sqlite3_prepare_v2(db, "SELECT VendorID, VendorName, Active FROM APVENDOR", -1, &vendors, nullptr), db);
    check(sqlite3_prepare_v2(db, "SELECT MAX(InvoiceDate), MAX(PaidDate) FROM APINV WHERE VendorID = ?", -1, &latest,
                             nullptr),
          db);
    std::size_t listed = 0;
    for (auto _ : state) {
        std::vector<PlainRow> rows;
        while (sqlite3_step(vendors) == SQLITE_ROW) {
            if (sqlite3_column_int(vendors, 2) == 0) continue;
            const uint32_t id = uint32_t(sqlite3_column_int64(vendors, 0));
            sqlite3_bind_int64(latest, 1, id);
            sqlite3_step(latest);
            const int invoiced = sqlite3_column_int(latest, 0);
            const int paid = sqlite3_column_int(latest, 1);
            sqlite3_reset(latest);
            if (invoiced > kCutoff || paid > kCutoff) continue;
            rows.push_back({id, reinterpret_cast<const char*>(sqlite3_column_text(vendors, 1)), std::max(invoiced, paid)});
        }
        sqlite3_reset(vendors);
        std::stable_sort(rows.begin(), rows.end(), [](const PlainRow& a, const PlainRow& b) { return a.name < b.name; });
        listed = rows.size();
    }
    state.counters["listed"] = double(listed);
    state.SetItemsProcessed(int64_t(state.iterations()) * kVendors);
    sqlite3_finalize(latest);
    sqlite3_finalize(vendors);
    sqlite3_close(db);
}

BENCHMARK(DeactivationList_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(DeactivationList_Sqlite)->Unit(benchmark::kMillisecond);

}  // namespace
