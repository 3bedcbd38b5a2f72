// The purchase-order list's "Not Rec'd" quantity over a purchase order of
// 500 lines that 400 invoices reconciled in 2,000 rows (half of those
// invoices still in a batch, half posted): every line's quantity left out
// of what the batch invoices bill, beside plain SQLite reading the same
// lines with the same sum in one query. The ratio is the figure to watch.
// The lines are read as the trade form's list reads them: in one read of the
// company, every line at once, only the fields its rows show or carry
// (update_ap_inv_lists.cpp), the order's and its filter's.
// The company is built once per run.

#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/files.h"
#include "runtime/store/read_group.h"
#include "runtime/store/view.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/po_files.h"
#include "support/module_company.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/frame/procedure_files.h"
#include "vlmap/invoices/po_quantities.h"

namespace {

constexpr int kLines = 500;
constexpr int kRows = 2000;
constexpr int kInvoices = 400;

using bench::check;
using bench::exec;

class OrderCompany : public bench::ModuleCompany {
public:
    OrderCompany() : ModuleCompany("vlm-bench-po") {
        sqlite3* db = openDatabase();
        exec(db, "PRAGMA journal_mode=WAL; BEGIN;"
                 "INSERT INTO POMASTER(POID, VendorID, PONumber) VALUES (1, 1, 'PO1');" +
                     bench::numbersUpTo(kLines) +
                     "INSERT INTO PODETAIL(POID, DetailID, Description, QtyOrdered, QtyInvoiced, DetailType) "
                     "SELECT 1, i, 'Line ' || i, 100, 10, 'G/L Account' FROM n;" +
                     bench::numbersUpTo(kInvoices / 2) +
                     "INSERT INTO APINVB(InvoiceID, BatchNo, VendorID, Type, POID) SELECT i * 2, '1', 1, 'T', 1 FROM n;" +
                     bench::numbersUpTo(kRows) +
                     "INSERT INTO POREC(RecordID, DetailID, InvoiceID, Type, QtyInvoiced) "
                     "SELECT i, (i - 1) % " + std::to_string(kLines) + " + 1, (i - 1) % " +
                     std::to_string(kInvoices) + " + 1, 'I', 2 FROM n; COMMIT;");
        sqlite3_close(db);
        rt::setCurrentFolder(folder().string());
        vlmap::LoadModule({"bench"});
    }
    ~OrderCompany() { vlmap::UnloadModule(); }
};

OrderCompany& company() { return bench::company<OrderCompany>(); }

void NotReceived_Vlmap(benchmark::State& state) {
    company().use();
    vlmap::ProcedureFiles files{Access.PODETAIL, Access.POREC, Access.APIBALIAS};
    if (!files.Open()) state.SkipWithError("the files did not open");
    rt::Decimal left;
    for (auto _ : state) {
        const vlmap::POQuantities quantities(1);
        rt::ReadGroup reads;
        rt::View lines(POD);
        lines.order(POD.key("KEYPOID"))
            .range("POD:POID", rt::FilterValue(rt::Decimal(1)))
            .filter("(POD:TextFlag=0)")
            .project({"POD:QtyThisInvoice", "POD:PriceThisInvoice", "POD:PreTaxThisInvoice", "POD:DetailID",
                      "POD:ItemID", "POD:Description", "POD:QtyOrdered", "POD:QtyInvoiced", "POD:POID"})
            .readsAll();
        int read = 0;
        if (lines.OPEN() == 0 && lines.SET() == 0)
            for (; lines.NEXT() == 0; ++read) left += quantities.NotReceived(POD);
        if (read != kLines) state.SkipWithError("not every line was read");
    }
    benchmark::DoNotOptimize(left);
    state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
}

void NotReceived_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    sqlite3_stmt* s = nullptr;
    check(sqlite3_prepare_v2(db,
                             "SELECT d.DetailID, d.Description, d.QtyOrdered - d.QtyInvoiced - COALESCE((SELECT "
                             "SUM(r.QtyInvoiced) FROM POREC r WHERE r.DetailID = d.DetailID AND EXISTS (SELECT 1 "
                             "FROM APINVB i WHERE i.InvoiceID = r.InvoiceID)), 0) FROM PODETAIL d WHERE d.POID = 1 "
                             "ORDER BY d.POID, d.rowid",
                             -1, &s, nullptr),
          db);
    double left = 0;
    for (auto _ : state) {
        int read = 0;
        while (sqlite3_step(s) == SQLITE_ROW) {
            left += sqlite3_column_double(s, 2);
            ++read;
        }
        sqlite3_reset(s);
        if (read != kLines) state.SkipWithError("not every line was read");
    }
    benchmark::DoNotOptimize(left);
    state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
    sqlite3_finalize(s);
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(NotReceived_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(NotReceived_Sqlite)->Unit(benchmark::kMillisecond);
