// The check run's list of checks over 30,000 pending payments (3,000
// vendors, one posted invoice each payment, every tenth paid by EFT, every
// fiftieth invoice on a check of its own, five jobs, checks separate by
// job) beside plain SQLite in the same run. The invoices are written by the
// books builder's bulk path; the pending payment rows, which the payment
// windows write, by SQL. The plain side reads the same payment,
// invoice and vendor rows through the payment file's posted index and the
// invoice and vendor keys and groups them in a hash map; a second plain side
// also writes each payment's group mark in one transaction, as the load
// does. Before each iteration the marks go back to 0 outside the timing.
// The ratios to the two plain sides are the figures to watch.

#include <string>
#include <unordered_map>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/store/collation.h"
#include "suite/books/bulk.h"
#include "suite/books/posting_books.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"
#include "support/size.h"
#include "vlmap/checkrun/services.h"

namespace {

const int kPayments = bench::sized(30000, 300);
const int kVendors = bench::sized(3000, 30);

using bench::check;
using bench::exec;
using bench::prepare;

class Company : public bench::CompanyFolder {
public:
    Company() : CompanyFolder("vlm-bench-check-grouping") {
        seed({&APV, &ARS}, bench::numbersUpTo(kVendors) +
                               "INSERT INTO APVENDOR(VendorID, VendorName, Active) SELECT i, 'Vendor ' || (i * 7919 % " +
                               std::to_string(kVendors) + "), 1 FROM n;");
        postingbooks::addBooks();
        books::bulkPostInvoices(1, std::size_t(kPayments), [](std::size_t k) {
            const int i = int(k) + 1;
            const bool subcontract = i % 7 == 0;
            const bool oneCheck = i % 50 == 0;
            return books::Invoice{
                .vendor = uint32_t(i % kVendors + 1),
                .type = subcontract ? "S" : "T",
                .number = "INV-" + std::to_string(i),
                .date = rt::DATE(6, 1 + i % 30, 2026),
                .amount = "100.00",
                .job = "J" + std::to_string(i % 5),
                .costCode = "100-S",
                .lines = {{.amount = "100.00",
                           .account = subcontract ? postingbooks::account::SubcontractCost
                                                  : postingbooks::account::Expense}},
                .more = [oneCheck](InvoiceFields& invoice) {
                    invoice.OneCheck = oneCheck ? 1 : 0;
                    invoice.PendingPayments = rt::Decimal(100);
                }};
        });
        seed({&APIP}, bench::numbersUpTo(kPayments) +
                          "INSERT INTO APINVPMT(RecordID, InvoiceID, Posted, HandCheck, CheckNumber, AmountPaid, JobID) "
                          "SELECT i, i, 0, CASE WHEN i % 10 = 0 THEN 3 ELSE 0 END, '', 10000, 'J' || (i % 5) FROM n;");
    }

    void clearMarks() const {
        sqlite3* db = nullptr;
        check(sqlite3_open(database().c_str(), &db), db);
        check(rt::registerCollations(db), db);
        exec(db, "UPDATE APINVPMT SET Posted = 0 WHERE Posted <> 0");
        sqlite3_close(db);
    }
};

Company& company() { return bench::company<Company>(); }

void LoadPaymentQueues_Vlmap(benchmark::State& state) {
    company().use();
    vlmap::SEPARATECHECKSBYJOB = 1;
    for (auto _ : state) {
        state.PauseTiming();
        company().clearMarks();
        state.ResumeTiming();
        if (!vlmap::LoadPaymentQueues()) throw std::runtime_error("the load was refused");
    }
    state.counters["checks"] = double(vlmap::AvailQueue.records());
    state.SetItemsProcessed(int64_t(state.iterations()) * kPayments);
    vlmap::AvailQueue.free();
}

// The same payments read and grouped with prepared statements; with `mark`
// each payment's group mark is written too, in one transaction.
void groupPlain(benchmark::State& state, bool mark) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    check(rt::registerCollations(db), db);
    exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
    sqlite3_stmt* payments = prepare(db, "SELECT RecordID, InvoiceID, HandCheck, CheckNumber, AmountPaid, "
                                         "RetentionPaid, CoPayee, JobID FROM APINVPMT WHERE Posted = 0 "
                                         "ORDER BY Posted, RecordID");
    sqlite3_stmt* invoice = prepare(db, "SELECT VendorID, Type, JobID, CostCode, InvoiceDate, PrePaid, OneCheck, "
                                        "RemitToID FROM APINV WHERE InvoiceID = ?");
    sqlite3_stmt* vendor = prepare(db, "SELECT VendorName, SeparateChecks FROM APVENDOR WHERE VendorID = ?");
    sqlite3_stmt* setMark = prepare(db, "UPDATE APINVPMT SET Posted = ? WHERE RecordID = ?");
    std::size_t checks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        company().clearMarks();
        state.ResumeTiming();
        if (mark) exec(db, "BEGIN");
        std::unordered_map<std::string, int64_t> groups;
        while (sqlite3_step(payments) == SQLITE_ROW) {
            sqlite3_bind_int64(invoice, 1, sqlite3_column_int64(payments, 1));
            if (sqlite3_step(invoice) != SQLITE_ROW) throw std::runtime_error("an invoice is missing");
            const int64_t vendorID = sqlite3_column_int64(invoice, 0);
            sqlite3_bind_int64(vendor, 1, vendorID);
            if (sqlite3_step(vendor) != SQLITE_ROW) throw std::runtime_error("a vendor is missing");
            const bool oneCheck = sqlite3_column_int(invoice, 6) == 1 || sqlite3_column_int(vendor, 1) != 0;
            const std::string key =
                oneCheck ? "1|" + std::to_string(sqlite3_column_int64(payments, 1))
                         : std::to_string(vendorID) + "|" + std::to_string(sqlite3_column_int64(payments, 6)) + "|" +
                               std::to_string(sqlite3_column_int64(invoice, 7)) + "|" +
                               std::to_string(sqlite3_column_int(payments, 2)) + "|" +
                               reinterpret_cast<const char*>(sqlite3_column_text(payments, 7));
            auto [at, added] = groups.try_emplace(key, int64_t(11 + groups.size()));
            sqlite3_reset(vendor);
            sqlite3_reset(invoice);
            if (mark) {
                sqlite3_bind_int64(setMark, 1, at->second);
                sqlite3_bind_int64(setMark, 2, sqlite3_column_int64(payments, 0));
                bench::run(setMark, db);
            }
        }
        sqlite3_reset(payments);
        if (mark) exec(db, "COMMIT");
        checks = groups.size();
    }
    state.counters["checks"] = double(checks);
    state.SetItemsProcessed(int64_t(state.iterations()) * kPayments);
    for (sqlite3_stmt* s : {payments, invoice, vendor, setMark}) sqlite3_finalize(s);
    sqlite3_close(db);
}

void LoadPaymentQueues_SqliteRead(benchmark::State& state) { groupPlain(state, false); }
void LoadPaymentQueues_SqliteReadAndMark(benchmark::State& state) { groupPlain(state, true); }

BENCHMARK(LoadPaymentQueues_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadPaymentQueues_SqliteRead)->Unit(benchmark::kMillisecond);
BENCHMARK(LoadPaymentQueues_SqliteReadAndMark)->Unit(benchmark::kMillisecond);

}  // namespace
