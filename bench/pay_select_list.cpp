// The payment selection list over 20,000 open invoices of 2,000 vendors,
// each with 4 lines and 5 payment rows (100,000 rows: 4 posted, one
// pending), a quarter of the vendors ready for EFT: BuildPaySelectList
// beside plain SQLite making the same reads with prepared statements (the
// open invoices in key order; per invoice its first pending row and
// whether a row is posted; per vendor its name and EFT record) and working
// out the same figures. Then the sort of the 20,000 rows by a header click.
// The ratio is the figure to watch. The company is built once per run.

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/files.h"
#include "runtime/store/transaction.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/payment_files.h"
#include "suite/data/vendor_files.h"
#include "support/module_company.h"
#include "support/size.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/payments/pay_select_list.h"

namespace {

const int kInvoices = bench::sized(20000, 200);
const int kVendors = bench::sized(2000, 20);

using bench::exec;

class PayCompany : public bench::ModuleCompany {
public:
    PayCompany() : ModuleCompany("vlm-bench-payselect") {
        // The vendors through the store: their name key has a collation of
        // the store's own.
        APV.OPEN();
        for (int n = 1; n <= kVendors; ++n) {
            APV.CLEAR();
            APV.VendorID = uint32_t(n);
            APV.VendorName = "Vendor " + std::to_string(n) + " Supply";
            APV.Active = 1;
            if (APV.ADD() != 0) throw std::runtime_error("a vendor could not be added");
        }
        APV.CLOSE();
        sqlite3* db = openDatabase();
        const auto upTo = bench::numbersUpTo;
        // Amounts are stored in cents. Each invoice: approved 1,000.00 less
        // a payment of 400.00 posted in four rows and 100.00 pending in one.
        exec(db, "PRAGMA journal_mode=WAL; BEGIN;" + upTo(kVendors / 4) + "INSERT INTO PRDDEP(RecordID, VendorID, PreNoteStatus) SELECT i, i * 4, 100 FROM n;" +
                     upTo(kInvoices) +
                     "INSERT INTO APINV(InvoiceID, VendorID, Type, InvoiceNo, InvoiceDate, DueDate, DiscountExpires, "
                     "JobID, PayStatusFlag, Posted, ApprovedAmount, Payments, PendingPayments, Discount, Retention) "
                     "SELECT i, (i * 7) % " + std::to_string(kVendors) + " + 1, 'T', 'INV-' || i, 80000 + i % 900, "
                     "80030 + i % 900, 80010 + i % 900, 'J' || (i % 50), 'O', 1, 100000, 40000, 10000, "
                     "CASE WHEN i % 3 = 0 THEN 2000 ELSE 0 END, CASE WHEN i % 5 = 0 THEN 5000 ELSE 0 END FROM n;" +
                     upTo(kInvoices * 4) +
                     "INSERT INTO APDETAIL(DetailID, InvoiceID, DetailType, JobID, Amount, TotalAmount, Payments) "
                     "SELECT i, (i - 1) / 4 + 1, 'Job', 'J1', 25000, 25000, 10000 FROM n; COMMIT;");
        sqlite3_close(db);
        // The payment rows through the store too (their check-number key has
        // the store's collation), in one transaction.
        APIP.OPEN();
        rt::LOGOUT(5, {APIP});
        {
            rt::WriteGroup group;
            for (int n = 1; n <= kInvoices * 5; ++n) {
                APIP.CLEAR();
                APIP.RecordID = uint32_t(n);
                APIP.InvoiceID = uint32_t((n - 1) / 5 + 1);
                APIP.Posted = n % 5 == 0 ? 0 : 1;
                APIP.HandCheck = n % 35 == 0 ? 3 : 0;
                APIP.AmountPaid = rt::Decimal(100);
                if (APIP.ADD() != 0) throw std::runtime_error("a payment row could not be added");
            }
            group.commit();
        }
        rt::COMMIT();
        APIP.CLOSE();
        rt::setCurrentFolder(folder().string());
        vlmap::LoadModule({"bench"});
    }
    ~PayCompany() { vlmap::UnloadModule(); }
};

PayCompany& company() { return bench::company<PayCompany>(); }

void BuildPaySelectList_Vlmap(benchmark::State& state) {
    company().use();
    vlmap::ProcedureFiles files{Access.APINV,   Access.APINVPMT, Access.APVENDOR, Access.PRDDEP,
                                Access.APLIMITS, Access.LIMLIST, Access.USERLOG};
    if (!files.Open()) state.SkipWithError("the files did not open");
    vlmap::PaySelectList list;
    for (auto _ : state) {
        vlmap::BuildPaySelectList(list);
        if (list.count() != kInvoices) state.SkipWithError("not every invoice was listed");
    }
    benchmark::DoNotOptimize(list.TotalOpenAmount);
    state.SetItemsProcessed(int64_t(state.iterations()) * kInvoices);
}

// The same reads on plain SQLite, the figures in cents.
void BuildPaySelectList_Sqlite(benchmark::State& state) {
    sqlite3* db = company().openDatabase();
    auto prepare = [&](const char* sql) { return bench::prepare(db, sql); };
    sqlite3_stmt* invoices = prepare(
        "SELECT InvoiceID, VendorID, InvoiceNo, InvoiceDate, DueDate, DiscountExpires, JobID, ApprovedAmount, "
        "Retention, Payments, PendingPayments, DiscountTaken, DiscountToBePosted, RetentionBillingsApplied, "
        "RetentionToBePosted, Discount, HoldPayment, Type FROM APINV WHERE PayStatusFlag = 'O' ORDER BY "
        "PayStatusFlag, rowid");
    sqlite3_stmt* pending = prepare("SELECT HandCheck FROM APINVPMT WHERE InvoiceID = ? AND Posted = 0 LIMIT 1");
    sqlite3_stmt* posted = prepare("SELECT 1 FROM APINVPMT WHERE InvoiceID = ? AND Posted = 1 LIMIT 1");
    sqlite3_stmt* vendor = prepare("SELECT VendorName FROM APVENDOR WHERE VendorID = ?");
    sqlite3_stmt* eft = prepare("SELECT 1 FROM PRDDEP WHERE VendorID = ? LIMIT 1");
    auto found = [](sqlite3_stmt* s, int64_t key) {
        sqlite3_bind_int64(s, 1, key);
        const bool row = sqlite3_step(s) == SQLITE_ROW;
        return row;
    };
    struct Row {
        int64_t invoice, vendor, open, retention, selected;
        std::string number, name;
        int icon;
        bool eft;
    };
    std::vector<Row> rows;
    int64_t total = 0;
    for (auto _ : state) {
        rows.clear();
        std::map<int64_t, std::pair<std::string, bool>> vendors;
        while (sqlite3_step(invoices) == SQLITE_ROW) {
            auto cents = [&](int c) { return sqlite3_column_int64(invoices, c); };
            Row row{};
            row.invoice = cents(0);
            row.vendor = cents(1);
            row.number = reinterpret_cast<const char*>(sqlite3_column_text(invoices, 2));
            const int64_t remaining = cents(7) - cents(8) - cents(9) - cents(11) - cents(12);
            row.open = remaining - cents(10);
            row.retention = cents(8) - cents(13) - cents(14);
            row.selected = cents(10) + cents(14);
            row.icon = cents(10) ? (cents(10) == remaining ? 3 : 2) : 1;
            if (found(pending, row.invoice) && sqlite3_column_int(pending, 0) == 3) row.icon = 4;
            sqlite3_reset(pending);
            if (found(posted, row.invoice)) row.number = "* " + row.number;
            sqlite3_reset(posted);
            auto [at, added] = vendors.try_emplace(row.vendor);
            if (added) {
                if (found(vendor, row.vendor))
                    at->second.first = reinterpret_cast<const char*>(sqlite3_column_text(vendor, 0));
                sqlite3_reset(vendor);
                at->second.second = found(eft, row.vendor);
                sqlite3_reset(eft);
            }
            row.name = at->second.first;
            row.eft = at->second.second;
            total += row.open;
            rows.push_back(std::move(row));
        }
        sqlite3_reset(invoices);
        if (int(rows.size()) != kInvoices) state.SkipWithError("not every invoice was listed");
    }
    benchmark::DoNotOptimize(total);
    state.SetItemsProcessed(int64_t(state.iterations()) * kInvoices);
    for (sqlite3_stmt* s : {invoices, pending, posted, vendor, eft}) sqlite3_finalize(s);
    sqlite3_close(db);
}

// A header click on the vendor name, turning the order each time.
void SortPaySelectList_ByName(benchmark::State& state) {
    company().use();
    vlmap::ProcedureFiles files{Access.APINV,   Access.APINVPMT, Access.APVENDOR, Access.PRDDEP,
                                Access.APLIMITS, Access.LIMLIST, Access.USERLOG};
    if (!files.Open()) state.SkipWithError("the files did not open");
    vlmap::PaySelectList list;
    vlmap::BuildPaySelectList(list);
    list.HeaderClickKind = "MouseLeft";
    list.HeaderClickColumn = vlmap::ColVendorName;
    for (auto _ : state) vlmap::SortPaySelectList(list);
    state.SetItemsProcessed(int64_t(state.iterations()) * list.count());
}

}  // namespace

BENCHMARK(BuildPaySelectList_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(BuildPaySelectList_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(SortPaySelectList_ByName)->Unit(benchmark::kMillisecond);
