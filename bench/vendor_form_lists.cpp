// The vendor form opened on a vendor with 30,000 invoices and 2,000
// purchase orders, its Invoice History shown (the invoices and purchase
// orders read whole, the invoice totals summed in decimals), beside plain
// SQLite reading the same rows and summing the same amounts in the same
// run. The ratio of the pair is the figure to watch. The company is built
// once per run, in a temporary folder.

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "classlib/requests.h"
#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/ui/scripted_user.h"
#include "suite/data/globals.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payroll_files.h"
#include "suite/data/po_files.h"
#include "suite/data/receivable_files.h"
#include "suite/data/system_files.h"
#include "suite/data/vendor_files.h"
#include "support/module_company.h"
#include "support/size.h"
#include "vlmap/frame/lifecycle.h"
#include "vlmap/vendors/update_ap_vendor.h"

namespace {

constexpr uint32_t kVendor = 7;
const int kInvoices = bench::sized(30000, 300);
const int kOrders = bench::sized(2000, 20);

using bench::check;

class Company : public bench::ModuleCompany {
public:
    Company() : ModuleCompany("vlm-bench-vendor-form-lists") {
        std::filesystem::create_directories(folder() / "settings");
        INIPATH = (folder() / "settings").string();
        USR.OPEN();
        USR.CLEAR();
        USR.USERID = "BEN";
        USR.ADD();
        USR.CLOSE();
        APV.OPEN();
        APV.CLEAR();
        APV.VendorID = kVendor;
        APV.VendorName = "Birch Lumber";
        APV.Active = 1;
        APV.ADD();
        APV.CLOSE();
        API.OPEN();
        for (int n = 1; n <= kInvoices; ++n) {
            API.CLEAR();
            API.InvoiceID = uint32_t(n);
            API.VendorID = kVendor;
            API.InvoiceNo = "INV-" + std::to_string(n);
            API.Description = "Lumber and hardware";
            API.InvoiceDate = rt::Date(80000 + n % 700);
            API.PayStatusFlag = n % 3 == 0 ? "P" : "O";
            API.Type = "T";
            API.ApprovedAmount = rt::Decimal::fromUnits(10000 + n, 2);
            API.Payments = rt::Decimal::fromUnits(n % 3 == 0 ? 10000 + n : 0, 2);
            API.RetentionBillingsApplied = rt::Decimal::fromUnits(n % 10, 2);
            if (API.ADD() != 0) throw std::runtime_error("an invoice could not be added");
        }
        API.CLOSE();
        POM.OPEN();
        for (int n = 1; n <= kOrders; ++n) {
            POM.CLEAR();
            POM.POID = uint32_t(n);
            POM.VendorID = kVendor;
            POM.PONumber = "PO-" + std::to_string(n);
            POM.IssueDate = rt::Date(80000 + n % 500);
            POM.POAmount = rt::Decimal::fromUnits(500000 + n, 2);
            POM.AmountReconciled = rt::Decimal::fromUnits(n, 2);
            if (POM.ADD() != 0) throw std::runtime_error("a purchase order could not be added");
        }
        POM.CLOSE();
        rt::setCurrentFolder(folder().string());
        vlmap::LoadModule({"bench"});
    }
    ~Company() { vlmap::UnloadModule(); }
};

Company& company() { return bench::company<Company>(); }

void FormWithInvoiceHistory_Vlmap(benchmark::State& state) {
    company().use();
    rt::ScriptedUser user;
    rt::ThreadUserPort port(user);
    for (auto _ : state) {
        user.window("Changing a Vendor").choose("?CurrentTab", "Invoice History").press("?Cancel");
        APV.OPEN();
        APV.VendorID = kVendor;
        if (APV.GET(APV.key("KEYVENDORID")) != 0) state.SkipWithError("the vendor could not be read");
        GLOBALREQUEST = cl::ChangeRecord;
        UpdateAPVendor();
        APV.CLOSE();
        if (!user.finished()) state.SkipWithError("the form did not run its script");
    }
    state.SetItemsProcessed(int64_t(state.iterations()) * (kInvoices + kOrders));
}

// The same rows by plain SQLite: the vendor's invoices newest first with the
// list's columns and the three totals, and its purchase orders.
void FormWithInvoiceHistory_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    {
        sqlite3_stmt* invoices = nullptr;
        sqlite3_stmt* orders = nullptr;
        check(sqlite3_prepare_v2(db,
                                 "SELECT InvoiceNo, Description, InvoiceDate, ApprovedAmount, PaidDate, CheckNo, "
                                 "Payments, DiscountTaken, RetentionBillingsApplied, HoldPayment, PayStatusFlag, "
                                 "Type, InvoiceID, VoidInvoiceID, JobID FROM APINV WHERE VendorID = ? "
                                 "ORDER BY VendorID, InvoiceDate DESC",
                                 -1, &invoices, nullptr),
              db);
        check(sqlite3_prepare_v2(db,
                                 "SELECT PONumber, IssueDate, DefaultJob, POAmount, AmountReconciled, POID FROM "
                                 "POMASTER WHERE VendorID = ? ORDER BY VendorID, IssueDate DESC",
                                 -1, &orders, nullptr),
              db);
        auto amount = [](sqlite3_stmt* s, int column) {
            const unsigned char* text = sqlite3_column_text(s, column);
            return text ? rt::Decimal::fromText(reinterpret_cast<const char*>(text)) : rt::Decimal();
        };
        for (auto _ : state) {
            rt::Decimal invoiced, paid, remaining;
            int rows = 0;
            sqlite3_bind_int(invoices, 1, kVendor);
            while (sqlite3_step(invoices) == SQLITE_ROW) {
                const rt::Decimal approved = amount(invoices, 3), payments = amount(invoices, 6);
                const rt::Decimal retention = amount(invoices, 8);
                invoiced += approved - retention;
                paid += payments;
                remaining += approved - payments - amount(invoices, 7) - retention;
                benchmark::DoNotOptimize(sqlite3_column_text(invoices, 0));
                benchmark::DoNotOptimize(sqlite3_column_text(invoices, 1));
                ++rows;
            }
            sqlite3_reset(invoices);
            sqlite3_bind_int(orders, 1, kVendor);
            while (sqlite3_step(orders) == SQLITE_ROW) {
                benchmark::DoNotOptimize(amount(orders, 3) - amount(orders, 4));
                ++rows;
            }
            sqlite3_reset(orders);
            if (rows != kInvoices + kOrders) state.SkipWithError("rows missing");
            benchmark::DoNotOptimize(invoiced);
        }
        sqlite3_finalize(invoices);
        sqlite3_finalize(orders);
    }
    sqlite3_close(db);
    state.SetItemsProcessed(int64_t(state.iterations()) * (kInvoices + kOrders));
}

}  // namespace

BENCHMARK(FormWithInvoiceHistory_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(FormWithInvoiceHistory_Sqlite)->Unit(benchmark::kMillisecond);
