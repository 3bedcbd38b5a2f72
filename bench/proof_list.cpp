// The proof list's data pass over 2,000 invoices in four tagged batches with
// both duplicate checks and the overpayment check on: 20 vendors with 1,000
// to 20,000 posted invoices each, 10 jobs with 5,000 cost lines each, every
// fourth invoice a subcontract, two lines per invoice. Beside it, plain
// SQLite in the same run reads per printed invoice its vendor's batch
// invoices and posted invoices with one indexed SELECT each, and per
// subcontract invoice or line its job's cost lines, comparing alike. The
// pages are not drawn; the ratio to the plain side is the figure to watch.

#include <algorithm>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/globals_queues.h"
#include "suite/data/invoice_files.h"
#include "suite/data/report_files.h"
#include "support/module_company.h"
#include "support/size.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/reports/proof_rows.h"

namespace {

// Times the checks that batch invoices go through for a list, once through the vlmap calls and
// once as plain SQL over the same database. ProofCompany fills the tables by arithmetic on a
// number sequence, so the row number decides which invoices repeat a number or an amount and which
// cost lines are near their budget. Both benchmarks count duplicates in findings and exceeded
// budgets in overpaid, and report the counts of their last pass. The code shows these counters but
// does not compare them.
const int kInvoices = bench::sized(2000, 40);
const int kVendors = bench::sized(20, 4);
const int kPostedStep = bench::sized(1000, 20);  // vendor v has v times this many posted invoices
const int kJobs = bench::sized(10, 2);
const int kCostLines = bench::sized(5000, 50);
constexpr int kBatches = 4;

using bench::check;
using bench::exec;
using bench::prepare;

class ProofCompany : public bench::ModuleCompany {
public:
    ProofCompany() : ModuleCompany("vlm-bench-proof") {
        const std::string vendors = std::to_string(kVendors), jobs = std::to_string(kJobs);
        // The sequence has to reach the largest set of rows: 4,000 lines, 20,000 posted invoices
        // of the last vendor or 5,000 cost lines, so 20,000. Each insert cuts it with its own
        // WHERE; a sequence too short would leave rows out without an error.
        const std::string n = bench::numbersUpTo(std::max({kInvoices * 2, kVendors * kPostedStep, kCostLines}));
        // WAL is set before BEGIN because SQLite does not change to it inside a transaction.
        std::string sql = "PRAGMA journal_mode=WAL; BEGIN;";
        // Every fourth invoice a subcontract on its job's code; every fiftieth
        // repeats the number of a posted invoice of its vendor, every fortieth
        // an amount its vendor's posted invoices have.
        // Amounts are stored in cents.
        sql += n + "INSERT INTO APINVB(InvoiceID, BatchNo, VendorID, Type, InvoiceNo, JobID, CostCode, ApprovedAmount) "
               "SELECT i, CAST(i % " + std::to_string(kBatches) + " + 1 AS TEXT), i % " + vendors + " + 1, "
               "CASE WHEN i % 4 = 0 THEN 'S' ELSE 'T' END, "
               "CASE WHEN i % 50 = 0 THEN 'P-' || (i % " + vendors + " + 1) || '-' || i ELSE 'B-' || i END, "
               "'J' || (i % " + jobs + "), CASE WHEN i % 4 = 0 THEN printf('%05dS', i % " +
               std::to_string(kCostLines) + ") ELSE '' END, "
               "CASE WHEN i % 40 = 0 THEN (i % 997) * 100 + 25 ELSE (i % 1000) * 100 + 50 END "
               "FROM n WHERE i <= " + std::to_string(kInvoices) + ";";
        sql += n + "INSERT INTO APDETB(DetailID, InvoiceID, DetailType, JobID, CostCode, Amount) "
               "SELECT i, (i + 1) / 2, 'Job', 'J' || (i % " + jobs + "), printf('%05dS', i % " +
               std::to_string(kCostLines) + "), 10000 FROM n WHERE i <= " + std::to_string(kInvoices * 2) + ";";
        // Ids start at a million times the vendor, which keeps the vendors apart as long as none
        // has a million invoices. Batch invoice 50 belongs to vendor 11 and is numbered P-11-50, a
        // number this loop also writes for that vendor.
        for (int v = 1; v <= kVendors; ++v)
            sql += n + "INSERT INTO APINV(InvoiceID, VendorID, InvoiceNo, ApprovedAmount, FPPosted, Posted) "
                   "SELECT " + std::to_string(1000000 * v) + " + i, " + std::to_string(v) + ", 'P-" +
                   std::to_string(v) + "-' || i, (i % 997) * 100 + 25, 12, 1 FROM n WHERE i <= " +
                   std::to_string(v * kPostedStep) + ";";
        // Every third code starts at 95,000 of a 100,000 budget, so a line of 10,000 takes it to
        // 105,000 and over; on the other codes the same line stays under.
        for (int j = 0; j < kJobs; ++j)
            sql += n + "INSERT INTO JCCOST(JobID, CostCode, CostType, CostGroup, EntryMask, CurrentBudget, CostToDate) "
                   "SELECT 'J" + std::to_string(j) + "', printf('%05dS', i), '', '', printf('%05dS', i), 100000, "
                   "CASE WHEN i % 3 = 0 THEN 95000 ELSE 0 END FROM n WHERE i <= " + std::to_string(kCostLines) + ";";
        sql += "COMMIT;";
        sqlite3* db = openDatabase();
        exec(db, sql);
        sqlite3_close(db);
        rt::setCurrentFolder(folder().string());
        vlmap::LoadModule({"bench"});
    }
    ~ProofCompany() { vlmap::UnloadModule(); }
};

ProofCompany& company() { return bench::company<ProofCompany>(); }

struct Counts {
    long long findings = 0, overpaid = 0;
};

void ProofList_Vlmap(benchmark::State& state) {
    company().use();
    vlmap::ProcedureFiles files{Access.LIMLIST, Access.APBATCH,  Access.APINVB,   Access.APIBALIAS, Access.APDETB,
                                Access.APINV,   Access.APVENDOR, Access.JCHEADER, Access.JCCOST};
    if (!files.Open()) state.SkipWithError("the files did not open");
    APL.CLEAR();
    APL.LimitID = 1;
    APL.NonJob = 1;
    APL.InvoiceType = "B";
    APL.PrintOrder = "E";
    APL.DuplicateNumber = APL.DuplicateAmount = APL.Overpayments = 1;
    // Matches the length of the seeded codes, five digits and an S, as in 00007S.
    COSTCODELEN = 6;
    // Tags left by earlier code are dropped first, so exactly batches 1 to 4 are tagged, the
    // numbers the seed puts in BatchNo.
    TAGQUE.free();
    for (int batch = 1; batch <= kBatches; ++batch) {
        TAGQUE.TAGQUE = batch;
        TAGQUE.add();
    }
    Counts counts;
    for (auto _ : state) {
        // Reset for each pass so the counters show one pass, not a sum that grows with the
        // iteration count.
        counts = {};
        vlmap::reports::ProofChecks checks;
        for (const vlmap::reports::ProofRow& row : vlmap::reports::SelectProofRows()) {
            APIB.CLEAR();
            APIB.InvoiceID = row.reference;
            if (APIB.GET(APIB.key("KEYINVOICEID")) != 0) continue;
            const APINVBRecord invoice = APIB.record();
            counts.findings += static_cast<long long>(checks.Duplicates(invoice).size());
            if (invoice.Type == "S") counts.overpaid += !checks.SubcontractOverpayment(invoice).empty();
            APDB.CLEAR();
            APDB.InvoiceID = invoice.InvoiceID;
            const rt::KeyRef key = APDB.key("KEYINVOICEID");
            if (APDB.SET(key, key) != 0) continue;
            // Ends when NEXT fails or when the row read belongs to another invoice. A subcontract
            // can add to overpaid up to three times, once for itself and once for each of its two
            // lines.
            while (APDB.NEXT() == 0 && APDB.InvoiceID == invoice.InvoiceID)
                counts.overpaid += !checks.Overpayment(APDB.JobID.str(), APDB.CostCode, APDB.Amount.value(), false).empty();
        }
    }
    state.counters["findings"] = double(counts.findings);
    state.counters["overpaid"] = double(counts.overpaid);
    state.SetItemsProcessed(int64_t(state.iterations()) * kInvoices);
}

std::string text(sqlite3_stmt* s, int column) {
    const unsigned char* t = sqlite3_column_text(s, column);
    // SQLite returns a null pointer for an SQL NULL, which becomes an empty string here. The copy
    // matters because the pointer dies with the next step or reset of the statement.
    return t ? reinterpret_cast<const char*>(t) : "";
}

// The cost lines of `job` that `code` names and that `amount` takes over budget.
bool overBudget(sqlite3_stmt* costs, const std::string& job, const std::string& code, const rt::Decimal& amount) {
    bool over = false;
    sqlite3_bind_text(costs, 1, job.c_str(), -1, SQLITE_TRANSIENT);
    // Reads every cost line of the job even after a match. The comparison is strict: 90,000 spent
    // plus 10,000 on a budget of 100,000 is not over.
    while (sqlite3_step(costs) == SQLITE_ROW)
        if (text(costs, 0) == code &&
            rt::Decimal::fromText(text(costs, 2)) + amount > rt::Decimal::fromText(text(costs, 1)))
            over = true;
    sqlite3_reset(costs);
    return over;
}

void ProofList_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    sqlite3_stmt* invoices = prepare(db, "SELECT InvoiceID, VendorID, InvoiceNo, ApprovedAmount, Type, JobID, CostCode "
                                         "FROM APINVB WHERE BatchNo IN ('1', '2', '3', '4') ORDER BY InvoiceID");
    sqlite3_stmt* batchKnown =
        prepare(db, "SELECT InvoiceID, InvoiceNo, ApprovedAmount, Posted, FPPosted, BatchNo FROM APINVB WHERE VendorID = ?1");
    sqlite3_stmt* postedKnown =
        prepare(db, "SELECT InvoiceID, InvoiceNo, ApprovedAmount, FPPosted FROM APINV WHERE VendorID = ?1");
    sqlite3_stmt* lines = prepare(db, "SELECT JobID, CostCode, Amount FROM APDETB WHERE InvoiceID = ?1");
    sqlite3_stmt* costs = prepare(db, "SELECT EntryMask, CurrentBudget, CostToDate FROM JCCOST WHERE JobID = ?1");
    Counts counts;
    for (auto _ : state) {
        counts = {};
        std::vector<std::pair<std::string, rt::Decimal>> subcontracts;
        while (sqlite3_step(invoices) == SQLITE_ROW) {
            const sqlite3_int64 id = sqlite3_column_int64(invoices, 0);
            const std::string number = text(invoices, 2), amount = text(invoices, 3);
            for (sqlite3_stmt* known : {batchKnown, postedKnown}) {
                sqlite3_bind_int64(known, 1, sqlite3_column_int64(invoices, 1));
                while (sqlite3_step(known) == SQLITE_ROW) {
                    // The batch table holds the invoice itself, which would otherwise count as its
                    // own duplicate. Other batch rows can match: invoices 1 and 1001 both belong
                    // to vendor 2 and have the amount 150.
                    if (known == batchKnown && sqlite3_column_int64(known, 0) == id) continue;
                    counts.findings += text(known, 1) == number;
                    counts.findings += text(known, 2) == amount;
                }
                sqlite3_reset(known);
            }
            if (text(invoices, 4) == "S") {
                const std::string key = text(invoices, 5) + "|" + text(invoices, 6);
                // Starts from this invoice and adds the earlier subcontracts of the pass on the
                // same job and code. With 300 before and 200 now, the budget is tested with 500.
                // The current amount joins the list only afterwards, so it is not counted twice.
                rt::Decimal sofar = rt::Decimal::fromText(amount);
                for (auto& [seen, sum] : subcontracts)
                    if (seen == key) sofar += sum;
                subcontracts.emplace_back(key, rt::Decimal::fromText(amount));
                counts.overpaid += overBudget(costs, text(invoices, 5), text(invoices, 6), sofar);
            }
            sqlite3_bind_int64(lines, 1, id);
            while (sqlite3_step(lines) == SQLITE_ROW)
                counts.overpaid += overBudget(costs, text(lines, 0), text(lines, 1), rt::Decimal::fromText(text(lines, 2)));
            sqlite3_reset(lines);
        }
        sqlite3_reset(invoices);
    }
    state.counters["findings"] = double(counts.findings);
    state.counters["overpaid"] = double(counts.overpaid);
    state.SetItemsProcessed(int64_t(state.iterations()) * kInvoices);
    // sqlite3_close refuses while statements are still open, so they are finalized first.
    for (sqlite3_stmt* s : {invoices, batchKnown, postedKnown, lines, costs}) sqlite3_finalize(s);
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(ProofList_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(ProofList_Sqlite)->Unit(benchmark::kMillisecond);
