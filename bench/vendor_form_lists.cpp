// The vendor form opened on a vendor with 30,000 invoices and 2,000
// purchase orders, its Invoice History shown (the invoices and purchase
// orders read whole, the invoice totals summed in decimals, the cells of
// the rows the list shows read as drawing them would), beside plain SQLite
// reading the same rows, summing the same amounts and formatting the same
// shown rows with the list's pictures, in the same run. The ratio of the
// pair is the figure to watch. The company is built once per run, in a
// temporary folder.

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "classlib/requests.h"
#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/picture.h"
#include "runtime/ui/scripted_user.h"
#include "runtime/window/window.h"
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
// The rows the invoice list shows: 150 dialog units, a header and lines of 8.
constexpr int kShownRows = 17;
// The invoice list's pictures, by column.
const char* const kPictures[] = {"@s1", "@s30", "@s30", "@d1", "@n-21.2", "@s1", "@s1", "@d1b", "@s10", "@n-21.2", "@n-21.2"};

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
    // The form is opened from the vendor browse, which holds the vendor file
    // open the while: the company's connection stays open between runs, as
    // the plain side's does.
    APV.OPEN();
    for (auto _ : state) {
        std::size_t shown = 0;
        user.window("Changing a Vendor")
            .choose("?CurrentTab", "Invoice History")
            .inspect([&](rt::Window& w) {
                const rt::ListBox& list = w.control("?Browse:2").list();
                for (int row = 1; row <= std::min(kShownRows, list.rowCount()); ++row)
                    for (int column = 1; column <= int(std::size(kPictures)); ++column)
                        shown += list.cell(row, column).size();
            })
            .press("?Cancel");
        APV.VendorID = kVendor;
        if (APV.GET(APV.key("KEYVENDORID")) != 0) state.SkipWithError("the vendor could not be read");
        GLOBALREQUEST = cl::ChangeRecord;
        UpdateAPVendor();
        if (!user.finished() || shown == 0) state.SkipWithError("the form did not run its script");
    }
    APV.CLOSE();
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
        auto text = [](sqlite3_stmt* s, int column) {
            const unsigned char* t = sqlite3_column_text(s, column);
            return std::string_view(t ? reinterpret_cast<const char*>(t) : "");
        };
        std::vector<rt::Picture> pictures;
        for (const char* picture : kPictures) pictures.push_back(rt::Picture::parse(picture));
        for (auto _ : state) {
            rt::Decimal invoiced, paid, remaining;
            int rows = 0;
            sqlite3_bind_int(invoices, 1, kVendor);
            while (sqlite3_step(invoices) == SQLITE_ROW) {
                const rt::Decimal approved = amount(invoices, 3), payments = amount(invoices, 6);
                const rt::Decimal retention = amount(invoices, 8);
                invoiced += approved - retention;
                paid += payments;
                const rt::Decimal open = approved - payments - amount(invoices, 7) - retention;
                remaining += open;
                benchmark::DoNotOptimize(sqlite3_column_text(invoices, 0));
                benchmark::DoNotOptimize(sqlite3_column_text(invoices, 1));
                if (rows < kShownRows) {
                    // The columns as the list shows them: hold, number, description,
                    // date, amount, type, status, paid date, check, paid, remaining.
                    const std::string cells[] = {
                        rt::format(sqlite3_column_int64(invoices, 9), pictures[0]),
                        rt::format(text(invoices, 0), pictures[1]),
                        rt::format(text(invoices, 1), pictures[2]),
                        rt::format(sqlite3_column_int64(invoices, 2), pictures[3]),
                        rt::format(approved, pictures[4]),
                        rt::format(text(invoices, 11), pictures[5]),
                        rt::format(text(invoices, 10), pictures[6]),
                        rt::format(sqlite3_column_int64(invoices, 4), pictures[7]),
                        rt::format(text(invoices, 5), pictures[8]),
                        rt::format(payments, pictures[9]),
                        rt::format(open, pictures[10])};
                    for (const std::string& cell : cells) benchmark::DoNotOptimize(cell.data());
                }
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

// Each side runs for two seconds at least: with the library's half second,
// the first opening of the form in the program (its declarations read,
// the memory of its rows first taken from the system: about half a second
// more than the openings after it) stood alone as ours when it took longer
// than the half second, where the plain side's figure was of many runs.
BENCHMARK(FormWithInvoiceHistory_Vlmap)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(FormWithInvoiceHistory_Sqlite)->Unit(benchmark::kMillisecond)->MinTime(2);
