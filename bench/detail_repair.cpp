// The repair of subcontract invoices' lines beside plain SQLite in the same
// run: 400,000 posted invoices of which 5,000 are subcontract invoices with
// one line each (every fifth an equipment line whose coding names a
// subcontract line on file). The repair runs in its transaction over
// APDETAIL and APINV; the plain side reads the same first lines, deletes
// them and writes the recoded invoices in one transaction. Each run starts
// from the seeded lines and codings. The lock is held for the whole repair:
// its time is the lock hold time.

#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/store/collation.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "support/company_folder.h"
#include "support/size.h"
#include "vlmap/subcontracts/fix_ap_detail.h"

namespace {

const int kInvoices = bench::sized(400000, 4000);
const int kSubcontracts = bench::sized(5000, 50);

using bench::check;

class Company : public bench::CompanyFolder {
public:
    Company() : CompanyFolder("vlm-bench-detail-repair") {
        seed({&API, &APD, &JCC},
             bench::numbersUpTo(kInvoices) +
                 "INSERT INTO \"APINV\"(\"InvoiceID\",\"VendorID\",\"Type\",\"InvoiceNo\",\"JobID\",\"CostCode\","
                 "\"Posted\",\"PayStatusFlag\",\"ApprovedAmount\") "
                 "SELECT i, i % 300 + 1, CASE WHEN i % " + every() + " = 0 THEN 'S' ELSE 'T' END, 'INV-' || i, "
                 "CASE WHEN i % " + every() + " = 0 THEN '1001' ELSE '' END, "
                 "CASE WHEN i % " + every() + " = 0 THEN '0300S' ELSE '' END, 1, 'O', 10000 FROM n;" +
                 lines() +
                 "INSERT INTO \"JCCOST\"(\"JobID\",\"CostCode\",\"CostType\",\"EntryMask\") "
                 "VALUES ('A1205', '567', 'S', '567S');");
    }
    // The seeded lines and codings back, before a run.
    void restore() const {
        sqlite3* db = open();
        bench::exec(db, "BEGIN; DELETE FROM \"APDETAIL\"; UPDATE \"APINV\" SET \"JobID\" = '1001', "
                        "\"CostCode\" = '0300S' WHERE \"Type\" = 'S';" + lines() + "COMMIT;");
        sqlite3_close(db);
    }
    // Plain SQLite on the company, with the store's collations.
    sqlite3* open() const {
        sqlite3* db = nullptr;
        check(sqlite3_open(database().c_str(), &db), db);
        check(rt::registerCollations(db), db);
        bench::exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
        return db;
    }

private:
    static std::string every() { return std::to_string(kInvoices / kSubcontracts); }
    // One line of each subcontract invoice; every fifth an equipment line.
    static std::string lines() {
        return bench::numbersUpTo(kInvoices) +
               "INSERT INTO \"APDETAIL\"(\"DetailID\",\"InvoiceID\",\"DetailType\",\"EquipmentID\","
               "\"CostCategory\",\"Amount\") "
               "SELECT i, i, CASE WHEN i % (5 * " + every() + ") = 0 THEN 'Equipment' ELSE 'G/L Account' END, "
               "'A' || char(12) || char(5) || '87', 'S', 10000 FROM n WHERE i % " + every() + " = 0;";
    }
};

Company& company() { return bench::company<Company>(); }

void DetailRepair_Vlmap(benchmark::State& state) {
    company().use();
    int deleted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        company().restore();
        API.OPEN();
        APD.OPEN();
        JCC.OPEN();
        state.ResumeTiming();
        const vlmap::DetailRepair repair = vlmap::RepairSubcontractDetail();
        state.PauseTiming();
        if (!repair.completed) state.SkipWithError("the repair did not complete");
        deleted = repair.deleted;
        JCC.CLOSE();
        APD.CLOSE();
        API.CLOSE();
        state.ResumeTiming();
    }
    state.counters["deleted"] = double(deleted);
    state.SetItemsProcessed(int64_t(state.iterations()) * kInvoices);
}

void DetailRepair_Sqlite(benchmark::State& state) {
    int deleted = 0;
    for (auto _ : state) {
        state.PauseTiming();
        company().restore();
        sqlite3* db = company().open();
        state.ResumeTiming();
        bench::exec(db, "BEGIN IMMEDIATE");
        sqlite3_stmt* lines = bench::prepare(
            db, "SELECT i.InvoiceID, (SELECT d.DetailID || char(9) || d.DetailType || char(9) || d.EquipmentID || "
                "char(9) || d.CostCategory FROM APDETAIL d WHERE d.InvoiceID = i.InvoiceID ORDER BY d.DetailID "
                "LIMIT 1) FROM APINV i WHERE i.Type = 'S'");
        sqlite3_stmt* remove = bench::prepare(db, "DELETE FROM APDETAIL WHERE DetailID = ?");
        sqlite3_stmt* recode = bench::prepare(db, "UPDATE APINV SET JobID = ?, CostCode = ? WHERE InvoiceID = ?");
        sqlite3_stmt* onFile =
            bench::prepare(db, "SELECT 1 FROM JCCOST WHERE JobID = ? AND EntryMask = ? AND CostType = 'S'");
        deleted = 0;
        while (sqlite3_step(lines) == SQLITE_ROW) {
            if (sqlite3_column_type(lines, 1) == SQLITE_NULL) continue;
            const std::string row = reinterpret_cast<const char*>(sqlite3_column_text(lines, 1));
            std::string parts[4];
            std::size_t at = 0;
            for (int k = 0; k < 4; ++k) {
                const std::size_t tab = row.find('\t', at);
                parts[k] = row.substr(at, tab == std::string::npos ? std::string::npos : tab - at);
                at = tab == std::string::npos ? row.size() : tab + 1;
            }
            if (parts[1] == "Equipment") {
                std::string category = parts[3];
                category.resize(10, ' ');
                const vlmap::EquipmentCoding coding = vlmap::DecodeEquipmentLine(parts[2], category);
                const std::string code = coding.costCode.substr(0, coding.costCode.find_last_not_of(' ') + 1);
                sqlite3_bind_text(onFile, 1, coding.job.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(onFile, 2, code.c_str(), -1, SQLITE_TRANSIENT);
                const bool found = sqlite3_step(onFile) == SQLITE_ROW;
                sqlite3_reset(onFile);
                if (!found) continue;
                sqlite3_bind_text(recode, 1, coding.job.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_text(recode, 2, code.c_str(), -1, SQLITE_TRANSIENT);
                sqlite3_bind_int64(recode, 3, sqlite3_column_int64(lines, 0));
                bench::run(recode, db);
            }
            sqlite3_bind_int64(remove, 1, std::stoll(parts[0]));
            bench::run(remove, db);
            ++deleted;
        }
        for (sqlite3_stmt* s : {lines, remove, recode, onFile}) sqlite3_finalize(s);
        bench::exec(db, "COMMIT");
        state.PauseTiming();
        sqlite3_close(db);
        state.ResumeTiming();
    }
    state.counters["deleted"] = double(deleted);
    state.SetItemsProcessed(int64_t(state.iterations()) * kInvoices);
}

BENCHMARK(DetailRepair_Vlmap)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(DetailRepair_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
