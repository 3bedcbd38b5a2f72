// The vendor browse and the vendor-name list over 30,000 vendors, each
// beside plain SQLite reading the same rows in the same run:
//   - BrowseAPVendor opened on its first page and closed, run by a scripted
//     user, against one SELECT of the first page's rows in name order;
//   - the browse paged down through every vendor, against one SELECT of
//     every listed column of every vendor in name order stepped through;
//   - the vendor-name list filled on the browse's closing refill, against
//     one SELECT of the names, numbers and active flags in name order.
// The ratio of each pair is the figure to watch. The company is built once
// per run, in a temporary folder.

#include <filesystem>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/ui/scripted_user.h"
#include "support/vendor_company.h"
#include "runtime/window/keys.h"
#include "suite/data/globals.h"
#include "suite/data/vendor_files.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/vendors/browse_ap_vendor.h"
#include "vlmap/vendors/vendor_name_list.h"

namespace {

using bench::check;
using bench::kListedVendors;
using bench::kPageRows;
using bench::kVendors;

bench::VendorCompany& company() { return bench::company<bench::VendorCompany>(); }

// Runs the vendor browse: the keys on its list, then Close.
void runBrowse(benchmark::State& state, int pageDowns) {
    company().use();
    for (auto _ : state) {
        rt::ScriptedUser user;
        rt::ThreadUserPort port(user);
        user.deadline(1000000).window("Accounts Payable Vendors");
        for (int i = 0; i < pageDowns; ++i) user.key("?Browse:1", rt::keys::PgDn);
        user.press("?Close");
        BrowseAPVendor();
        if (!user.finished()) state.SkipWithError("the script did not run to its end");
    }
}

// Steps through `sql` once per iteration, reading every column as text.
void runSqlite(benchmark::State& state, const char* sql) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    check(sqlite3_exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr), db);
    sqlite3_stmt* scan = nullptr;
    check(sqlite3_prepare_v2(db, sql, -1, &scan, nullptr), db);
    std::size_t bytes = 0;
    int64_t rows = 0;
    for (auto _ : state) {
        while (sqlite3_step(scan) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(scan); ++c)
                bytes += std::string(reinterpret_cast<const char*>(sqlite3_column_text(scan, c))).size();
            ++rows;
        }
        sqlite3_reset(scan);
    }
    benchmark::DoNotOptimize(bytes);
    state.SetItemsProcessed(rows);
    sqlite3_finalize(scan);
    sqlite3_close(db);
}

void OpenBrowse_Vlmap(benchmark::State& state) { runBrowse(state, 0); }

void OpenBrowse_Sqlite(benchmark::State& state) {
    const std::string firstPage = std::string(kListedVendors) + " LIMIT " + std::to_string(kPageRows);
    runSqlite(state, firstPage.c_str());
}

void PageThroughEveryVendor_Vlmap(benchmark::State& state) {
    runBrowse(state, kVendors / kPageRows);
    state.SetItemsProcessed(int64_t(state.iterations()) * kVendors);
}

void PageThroughEveryVendor_Sqlite(benchmark::State& state) { runSqlite(state, kListedVendors); }

void VendorNameListFill_Vlmap(benchmark::State& state) {
    company().use();
    // The browse that refills the list has the vendor file open, and with it
    // the thread's connection to the company: the fill reads, it does not
    // connect (the plain side keeps its connection open too).
    APV.OPEN();
    for (auto _ : state) {
        vlmap::VendorNameList.Free();
        if (!vlmap::VendorNameList.FillWhenEmpty({1, 1})) state.SkipWithError("the list was not filled");
    }
    APV.CLOSE();
    state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(vlmap::VendorNameList.records()));
}

void VendorNameListFill_Sqlite(benchmark::State& state) {
    runSqlite(state, "SELECT \"VendorName\",\"VendorID\",\"Active\" FROM \"APVENDOR\" "
                     "ORDER BY \"VendorName\" COLLATE NOCASE");
}

}  // namespace

BENCHMARK(OpenBrowse_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenBrowse_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(PageThroughEveryVendor_Vlmap)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(PageThroughEveryVendor_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(VendorNameListFill_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(VendorNameListFill_Sqlite)->Unit(benchmark::kMillisecond);
