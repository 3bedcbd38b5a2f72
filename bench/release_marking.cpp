// Marking the rows of a designed lien release over 500,000 waivers, 200 of
// them tagged: MarkDesignedReleaseRows (the company block read, the tagged
// rows set to 99, then every marked row settled to 1 or 0, in one
// transaction). Beside it, in the same run, plain SQLite does the same with
// two UPDATEs in one transaction. Each run alternates between two sets of
// 200 tags spread over the file, so every run clears the 200 marks the run
// before it set and sets 200 new ones. Both leave exactly the tagged rows
// marked. The company is built once per run.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/files.h"
#include "runtime/store/collation.h"
#include "suite/data/globals_queues.h"
#include "suite/data/payment_files.h"
#include "suite/data/system_files.h"
#include "support/module_company.h"
#include "support/size.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/liens/release_marking.h"

namespace {

const int kWaivers = bench::sized(500000, 5000);
constexpr int kTagged = 200;

using bench::check;
using bench::exec;
using bench::prepare;

// Tag set `set` (0 or 1): 200 ids spread evenly over the file.
std::vector<int64_t> tags(int set) {
    std::vector<int64_t> ids;
    const int step = kWaivers / kTagged;
    for (int k = 0; k < kTagged; ++k) ids.push_back(int64_t(k) * step + 1 + set * (step / 2));
    return ids;
}

class Company : public bench::ModuleCompany {
public:
    Company() : ModuleCompany("vlm-bench-release-marking") {
        std::string marked;  // the second set carries the marks of a release before
        for (int64_t id : tags(1)) marked += (marked.empty() ? "" : ",") + std::to_string(id);
        seedSql(bench::numbersUpTo(kWaivers) +
                "INSERT INTO APLIEN(RECORDID, VendorID, CheckNumber, JobID, Amount, CurrentRun, Print) "
                "SELECT i, i % 5000 + 1, CAST(10000 + i / 3 AS TEXT), 'J' || (i % 200 + 1), (i % 1000) * 100, "
                "i % 10 = 0, i IN (" + marked + ") FROM n;"
                "INSERT INTO SYSTEMS(COMPANYNAME, ADDRESS1, City, State, ZipCode, PHONE) "
                "VALUES ('Harbour Builders', '12 Dock Road', 'Portland', 'OR', '97201', '503-555-0100');");
        rt::setCurrentFolder(folder().string());
        vlmap::LoadModule({"bench"});
    }
    ~Company() { vlmap::UnloadModule(); }
};

Company& company() { return bench::company<Company>(); }

// The ids marked 1, or a note that some row holds another mark.
std::vector<int64_t> marked(sqlite3* db) {
    std::vector<int64_t> ids;
    sqlite3_stmt* s = prepare(db, "SELECT RECORDID, Print FROM APLIEN WHERE Print <> 0 ORDER BY RECORDID");
    while (sqlite3_step(s) == SQLITE_ROW) ids.push_back(sqlite3_column_int64(s, 1) == 1 ? sqlite3_column_int64(s, 0) : -1);
    sqlite3_finalize(s);
    return ids;
}

void MarkRelease_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    check(rt::registerCollations(db), db);
    std::string list;
    for (int k = 0; k < kTagged; ++k) list += k ? ",?" : "?";
    sqlite3_stmt* tag = prepare(db, "UPDATE APLIEN SET Print = 99 WHERE RECORDID IN (" + list + ")");
    sqlite3_stmt* settle =
        prepare(db, "UPDATE APLIEN SET Print = CASE Print WHEN 99 THEN 1 ELSE 0 END WHERE Print <> 0");
    int set = 0;
    for (auto _ : state) {
        const std::vector<int64_t> ids = tags(set);
        exec(db, "BEGIN IMMEDIATE");
        for (int k = 0; k < kTagged; ++k) sqlite3_bind_int64(tag, k + 1, ids[k]);
        bench::run(tag, db);
        bench::run(settle, db);
        exec(db, "COMMIT");
        set = 1 - set;
    }
    if (marked(db) != tags(1 - set)) state.SkipWithError("plain SQLite left other marks than the tags");
    sqlite3_finalize(settle);
    sqlite3_finalize(tag);
    sqlite3_close(db);
    state.SetItemsProcessed(int64_t(state.iterations()) * kWaivers);
}

void MarkRelease_Vlmap(benchmark::State& state) {
    company().use();
    if (APLW.OPEN() != 0 || SYS.OPEN() != 0) {
        state.SkipWithError("the files did not open");
        return;
    }
    int set = 0;
    for (auto _ : state) {
        TAGQUE.free();
        for (int64_t id : tags(set)) {
            TAGQUE.TAGQUE = id;
            TAGQUE.add();
        }
        vlmap::MarkDesignedReleaseRows();
        set = 1 - set;
    }
    TAGQUE.free();
    SYS.CLOSE();
    APLW.CLOSE();
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    if (marked(db) != tags(1 - set)) state.SkipWithError("the marking left other marks than the tags");
    sqlite3_close(db);
    state.SetItemsProcessed(int64_t(state.iterations()) * kWaivers);
}

}  // namespace

BENCHMARK(MarkRelease_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(MarkRelease_Vlmap)->Unit(benchmark::kMillisecond);
