// The sales tax report's data pass over 1,000,000 posted invoices, 100,000
// of them paid with tax by hand check, of 3,000 vendors in five states (the
// books written by the books builder's bulk path), beside plain SQLite in
// the same run: one join of the paid, taxed invoices with their
// vendors and a GROUP BY giving the same state totals. The pages are not
// drawn; the ratio to the plain side is the figure to watch.

#include <map>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/decimal.h"
#include "runtime/store/collation.h"
#include "suite/books/bulk.h"
#include "suite/books/posting_books.h"
#include "suite/data/invoice_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"
#include "support/size.h"
#include "vlmap/reports/tax_formats.h"
#include "vlmap/reports/tax_rows.h"

namespace {

const int kInvoices = bench::sized(1000000, 10000);
const int kVendors = bench::sized(3000, 30);

using bench::check;
using bench::prepare;

class Company : public bench::CompanyFolder {
public:
    Company() : CompanyFolder("vlm-bench-tax-report") {
        seed({&APV, &APD, &LL}, bench::numbersUpTo(kVendors) +
                                    "INSERT INTO APVENDOR(VendorID, VendorName, State, Active) SELECT i, 'Vendor ' || i, "
                                    "substr('CANVTXAZ  ', (i % 5) * 2 + 1, 2), 1 FROM n;");
        postingbooks::addBooks();
        // Every tenth invoice is paid with tax.
        books::bulkPostInvoices(1, std::size_t(kInvoices), [](std::size_t k) {
            const int i = int(k) + 1;
            const rt::Date date = rt::DATE(6, 1 + i % 30, 2026);
            const std::string amount = std::to_string(i % 1000 + 1) + ".25";
            const bool taxed = i % 10 == 0;
            const rt::Decimal tax = rt::Decimal::fromText(std::to_string(i % 90 + 1) + ".10");
            return books::Invoice{
                .vendor = uint32_t((i / 10) % kVendors + 1),
                .number = "INV-" + std::to_string(i),
                .date = date,
                .amount = amount,
                .lines = {{.amount = amount, .account = postingbooks::account::Expense}},
                .paidBy = taxed ? std::optional<books::HandCheck>({"H" + std::to_string(i), date,
                                                                    postingbooks::account::Checking})
                                : std::nullopt,
                .more = [taxed, tax](InvoiceFields& invoice) { invoice.Tax = taxed ? tax : rt::Decimal(); }};
        });
    }
};

Company& company() { return bench::company<Company>(); }

using Totals = std::map<std::string, std::pair<rt::Decimal, rt::Decimal>>;

void TaxReport_Vlmap(benchmark::State& state) {
    company().use();
    for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&APV, &API, &APD, &LL}) file->OPEN();
    APL.CLEAR();
    APL.LimitID = 1;
    APL.LabelFormat = vlmap::reports::kAllStates;
    APL.PrintOrder = "d";
    Totals totals;
    for (auto _ : state) {
        std::vector<vlmap::reports::TaxRow> rows = vlmap::reports::SelectTaxRows();
        vlmap::reports::OrderTaxRows(rows);
        totals.clear();
        for (const vlmap::reports::TaxRow& row : rows) {
            auto& [amount, tax] = totals[row.state];
            amount += row.amount;
            tax += row.tax;
        }
    }
    state.counters["states"] = double(totals.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * kInvoices);
    for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&APV, &API, &APD, &LL}) file->CLOSE();
}

void TaxReport_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    check(rt::registerCollations(db), db);
    sqlite3_stmt* groups = prepare(db, "SELECT v.State, SUM(i.ApprovedAmount), SUM(i.Tax) FROM APINV i "
                                       "LEFT JOIN APVENDOR v ON v.VendorID = i.VendorID "
                                       "WHERE i.PayStatusFlag = 'P' AND i.Tax <> 0 GROUP BY v.State");
    Totals totals;
    for (auto _ : state) {
        totals.clear();
        while (sqlite3_step(groups) == SQLITE_ROW) {
            const char* st = reinterpret_cast<const char*>(sqlite3_column_text(groups, 0));
            totals[st ? st : ""] = {rt::Decimal::fromText(reinterpret_cast<const char*>(sqlite3_column_text(groups, 1))),
                                    rt::Decimal::fromText(reinterpret_cast<const char*>(sqlite3_column_text(groups, 2)))};
        }
        sqlite3_reset(groups);
    }
    state.counters["states"] = double(totals.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * kInvoices);
    sqlite3_finalize(groups);
    sqlite3_close(db);
}

BENCHMARK(TaxReport_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(TaxReport_Sqlite)->Unit(benchmark::kMillisecond);

}  // namespace
