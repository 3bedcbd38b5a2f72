// The window that makes a lien waiver from an earlier payment, opened over
// 1,500,000 job payments of which 150,000 were paid within its 360 days
// either side of today, 50,000 of those on checks that have a waiver of
// their vendor: LookupAPLien run by a scripted user that opens and closes
// it (the payments read by paid date with their invoice and vendor, each
// check's waiver looked up, the job and co-payee names, the list sorted and
// shown). Beside it, in the same run, plain SQLite selects the same rows
// with one query and a prepared waiver lookup per payment, then sorts them
// the same way. Both list the same number of payments. The company is built
// once per run.

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/date.h"
#include "runtime/files.h"
#include "runtime/store/collation.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/window.h"
#include "support/module_company.h"
#include "support/size.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/liens/services.h"

namespace {

const int kPayments = bench::sized(1500000, 15000);
const int kInvoices = bench::sized(500000, 5000);
const int kVendors = bench::sized(5000, 50);
const int kJobs = 200;
// One payment in ten lies in the window; one in thirty has a waiver.
const rt::Date kToday = rt::TODAY();

using bench::check;
using bench::exec;
using bench::prepare;

class LienCompany : public bench::ModuleCompany {
public:
    LienCompany() : ModuleCompany("vlm-bench-lien-lookup") {
        const std::string t = std::to_string(kToday);
        sqlite3* db = openDatabase();
        check(rt::registerCollations(db), db);
        exec(db, "PRAGMA journal_mode=WAL; BEGIN;"
                 "INSERT INTO USERFILE(USERID) VALUES ('BEN');" +
                     bench::numbersUpTo(kVendors) +
                     "INSERT INTO APVENDOR(VendorID, VendorName, Active) SELECT i, 'Vendor ' || i, 1 FROM n;" +
                     bench::numbersUpTo(kJobs) +
                     "INSERT INTO JCHEADER(JobID, JobName) SELECT 'J' || i, 'Job ' || i FROM n;" +
                     bench::numbersUpTo(kInvoices) +
                     "INSERT INTO APINV(InvoiceID, VendorID, InvoiceNo, InvoiceDate, CostCode, Posted) SELECT i, i % " +
                     std::to_string(kVendors) + " + 1, 'INV' || i, " + t + " - 3000 + i % 2000, '0' || (i % 90 + 10), "
                     "1 FROM n;" +
                     bench::numbersUpTo(kPayments) +
                     "INSERT INTO APINVPMT(RecordID, InvoiceID, CheckNumber, JobID, PaidDate, AmountPaid, CoPayee, "
                     "Posted) SELECT i, i % " + std::to_string(kInvoices) + " + 1, "
                     "CASE WHEN i % 7 = 0 THEN 'Card' ELSE 'C' || (i / 3) END, "
                     "CASE WHEN i % 50 = 1 THEN '' ELSE 'J' || (i % " + std::to_string(kJobs + 20) + " + 1) END, "
                     "CASE WHEN i % 10 = 0 THEN " + t + " - 359 + i / 10 % 718 ELSE " + t + " - 2000 + i % 1500 END, "
                     "(i % 1000) * 100 + 1, CASE WHEN i % 20 = 3 THEN i % " + std::to_string(kVendors) +
                     " + 1 ELSE 0 END, 1 FROM n;"
                     "INSERT INTO APLIEN(RECORDID, VendorID, CheckNumber, JobID, CheckDate) SELECT p.RecordID, "
                     "i.VendorID, p.CheckNumber, p.JobID, p.PaidDate FROM APINVPMT p JOIN APINV i "
                     "ON i.InvoiceID = p.InvoiceID WHERE p.RecordID % 30 = 0;"
                     "COMMIT;");
        sqlite3_close(db);
        rt::setCurrentFolder(folder().string());
        vlmap::LoadModule({"bench"});
    }
    ~LienCompany() { vlmap::UnloadModule(); }
};

LienCompany& company() { return bench::company<LienCompany>(); }

int& plainRows() {
    static int rows = -1;
    return rows;
}

struct Listed {
    int64_t vendor;
    std::string vendorName, check;
    int64_t date, amount;
    std::string job, jobName, costCode, coPayee;
    int64_t cutoff;
};

std::string text(sqlite3_stmt* s, int column) {
    const unsigned char* t = sqlite3_column_text(s, column);
    return t ? reinterpret_cast<const char*>(t) : "";
}

void OpenLienLookup_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    check(rt::registerCollations(db), db);
    sqlite3_stmt* payments = prepare(
        db, "SELECT i.VendorID, v.VendorName, p.CheckNumber, p.PaidDate, p.AmountPaid, p.JobID, j.JobName, "
            "i.CostCode, CASE WHEN p.CoPayee = 0 THEN '' ELSE c.VendorName END, i.InvoiceDate FROM APINVPMT p "
            "JOIN APINV i ON i.InvoiceID = p.InvoiceID JOIN APVENDOR v ON v.VendorID = i.VendorID "
            "LEFT JOIN JCHEADER j ON j.JobID = p.JobID LEFT JOIN APVENDOR c ON c.VendorID = p.CoPayee "
            "WHERE p.PaidDate >= ?1 AND p.PaidDate < ?2 AND UPPER(TRIM(p.JobID)) <> '' ORDER BY p.RecordID");
    sqlite3_stmt* waiver = prepare(db, "SELECT 1 FROM APLIEN WHERE CheckNumber = ?1 AND VendorID = ?2 LIMIT 1");
    std::vector<Listed> rows;
    for (auto _ : state) {
        rows.clear();
        sqlite3_bind_int64(payments, 1, kToday - 360);
        sqlite3_bind_int64(payments, 2, kToday + 360);
        while (sqlite3_step(payments) == SQLITE_ROW) {
            const std::string check = text(payments, 2);
            const int64_t vendor = sqlite3_column_int64(payments, 0);
            if (check != "Card") {
                sqlite3_bind_text(waiver, 1, check.c_str(), int(check.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int64(waiver, 2, vendor);
                const bool hidden = sqlite3_step(waiver) == SQLITE_ROW;
                sqlite3_reset(waiver);
                if (hidden) continue;
            }
            rows.push_back({vendor, text(payments, 1), check, sqlite3_column_int64(payments, 3),
                            sqlite3_column_int64(payments, 4), text(payments, 5), text(payments, 6),
                            text(payments, 7), text(payments, 8), sqlite3_column_int64(payments, 9)});
        }
        sqlite3_reset(payments);
        std::stable_sort(rows.begin(), rows.end(), [](const Listed& a, const Listed& b) {
            return std::tie(b.date, a.check) < std::tie(a.date, b.check);
        });
        benchmark::DoNotOptimize(rows.data());
    }
    plainRows() = int(rows.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * kPayments / 10);
    sqlite3_finalize(waiver);
    sqlite3_finalize(payments);
    sqlite3_close(db);
}

void OpenLienLookup_Vlmap(benchmark::State& state) {
    company().use();
    int listed = -1;
    for (auto _ : state) {
        rt::ScriptedUser user;
        rt::ThreadUserPort port(user);
        user.deadline(1000000)
            .window("Create a Lien Waiver from a Previous Payment")
            .inspect([&](rt::Window& w) { listed = w.control("?PAYMENTLIST").list().rowCount(); })
            .press("?CLOSE");
        LookupAPLien();
        if (!user.finished()) state.SkipWithError("the script did not run to its end");
    }
    if (listed != plainRows()) state.SkipWithError("the window lists other payments than plain SQLite");
    state.SetItemsProcessed(int64_t(state.iterations()) * kPayments / 10);
}

}  // namespace

BENCHMARK(OpenLienLookup_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(OpenLienLookup_Vlmap)->Unit(benchmark::kMillisecond);
