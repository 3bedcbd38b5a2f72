// The subcontract status reports' data pass beside plain SQLite in the same
// run: 2,000 jobs of 100 cost lines each (15 % subcontracts), 150,000 posted
// invoices (every fifth a subcontract invoice filed under one of its job's
// subcontracts, with a posted payment) and 1,000,000 distribution lines on
// their invoice's job (every third paid by a posted share). The pass selects
// the subcontract lines, reads each job's invoices once, works out every
// line's entries and totals and accrues every job, reading as a report's
// tick does (in one read group); the plain side sums the
// same nets and payments per job and cost code with one GROUP BY over APINV
// and one over APDETAIL joined to its summed posted shares. Both check the
// nets of the subcontract lines against each other. No page is drawn.

#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/store/collation.h"
#include "runtime/store/read_group.h"
#include "runtime/text.h"
#include "suite/data/access.h"
#include "suite/data/report_files.h"
#include "support/module_company.h"
#include "support/size.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/subcontracts/status_data.h"
#include "vlmap/subcontracts/status_formats.h"

namespace {

const int kJobs = bench::sized(2000, 20);
const int kInvoices = bench::sized(150000, 1500);
const int kLines = bench::sized(1000000, 10000);

using bench::check;
using bench::exec;

// Job j is printf('%05d', j); its cost line k (0 to 99) is printf('%04d', k)
// and type 'S' when k % 20 < 3, else 'M' or 'L'. Invoice i belongs to job
// i % kJobs + 1; line d to invoice d % kInvoices + 1, coded to cost line
// d % 20 of that invoice's job.
class StatusCompany : public bench::ModuleCompany {
public:
    StatusCompany() : ModuleCompany("vlm-bench-status") {
        sqlite3* db = openDatabase();
        check(rt::registerCollations(db), db);
        const std::string jobs = std::to_string(kJobs), invoices = std::to_string(kInvoices);
        const std::string jobOf = "printf('%05d', i % " + jobs + " + 1)";
        exec(db, "PRAGMA journal_mode=WAL; BEGIN;" + bench::numbersUpTo(kJobs) +
                     "INSERT INTO JCHEADER(JobID, JobName, Active, CurrentContract) "
                     "SELECT printf('%05d', i), 'Job ' || i, 1, 5000000000 FROM n;" +
                     bench::numbersUpTo(kJobs * 100) +
                     "INSERT INTO JCCOST(JobID, CostCode, CostType, EntryMask, VendorNo, OriginalContract, "
                     "CurrentBudget, CostToDate) SELECT printf('%05d', (i - 1) / 100 + 1), printf('%04d', (i - 1) % 100), "
                     "CASE WHEN (i - 1) % 20 < 3 THEN 'S' WHEN (i - 1) % 2 = 0 THEN 'M' ELSE 'L' END, "
                     "printf('%04d', (i - 1) % 100) || CASE WHEN (i - 1) % 20 < 3 THEN 'S' WHEN (i - 1) % 2 = 0 "
                     "THEN 'M' ELSE 'L' END, i % 500 + 1, 9000000, 10000000, 4000000 FROM n;" +
                     bench::numbersUpTo(kInvoices) +
                     "INSERT INTO APINV(InvoiceID, VendorID, Type, JobID, CostCode, Posted, InvoiceNo, "
                     "ApprovedAmount, Payments, PayStatusFlag) SELECT i, i % 500 + 1, "
                     "CASE WHEN i % 5 = 0 THEN 'S' ELSE 'T' END, " + jobOf + ", "
                     "CASE WHEN i % 5 = 0 THEN printf('%04dS', i % 3) ELSE '' END, 1, 'INV' || i, 100000 + i, "
                     "CASE WHEN i % 5 = 0 THEN 100000 + i ELSE 0 END, CASE WHEN i % 5 = 0 THEN 'P' ELSE 'O' END "
                     "FROM n;"
                     "INSERT INTO APINVPMT(RecordID, InvoiceID, Posted, CheckNumber, AmountPaid) "
                     "SELECT InvoiceID, InvoiceID, 1, 'C' || InvoiceID, ApprovedAmount FROM APINV WHERE Type = 'S';" +
                     bench::numbersUpTo(kLines) +
                     "INSERT INTO APDETAIL(DetailID, InvoiceID, JobID, CostCode, Amount, TotalAmount) "
                     "SELECT i, i % " + invoices + " + 1, printf('%05d', (i % " + invoices + " + 1) % " + jobs +
                     " + 1), printf('%04d', i % 20) || CASE WHEN i % 20 < 3 THEN 'S' WHEN i % 2 = 0 THEN 'M' "
                     "ELSE 'L' END, 1000 + i % 1000, 1000 + i % 1000 FROM n;"
                     "INSERT INTO APDETPMT(DetailID, APIPID, CheckNumber, Amount, Posted) "
                     "SELECT DetailID, 0, 'S' || DetailID, TotalAmount, 1 FROM APDETAIL WHERE DetailID % 3 = 0;"
                     "COMMIT;");
        sqlite3_close(db);
        rt::setCurrentFolder(folder().string());
        vlmap::LoadModule({"bench"});
    }
    ~StatusCompany() { vlmap::UnloadModule(); }
};

StatusCompany& company() { return bench::company<StatusCompany>(); }

// The nets the plain side sums for the subcontract lines, in cents.
long long sqliteNets(sqlite3* db) {
    sqlite3_stmt* s = nullptr;
    check(sqlite3_prepare_v2(db,
                             "SELECT (SELECT SUM(ApprovedAmount) FROM APINV WHERE Posted <> 0 AND Type IN ('S', 'R') "
                             "AND CostCode LIKE '%S') + (SELECT SUM(d.TotalAmount) FROM APDETAIL d JOIN APINV i ON "
                             "i.InvoiceID = d.InvoiceID WHERE i.Type NOT IN ('S', 'R') AND i.JobID = d.JobID AND "
                             "d.CostCode LIKE '%S')",
                             -1, &s, nullptr),
          db);
    long long nets = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int64(s, 0) : -1;
    sqlite3_finalize(s);
    return nets;
}

void StatusData_Vlmap(benchmark::State& state) {
    company().use();
    vlmap::ProcedureFiles files{Access.JCCOST, Access.JCHEADER, Access.JCMANAGER, Access.JCCOD, Access.JCCOH,
                                Access.APVENDOR, Access.LIMLIST, Access.APINV, Access.APINVPMT, Access.APDETAIL,
                                Access.APDETPMT, Access.JCLIMITS};
    if (!files.Open()) state.SkipWithError("the files did not open");
    rt::Decimal nets, paid;
    for (auto _ : state) {
        rt::ReadGroup reads;  // as a report's tick reads
        APL.CLEAR();
        vlmap::SetSubcontractDefaults();
        APL.NameTo = "J";
        APL.Overpayments = 1;
        nets = paid = rt::Decimal();
        vlmap::SelectCostLines(0);
        vlmap::CCQ.sort({rt::ascending<&vlmap::StatusLineRow::JOBID>, rt::ascending<&vlmap::StatusLineRow::COSTCODE>});
        std::string job;
        vlmap::JobInvoiceIndex index;
        for (std::size_t i = 1; vlmap::CCQ.get(i); ++i) {
            if (vlmap::CCQ.JOBID.str() != job) {
                job = vlmap::CCQ.JOBID.str();
                vlmap::AccrueJob(job, false);
            }
            vlmap::StatusTotals line;
            line.addContract(vlmap::CCQ);
            for (const vlmap::StatusEntry& e : vlmap::LineEntries(index.of(job), vlmap::CCQ.COSTCODE.str()))
                line.addEntry(e);
            line.close();
            nets += line.billed.net;
            paid += line.paid.net;
        }
    }
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    check(rt::registerCollations(db), db);
    if (nets.toUnits(2) != sqliteNets(db)) state.SkipWithError("the nets differ from plain SQLite's");
    sqlite3_close(db);
    benchmark::DoNotOptimize(paid);
    state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
}

void StatusData_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    check(rt::registerCollations(db), db);
    sqlite3_stmt* invoices = nullptr;
    sqlite3_stmt* lines = nullptr;
    check(sqlite3_prepare_v2(db,
                             "SELECT JobID, CostCode, SUM(ApprovedAmount), SUM(Payments) FROM APINV "
                             "WHERE Posted <> 0 AND Type IN ('S', 'R') GROUP BY JobID, CostCode",
                             -1, &invoices, nullptr),
          db);
    check(sqlite3_prepare_v2(db,
                             "SELECT d.JobID, d.CostCode, SUM(d.TotalAmount), SUM(COALESCE(p.Paid, 0)) FROM APDETAIL d "
                             "JOIN APINV i ON i.InvoiceID = d.InvoiceID LEFT JOIN (SELECT DetailID, SUM(Amount) AS Paid "
                             "FROM APDETPMT WHERE Posted = 1 GROUP BY DetailID) p ON p.DetailID = d.DetailID "
                             "WHERE i.Posted <> 0 AND i.Type NOT IN ('S', 'R') AND i.JobID = d.JobID "
                             "GROUP BY d.JobID, d.CostCode",
                             -1, &lines, nullptr),
          db);
    long long nets = 0, paid = 0;
    for (auto _ : state) {
        nets = paid = 0;
        for (sqlite3_stmt* s : {invoices, lines}) {
            while (sqlite3_step(s) == SQLITE_ROW) {
                const std::string code = reinterpret_cast<const char*>(sqlite3_column_text(s, 1));
                if (code.empty() || code.back() != 'S') continue;
                nets += sqlite3_column_int64(s, 2);
                paid += sqlite3_column_int64(s, 3);
            }
            sqlite3_reset(s);
        }
    }
    if (nets != sqliteNets(db)) state.SkipWithError("the grouped nets differ");
    benchmark::DoNotOptimize(paid);
    state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
    sqlite3_finalize(lines);
    sqlite3_finalize(invoices);
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(StatusData_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(StatusData_Sqlite)->Unit(benchmark::kMillisecond);
