// Accepting the cost code of a subcontract on the retention payment invoice
// form: the prior billings over 5,000 batch invoices of the job, the retained
// amount over the subcontract's 300 posted invoices, the release lines
// rebuilt (300 deleted, 300 written) and the list's first fill with one
// keyed APINV read per line; beside plain SQLite reading and writing the
// same rows (the prior billings summed by SQL, as the store sums them). The
// ratio is the figure to watch. The company is built once per run.

#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/files.h"
#include "runtime/store/read_group.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "support/module_company.h"
#include "support/size.h"
#include "vlmap/batches/services.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/invoices/ret_release.h"

namespace {

// Times the acceptance of a cost code for one invoice, through the vlmap calls and through
// hand-written SQL. A pass sums what other batch invoices billed on the job and code, gathers the
// posted invoices with an amount still retained, replaces the invoice's lines with one for each of
// them, then reads the lines back with the invoice behind each. Both benchmarks use the same
// company and invoice number, so a pass deletes the lines that the pass before it left, whichever
// benchmark that was.
const int kPosted = bench::sized(300, 10);
const int kBatchInvoices = bench::sized(5000, 100);
// Lies outside the seeded ids, 1 to 300 posted and 1,001 to 6,000 in batches, so leaving this
// invoice out of the prior billings drops none of the seeded rows.
constexpr uint32_t kInvoice = 900000;

using bench::check;
using bench::exec;

class RetentionCompany : public bench::ModuleCompany {
public:
    RetentionCompany() : ModuleCompany("vlm-bench-retention") {
        sqlite3* db = openDatabase();
        // Each posted invoice holds back 1,000 with 100 applied, so all 300 have 900 outstanding
        // and get a release line. Of the batch invoices, only every sixth is both of type S and on
        // 0300S: 833 of 5,000, or 208,250 at 250 each.
        exec(db, "PRAGMA journal_mode=WAL; BEGIN;" + bench::numbersUpTo(kPosted) +
                     "INSERT INTO APINV(InvoiceID, InvoiceNo, InvoiceDate, Type, Posted, FPPosted, JobID, CostCode, "
                     "ApprovedAmount, Retention, RetentionBillingsApplied) SELECT i, 'S-' || i, 80000 + i, 'S', 1, "
                     "5, '100000', '0300S', 10000, 1000, 100 FROM n;" +
                     bench::numbersUpTo(kBatchInvoices) +
                     "INSERT INTO APINVB(InvoiceID, BatchNo, VendorID, Type, JobID, CostCode, ApprovedAmount) "
                     "SELECT 1000 + i, '1', 1, CASE WHEN i % 2 = 0 THEN 'S' ELSE 'T' END, '100000', "
                     "CASE WHEN i % 3 = 0 THEN '0300S' ELSE '0400S' END, 250 FROM n;"
                     "INSERT INTO JCCOST(JobID, CostCode, EntryMask, CurrentBudget, CostToDate) VALUES "
                     "('100000', '0300', '0300S', 3000000, 1000000); COMMIT;");
        sqlite3_close(db);
        rt::setCurrentFolder(folder().string());
        vlmap::LoadModule({"bench"});
    }
    ~RetentionCompany() { vlmap::UnloadModule(); }
};

RetentionCompany& company() { return bench::company<RetentionCompany>(); }

void AcceptCostCode_Vlmap(benchmark::State& state) {
    company().use();
    vlmap::ProcedureFiles files{Access.APINVB, Access.APIBALIAS, Access.APINV, Access.APDETB, Access.JCCOST};
    if (!files.Open()) state.SkipWithError("the files did not open");
    vlmap::RetentionFigures figures;
    rt::Decimal shown;
    for (auto _ : state) {
        // Sets up the invoice and its cost code afresh in every pass, so a pass does not depend on
        // what the one before left in these fields.
        APIB.CLEAR();
        APIB.InvoiceID = kInvoice;
        APIB.JobID = "100000";
        APIB.CostCode = "0300S";
        JCC.JobID = "100000";
        JCC.EntryMask = "0300S";
        if (JCC.GET(JCC.key("KEYJOBCODETYPE")) != 0) state.SkipWithError("no cost code");
        vlmap::LoadContractFigures(figures);
        vlmap::CalcRetainedToDate(figures);
        vlmap::RebuildReleaseLines(figures);
        int rows = 0;
        rt::ReadGroup fill;  // the list's browse reads its rows and their invoices in one read
        vlmap::ReadInvoiceRows(APDB, kInvoice, [&] {
            shown += vlmap::ReadReleasedInvoice(APDB.RecInvID).remaining;
            ++rows;
            return true;
        });
        // Too few lines and too many both fail here, so a rebuild that left the old lines in place
        // would show.
        if (rows != kPosted) state.SkipWithError("not every line was written");
    }
    benchmark::DoNotOptimize(shown);
    state.SetItemsProcessed(int64_t(state.iterations()) * kPosted);
}

void AcceptCostCode_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    auto prepare = [&](const char* sql) {
        sqlite3_stmt* s = nullptr;
        check(sqlite3_prepare_v2(db, sql, -1, &s, nullptr), db);
        return s;
    };
    sqlite3_stmt* prior = prepare("SELECT SUM(ApprovedAmount) FROM APINVB WHERE JobID = '100000' AND "
                                  "CostCode = '0300S' AND Type = 'S' AND InvoiceID <> ?1");
    sqlite3_stmt* retained = prepare("SELECT InvoiceID, Posted, Retention, RetentionBillingsApplied FROM APINV WHERE "
                                     "JobID = '100000' AND CostCode = '0300S' ORDER BY JobID, CostCode, rowid");
    sqlite3_stmt* drop = prepare("DELETE FROM APDETB WHERE InvoiceID = ?1");
    sqlite3_stmt* insert = prepare("INSERT INTO APDETB(DetailID, InvoiceID, RecInvID, AmtRec) VALUES (?1, ?2, ?3, ?4)");
    sqlite3_stmt* lines = prepare("SELECT DetailID, RecInvID, AmtRec FROM APDETB WHERE InvoiceID = ?1 ORDER BY "
                                  "InvoiceID, rowid");
    sqlite3_stmt* earlier = prepare("SELECT InvoiceNo, InvoiceDate, ApprovedAmount, Retention, "
                                    "RetentionBillingsApplied FROM APINV WHERE InvoiceID = ?1");
    // Ids restart here each time the function is called. That works because every pass deletes the
    // invoice's lines before it inserts, so the ids of an earlier call are free again.
    int64_t detail = 50000000;
    double shown = 0;
    for (auto _ : state) {
        sqlite3_bind_int64(prior, 1, kInvoice);
        // An aggregate query gives one row even when nothing matches; the sum is then NULL and
        // reads as 0.
        const int64_t billed = sqlite3_step(prior) == SQLITE_ROW ? sqlite3_column_int64(prior, 0) : 0;
        sqlite3_reset(prior);
        // The outstanding amounts are collected and the read is reset before the transaction
        // starts, so the inserts do not run under an open read of APINV.
        std::vector<std::pair<int64_t, double>> held;
        while (sqlite3_step(retained) == SQLITE_ROW) {
            const double outstanding = sqlite3_column_double(retained, 2) - sqlite3_column_double(retained, 3);
            // Only invoices with Posted 1 and something left count: 1,000 less 100 gives 900. The
            // test against zero lets negative amounts through as well.
            if (sqlite3_column_int(retained, 1) == 1 && outstanding != 0)
                held.emplace_back(sqlite3_column_int64(retained, 0), outstanding);
        }
        sqlite3_reset(retained);
        // One transaction around the delete and the inserts means one commit for 300 lines and not
        // one for each statement, and no other connection sees the lines half replaced.
        exec(db, "BEGIN");
        sqlite3_bind_int64(drop, 1, kInvoice);
        sqlite3_step(drop);
        sqlite3_reset(drop);
        for (const auto& [id, outstanding] : held) {
            sqlite3_bind_int64(insert, 1, ++detail);
            sqlite3_bind_int64(insert, 2, kInvoice);
            sqlite3_bind_int64(insert, 3, id);
            sqlite3_bind_double(insert, 4, outstanding);
            if (sqlite3_step(insert) != SQLITE_DONE) state.SkipWithError(sqlite3_errmsg(db));
            sqlite3_reset(insert);
        }
        exec(db, "COMMIT");
        int rows = 0;
        sqlite3_bind_int64(lines, 1, kInvoice);
        while (sqlite3_step(lines) == SQLITE_ROW) {
            sqlite3_bind_int64(earlier, 1, sqlite3_column_int64(lines, 1));
            // A line whose invoice is not found adds nothing to shown but still counts as a row.
            if (sqlite3_step(earlier) == SQLITE_ROW)
                shown += sqlite3_column_double(earlier, 3) - sqlite3_column_double(earlier, 4);
            sqlite3_reset(earlier);
            ++rows;
        }
        sqlite3_reset(lines);
        if (rows != kPosted) state.SkipWithError("not every line was written");
        benchmark::DoNotOptimize(billed);
    }
    benchmark::DoNotOptimize(shown);
    state.SetItemsProcessed(int64_t(state.iterations()) * kPosted);
    for (sqlite3_stmt* s : {prior, retained, drop, insert, lines, earlier}) sqlite3_finalize(s);
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(AcceptCostCode_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(AcceptCostCode_Sqlite)->Unit(benchmark::kMillisecond);
