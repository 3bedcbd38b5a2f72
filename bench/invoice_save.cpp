// OK of a trade invoice with 10 lines while the batch files hold 5,000
// invoices with 25,000 lines: UpdateAPInv run by a scripted user that
// changes the invoice's description and presses OK, timed from the typing
// to the form closed (the description carried
// into the ten lines, the save's checks, the line sums, the invoice written,
// the backup of both batch files), beside
// plain SQLite writing the same rows (the invoice and its ten lines) and
// copying both tables in the same run. The ratio is the figure to watch;
// the backup must not dominate. The company is built once per run.

#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/files.h"
#include "runtime/store/collation.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/window.h"
#include "suite/data/access.h"
#include "suite/data/globals.h"
#include "suite/data/invoice_files.h"
#include "support/module_company.h"
#include "support/size.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/invoices/update_ap_inv.h"

namespace {

const int kInvoices = bench::sized(5000, 100);
const int kLines = bench::sized(25000, 500);
constexpr int kSavedLines = 10;
const uint32_t kInvoice = kInvoices + 1;

using bench::check;
using bench::exec;

class InvoiceCompany : public bench::ModuleCompany {
public:
    InvoiceCompany() : ModuleCompany("vlm-bench-invoice-save") {
        sqlite3* db = openDatabase();
        check(rt::registerCollations(db), db);
        const std::string invoice = std::to_string(kInvoice);
        exec(db, "PRAGMA journal_mode=WAL; BEGIN;"
                             "INSERT INTO USERFILE(USERID, PrintChecks) VALUES ('BEN', 1);"
                 "INSERT INTO SYSTEMS(APAccount) VALUES ('2000');"
                 "INSERT INTO APBATCH(BatchID, SortID, UserID, Description, DefaultInvoiceType) "
                 "VALUES (1, 10, 'BEN', 'Batch 1', 'T');"
                 "INSERT INTO APVENDOR(VendorID, VendorName, Active, Type) VALUES (7, 'Cole Steel', 1, 'V');"
                 "INSERT INTO GLMASTER(Account, Description) VALUES ('5000', 'Materials');" +
                     bench::numbersUpTo(kInvoices + 1) +
                     "INSERT INTO APINVB(InvoiceID, BatchNo, VendorID, Type, InvoiceNo, InvoiceDate, PayStatusFlag, "
                     "PreTaxAmount, ApprovedAmount, Description) SELECT i, '1', 7, 'T', 'INV-' || i, 74000, 'O', "
                     "50000, 50000, 'Materials' FROM n;" +
                     bench::numbersUpTo(kLines) +
                     "INSERT INTO APDETB(DetailID, InvoiceID, DetailType, ControlAccount, Amount, TotalAmount, "
                     "Quantity, Description) SELECT i, (i - 1) / 5 + 1, 'G/L Account', '5000', 10000, 10000, 10000, "
                     "'Line ' || i FROM n;" +
                     bench::numbersUpTo(kSavedLines) +
                     "INSERT INTO APDETB(DetailID, InvoiceID, DetailType, ControlAccount, Amount, TotalAmount, "
                     "Quantity, Description) SELECT " + std::to_string(kLines) + " + i, " + invoice +
                     ", 'G/L Account', '5000', 5000, 5000, 10000, 'Materials' FROM n;"
                     "UPDATE APINVB SET PreTaxAmount = 50000, ApprovedAmount = 50000 WHERE InvoiceID = " + invoice +
                     "; COMMIT;");
        sqlite3_close(db);
        rt::setCurrentFolder(folder().string());
        vlmap::LoadModule({"bench"});
    }
    ~InvoiceCompany() { vlmap::UnloadModule(); }
};

InvoiceCompany& company() { return bench::company<InvoiceCompany>(); }

// The invoice and batch 1 in their buffers, as the batch browse leaves them.
void readInvoice() {
    APB.BatchID = 1;
    APIB.InvoiceID = kInvoice;
    if (APB.OPEN() != 0 || APB.GET(APB.key("KEYBATCHID")) != 0 || APIB.OPEN() != 0 ||
        APIB.GET(APIB.key("KEYINVOICEID")) != 0)
        throw std::runtime_error("the benchmark's invoice cannot be read");
    APIB.CLOSE();
    APB.CLOSE();
}

void SaveTradeInvoice_Vlmap(benchmark::State& state) {
    company().use();
    int round = 0;
    for (auto _ : state) {
        state.PauseTiming();
        readInvoice();
        rt::ScriptedUser user;
        rt::ThreadUserPort port(user);
        // Timed from the description typed to the form closed: the OK, not
        // the opening of the form.
        user.deadline(1000000)
            .window("Changing a Trade Invoice")
            .inspect([&](rt::Window&) { state.ResumeTiming(); })
            .type("?APIB:Description", "Saved " + std::to_string(++round))
            .press("?OK");
        GLOBALREQUEST = 2;
        UpdateAPInv();
        if (!user.finished()) state.SkipWithError("the script did not run to its end");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSavedLines);
}

void SaveTradeInvoice_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    check(rt::registerCollations(db), db);
    exec(db, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL");
    const std::string invoice = std::to_string(kInvoice);
    int round = 0;
    for (auto _ : state) {
        const std::string text = "'Saved " + std::to_string(++round) + "'";
        exec(db, "BEGIN; UPDATE APINVB SET Description = " + text + " WHERE InvoiceID = " + invoice +
                     "; UPDATE APDETB SET Description = " + text + " WHERE InvoiceID = " + invoice +
                     "; DROP TABLE IF EXISTS PlainInvB; DROP TABLE IF EXISTS PlainDetB;"
                     "CREATE TABLE PlainInvB AS SELECT * FROM APINVB; CREATE TABLE PlainDetB AS SELECT * FROM APDETB;"
                     "COMMIT;");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * kSavedLines);
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(SaveTradeInvoice_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(SaveTradeInvoice_Sqlite)->Unit(benchmark::kMillisecond);
