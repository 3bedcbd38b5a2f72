// The posting of one invoice batch of 1,000 invoices with 5,000 lines (three
// G/L lines and two job lines each), beside plain SQLite doing the same work
// in one transaction in the same run: each invoice and its lines copied into
// the posted files, its six ledger lines written, its two job cost codes
// added to, its batch rows deleted, and the balances of the accounts touched
// kept. Each iteration posts into a fresh company whose batch is written by
// one bulk insert outside the timing; as in a signed-on session, the
// company's connection is open when the posting starts. The ratio of the
// pair is the figure to watch.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/date.h"
#include "runtime/store/collation.h"
#include "runtime/store/database.h"
#include "suite/misc/posting/batch_posting.h"
#include "support/company_folder.h"
#include "support/size.h"

namespace {

const int kInvoices = bench::sized(1000, 20);
// The seed SQL writes this 5 out in i / 5 and i % 5, so a change here has to be made there too.
constexpr int kLines = 5;
// Codes run from C0 to C19. Job lines are those with i % 5 of 3 or 4, so the lines post to eight
// of them: C3, C4, C8, C9, C13, C14, C18 and C19.
constexpr int kCostCodes = 20;

using bench::check;
using bench::exec;
using bench::prepare;
using bench::run;


// A fresh company folder with its books and batch 1, removed when it goes.
std::unique_ptr<bench::CompanyFolder> freshCompany(const std::string& name, int iteration) {
    // The benchmark's name and the iteration number keep the folders of different companies apart.
    auto company = std::make_unique<bench::CompanyFolder>("vlm-bench-posting-" + name + "-" + std::to_string(iteration));
    for (rt::FileBase* file : std::vector<rt::FileBase*>{&APB, &APIB, &APDB, &APIPB, &APDPB, &API, &APD, &APIP, &APDP, &JCC,
                                                         &POR, &POD, &POM, &NOTE, &IMG, &GLF, &SYS, &GLM, &GLT, &GLBAL})
        if (file->CREATE() != 0) throw std::runtime_error("a file could not be created");
    sqlite3* db = nullptr;
    check(sqlite3_open(company->database().c_str(), &db), db);
    // The invoice date lies inside the one fiscal period seeded, June 2026 as period 6, which is
    // the period postPlain writes into its ledger lines.
    const std::string june15 = std::to_string(rt::DATE(6, 15, 2026));
    // Each invoice balances: five lines of 10000 equal its ApprovedAmount of 50000. Row i = 8
    // becomes detail 9 of invoice 8 / 5 + 1 = 2; as 8 % 5 is 3 it is a job line on J1 with cost
    // code 'C8M', which matches the EntryMask built for code C8.
    exec(db, "PRAGMA journal_mode=WAL; BEGIN;"
             "INSERT INTO GLMASTER(Account) VALUES ('2000'), ('5000'), ('5100'), ('9999');"
             "INSERT INTO SYSTEMS(MissingAccount, MaterialCostAccount) VALUES ('9999', '5100');"
             "INSERT INTO GLFISCAL(FiscalPeriod, Label, StartDate, EndDate, Status) VALUES (6, 'JUN', " +
                 std::to_string(rt::DATE(6, 1, 2026)) + ", " + std::to_string(rt::DATE(6, 30, 2026)) + ", 'O');"
             "INSERT INTO APBATCH(BatchID) VALUES (1);"
             "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                 std::to_string(kCostCodes - 1) +
                 ") INSERT INTO JCCOST(JobID, CostCode, CostType, EntryMask) SELECT 'J1', 'C' || i, 'M', 'C' || i || 'M' "
                 "FROM n;"
                 "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                 std::to_string(kInvoices) +
                 ") INSERT INTO APINVB(InvoiceID, BatchNo, VendorID, Type, InvoiceNo, InvoiceDate, PayStatusFlag, "
                 "ApprovedAmount, PreTaxAmount, Description, APAccount) SELECT i, '1', i % 50 + 1, 'T', 'INV-' || i, " +
                 june15 + ", 'O', 50000, 50000, 'Materials for job J1', '2000' FROM n;"
                 "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                 std::to_string(kInvoices * kLines - 1) +
                 ") INSERT INTO APDETB(DetailID, InvoiceID, DetailType, ControlAccount, JobID, CostCode, Amount, "
                 "TotalAmount, Description) SELECT i + 1, i / 5 + 1, CASE WHEN i % 5 < 3 THEN 'G/L Account' ELSE 'Job' END, "
                 "CASE WHEN i % 5 < 3 THEN '5000' ELSE '' END, CASE WHEN i % 5 < 3 THEN '' ELSE 'J1' END, "
                 "CASE WHEN i % 5 < 3 THEN '' ELSE 'C' || (i % " +
                 std::to_string(kCostCodes) + ") || 'M' END, 10000, 10000, 'Line ' || i FROM n; COMMIT;");
    sqlite3_close(db);
    return company;
}

void PostBatch_Vlmap(benchmark::State& state) {
    int iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto company = freshCompany("vlmap", ++iteration);
        SYS.OPEN();  // the session's connection
        state.ResumeTiming();
        {
            // The inner block ends the posting object's life before the timer pauses, so its
            // destructor is timed, and it is gone before SYS is closed and the folder removed.
            suite::BatchPosting posting;
            posting.post(1);
            posting.commit();
        }
        state.PauseTiming();
        // The connection is closed before the company's folder is removed.
        SYS.CLOSE();
        company.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kInvoices);
}

// The columns two tables share, for copying rows from one into the other.
std::string sharedColumns(sqlite3* db, const std::string& from, const std::string& to) {
    // Builds a quoted list such as "InvoiceID","VendorID". The caller uses the same text for the
    // INSERT columns and the SELECT, so values land under their own names even if the two tables
    // order their columns differently. Names starting with vlm$ are left out. The table names are
    // joined into the SQL as they are, so pass only fixed names.
    std::string columns;
    sqlite3_stmt* s = nullptr;
    check(sqlite3_prepare_v2(db,
                             ("SELECT f.name FROM pragma_table_info('" + from + "') f JOIN pragma_table_info('" + to +
                              "') t ON t.name = f.name WHERE f.name NOT LIKE 'vlm$%'")
                                 .c_str(),
                             -1, &s, nullptr),
          db);
    while (sqlite3_step(s) == SQLITE_ROW)
        columns += std::string(columns.empty() ? "\"" : ",\"") + reinterpret_cast<const char*>(sqlite3_column_text(s, 0)) + "\"";
    sqlite3_finalize(s);
    return columns;
}

// Does the whole posting in one transaction. It walks the batch's invoices, books each line and
// then the invoice total, moves the rows to the posted tables, and writes the account balances at
// the end from sums held in memory.
void postPlain(const std::string& database) {
    sqlite3* db = nullptr;
    check(sqlite3_open(database.c_str(), &db), db);
    check(rt::registerCollations(db), db);
    exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; BEGIN");
    const std::string invoiceColumns = sharedColumns(db, "APINVB", "APINV");
    const std::string lineColumns = sharedColumns(db, "APDETB", "APDETAIL");
    // This cursor stays open while the loop deletes the invoice it stands on, so the loop copies
    // the columns it needs into locals before any delete runs.
    sqlite3_stmt* invoices = prepare(db, "SELECT InvoiceID, VendorID, InvoiceDate, ApprovedAmount, APAccount, "
                                         "Description FROM APINVB WHERE BatchNo = '1' ORDER BY BatchNo");
    sqlite3_stmt* lines = prepare(db, "SELECT DetailType, ControlAccount, JobID, CostCode, TotalAmount, Description "
                                      "FROM APDETB WHERE InvoiceID = ?");
    sqlite3_stmt* postInvoice = prepare(db, "INSERT INTO APINV(" + invoiceColumns + ") SELECT " + invoiceColumns +
                                                " FROM APINVB WHERE InvoiceID = ?");
    // Updates the posted copy, so it can only run after postInvoice has inserted that row.
    sqlite3_stmt* markInvoice = prepare(db, "UPDATE APINV SET Posted = 1, FPPosted = 6, FPPostedLabel = 'JUN', "
                                            "PostedJournalNo = 1 WHERE InvoiceID = ?");
    sqlite3_stmt* postLines = prepare(db, "INSERT INTO APDETAIL(" + lineColumns + ") SELECT " + lineColumns +
                                              " FROM APDETB WHERE InvoiceID = ?");
    // Period, label, source and journal number are fixed in the text because one journal covers
    // the batch; the seven parameters are bound in book.
    sqlite3_stmt* ledger = prepare(db, "INSERT INTO GLTRANS(RecordID, Account, FP, FPLabel, Source, JournalNo, "
                                       "TransDate, Posted, Description, DebitCredit, Amount, VendorID) "
                                       "VALUES (?, ?, 6, 'JUN', 'A/P', 1, ?, 1, ?, ?, ?, ?)");
    sqlite3_stmt* cost = prepare(db, "UPDATE JCCOST SET CostToDate = CostToDate + ? WHERE JobID = ? AND EntryMask = ?");
    sqlite3_stmt* dropLines = prepare(db, "DELETE FROM APDETB WHERE InvoiceID = ?");
    sqlite3_stmt* dropInvoice = prepare(db, "DELETE FROM APINVB WHERE InvoiceID = ?");
    // Net amount per account, debits positive and credits negative. With 1,000 invoices account
    // 5000 ends at 30,000,000, 5100 at 20,000,000 and 2000 at -50,000,000, which add up to zero.
    std::map<std::string, int64_t> balances;
    int64_t glt = 0;
    // Writes one ledger line and adds it to the account's running balance. Record numbers count up
    // from 1, which works because each company starts with an empty ledger.
    auto book = [&](const std::string& account, const char* side, int64_t amount, int64_t date, int64_t vendor,
                    const std::string& description) {
        sqlite3_bind_int64(ledger, 1, ++glt);
        sqlite3_bind_text(ledger, 2, account.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(ledger, 3, date);
        sqlite3_bind_text(ledger, 4, description.c_str(), -1, SQLITE_TRANSIENT);
        // SQLITE_STATIC makes no copy, which suits the string literals passed as side. The account
        // and description may be temporaries, so they are bound with SQLITE_TRANSIENT.
        sqlite3_bind_text(ledger, 5, side, -1, SQLITE_STATIC);
        sqlite3_bind_int64(ledger, 6, amount);
        sqlite3_bind_int64(ledger, 7, vendor);
        run(ledger, db);
        balances[account] += side[0] == 'D' ? amount : -amount;
    };
    while (sqlite3_step(invoices) == SQLITE_ROW) {
        const int64_t id = sqlite3_column_int64(invoices, 0), vendor = sqlite3_column_int64(invoices, 1);
        const int64_t date = sqlite3_column_int64(invoices, 2), approved = sqlite3_column_int64(invoices, 3);
        const std::string payables = reinterpret_cast<const char*>(sqlite3_column_text(invoices, 4));
        const std::string text = reinterpret_cast<const char*>(sqlite3_column_text(invoices, 5));
        sqlite3_bind_int64(lines, 1, id);
        while (sqlite3_step(lines) == SQLITE_ROW) {
            const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(lines, 0));
            const int64_t amount = sqlite3_column_int64(lines, 4);
            const bool job = type == "Job";
            // A job line is debited to 5100, the account the seed names as MaterialCostAccount,
            // since its own ControlAccount is empty. Other lines use their ControlAccount.
            book(job ? "5100" : reinterpret_cast<const char*>(sqlite3_column_text(lines, 1)), "D", amount, date, vendor,
                 reinterpret_cast<const char*>(sqlite3_column_text(lines, 5)));
            // Only job lines go on to raise a cost code's CostToDate.
            if (!job) continue;
            sqlite3_bind_int64(cost, 1, amount);
            sqlite3_bind_text(cost, 2, reinterpret_cast<const char*>(sqlite3_column_text(lines, 2)), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(cost, 3, reinterpret_cast<const char*>(sqlite3_column_text(lines, 3)), -1, SQLITE_TRANSIENT);
            run(cost, db);
        }
        // The reset lets the next invoice's number be bound.
        sqlite3_reset(lines);
        // The sixth ledger line of the invoice: a credit of 50000 against the five debits of
        // 10000.
        book(payables, "C", approved, date, vendor, text);
        // The order matters: the invoice is copied, its copy marked and its lines copied before
        // the batch rows are deleted, since the copies read from those rows. Each of the five
        // statements takes the invoice number as its one parameter.
        for (sqlite3_stmt* s : {postInvoice, markInvoice, postLines, dropLines, dropInvoice}) {
            sqlite3_bind_int64(s, 1, id);
            run(s, db);
        }
    }
    // One row per account touched, written once after the loop instead of an update per ledger
    // line.
    sqlite3_stmt* balance = prepare(db, "INSERT INTO GLBAL(Account, FiscalPeriod, Balance) VALUES (?, 6, ?)");
    for (const auto& [account, amount] : balances) {
        sqlite3_bind_text(balance, 1, account.c_str(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_int64(balance, 2, amount);
        run(balance, db);
    }
    exec(db, "UPDATE SYSTEMS SET LastJournalNo = 1; UPDATE APBATCH SET DateLastPosting = 1; COMMIT");
    // All ten statements are finalized before the close, which would otherwise be refused.
    for (sqlite3_stmt* s : {invoices, lines, postInvoice, markInvoice, postLines, ledger, cost, dropLines, dropInvoice, balance})
        sqlite3_finalize(s);
    sqlite3_close(db);
}

void PostBatch_Sqlite(benchmark::State& state) {
    int iteration = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto company = freshCompany("sqlite", ++iteration);
        state.ResumeTiming();
        // postPlain opens and closes its own connection, so both count in the time.
        postPlain(company->database());
        state.PauseTiming();
        company.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kInvoices);
}

}  // namespace

// A fixed count of three limits how many companies are built, since each iteration needs a fresh
// one and the building is not part of the measured time.
BENCHMARK(PostBatch_Vlmap)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(PostBatch_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(3);
