// The tax reports' data passes over 1,000,000 posted invoices of 3,000
// vendors in five states (the books written by the books builder's bulk
// path, every tenth paid by hand check), beside plain SQLite in the same run:
//   - the sales tax report by state over the 100,000 paid with tax, beside
//     one join of the paid, taxed invoices with their vendors and a GROUP BY
//     giving the same state totals;
//   - the GST/PST report over the 50,000 with GST or PST and 200,000
//     receivable invoices of 500 customers under four tax codes, beside one
//     join of both ledgers with their vendors, tax codes and customers and a
//     GROUP BY giving the same province totals.
// The pages are not drawn; the ratios to the plain side are the figures to
// watch. Each side's totals are checked against the other's: the states'
// amounts and taxes, and the provinces' net GST and PST.

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/decimal.h"
#include "runtime/store/collation.h"
#include "runtime/text.h"
#include "suite/books/bulk.h"
#include "suite/books/posting_books.h"
#include "suite/data/invoice_files.h"
#include "suite/data/receivable_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"
#include "support/size.h"
#include "vlmap/reports/gst_rows.h"
#include "vlmap/reports/tax_formats.h"
#include "vlmap/reports/tax_rows.h"

namespace {

const int kInvoices = bench::sized(1000000, 10000);
const int kVendors = bench::sized(3000, 30);
const int kReceivables = bench::sized(200000, 2000);
const int kCustomers = bench::sized(500, 5);

using bench::check;
using bench::prepare;

class Company : public bench::CompanyFolder {
public:
    Company() : CompanyFolder("vlm-bench-tax-report") {
        const std::string customers = std::to_string(kCustomers);
        // Amounts in cents, as the store keeps them.
        seed({&APV, &APD, &LL, &ARI, &ART, &ARC},
             bench::numbersUpTo(kVendors) +
             "INSERT INTO APVENDOR(VendorID, VendorName, State, Active) SELECT i, 'Vendor ' || i, "
             "substr('CANVTXAZ  ', (i % 5) * 2 + 1, 2), 1 FROM n;"
             "INSERT INTO ARTCODE(TaxCode, Province, GSTPST) VALUES ('ON13', 'ON', 1), ('BC12', 'BC', 1), "
             "('QC15', 'QC', 1), ('EXEMPT', 'ON', 0);" +
             bench::numbersUpTo(kCustomers) +
             "INSERT INTO ARCUST(CustomerID, CustomerName) SELECT i, 'Customer ' || i FROM n;" +
             bench::numbersUpTo(kReceivables) +
             "INSERT INTO ARINV(CustomerID, InvoiceNo, InvoiceDate, GSTAmount, PSTAmount, Amount, TaxCode) "
             "SELECT i % " + customers + " + 1, 'AR-' || i, 80000 + i % 365, (i % 60 + 1) * 100, "
             "(i % 80) * 100, (i % 2000 + 1) * 100, substr('ON13  BC12  QC15  EXEMPT', (i % 4) * 6 + 1, 6) FROM n;");
        postingbooks::addBooks();
        // Every tenth invoice is paid with tax; every twentieth carries GST,
        // every fortieth PST too, in one of four provinces.
        books::bulkPostInvoices(1, std::size_t(kInvoices), [](std::size_t k) {
            const int i = int(k) + 1;
            const rt::Date date = rt::DATE(6, 1 + i % 30, 2026);
            const std::string amount = std::to_string(i % 1000 + 1) + ".25";
            const bool taxed = i % 10 == 0;
            return books::Invoice{
                .vendor = uint32_t((i / 10) % kVendors + 1),
                .number = "INV-" + std::to_string(i),
                .date = date,
                .amount = amount,
                .lines = {{.amount = amount, .account = postingbooks::account::Expense}},
                .paidBy = taxed ? std::optional<books::HandCheck>({"H" + std::to_string(i), date,
                                                                    postingbooks::account::Checking})
                                : std::nullopt,
                .more = [taxed, i](InvoiceFields& invoice) {
                    if (taxed) invoice.Tax = rt::Decimal::fromUnits(int64_t(i % 90 + 1) * 100 + 10, 2);
                    if (i % 20 != 0) return;
                    invoice.VATaxAmount = rt::Decimal(i % 50 + 1);
                    invoice.PSTAmount = i % 40 == 0 ? rt::Decimal(i % 70 + 1) : rt::Decimal();
                    invoice.PSTProvince = std::string("ONBCQCAB").substr(std::size_t(i / 20 % 4) * 2, 2);
                }};
        });
    }
};

Company& company() { return bench::company<Company>(); }

using Totals = std::map<std::string, std::pair<rt::Decimal, rt::Decimal>>;

// The plain side's totals, which ours must equal.
Totals& plainTaxTotals() {
    static Totals totals;
    return totals;
}
// The provinces' net GST and PST, in order (ours are by the name printed,
// the plain side's by the province's code).
using Nets = std::vector<std::pair<rt::Decimal, rt::Decimal>>;
Nets& plainNets() {
    static Nets nets;
    return nets;
}
Nets netsOf(const Totals& totals) {
    Nets nets;
    for (const auto& [name, net] : totals) nets.push_back(net);
    std::sort(nets.begin(), nets.end());
    return nets;
}

void TaxReport_Vlmap(benchmark::State& state) {
    company().use();
    for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&APV, &API, &APD, &LL}) file->OPEN();
    APL.CLEAR();
    APL.LimitID = 1;
    APL.LabelFormat = vlmap::reports::kAllStates;
    APL.PrintOrder = "d";
    Totals totals;
    for (auto _ : state) {
        const std::vector<vlmap::reports::TaxRow> rows = vlmap::reports::SelectTaxRows();
        totals.clear();
        for (const vlmap::reports::TaxRow* row : vlmap::reports::OrderTaxRows(rows)) {
            auto& [amount, tax] = totals[row->state.str()];
            amount += row->amount;
            tax += row->tax;
        }
    }
    if (totals != plainTaxTotals()) state.SkipWithError("the states' totals differ from plain SQLite's");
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
            totals[st ? rt::CLIP(st) : ""] = {rt::Decimal::fromUnits(sqlite3_column_int64(groups, 1), 2),
                                    rt::Decimal::fromUnits(sqlite3_column_int64(groups, 2), 2)};
        }
        sqlite3_reset(groups);
    }
    plainTaxTotals() = totals;
    state.counters["states"] = double(totals.size());
    state.SetItemsProcessed(int64_t(state.iterations()) * kInvoices);
    sqlite3_finalize(groups);
    sqlite3_close(db);
}

void GstPst_Vlmap(benchmark::State& state) {
    company().use();
    for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&APV, &API, &LL, &ARI, &ART, &ARC}) file->OPEN();
    APL.CLEAR();
    APL.LimitID = 1;
    Totals totals;
    for (auto _ : state) {
        const vlmap::reports::GstPstRun run = vlmap::reports::SelectGstPst();
        totals.clear();
        for (const vlmap::reports::GstProvince& p : run.provinces) totals[p.name] = {p.netGst, p.netPst};
    }
    if (netsOf(totals) != plainNets()) state.SkipWithError("the provinces' nets differ from plain SQLite's");
    state.counters["provinces"] = double(totals.size());
    state.counters["net GST"] = totals.empty() ? 0.0 : totals.begin()->second.first.toDouble();
    state.SetItemsProcessed(int64_t(state.iterations()) * (kInvoices + kReceivables));
    for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&APV, &API, &LL, &ARI, &ART, &ARC}) file->CLOSE();
}

void GstPst_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    check(rt::registerCollations(db), db);
    // Net GST and PST by province code: charged on receivables less paid on payables.
    sqlite3_stmt* groups = prepare(
        db, "SELECT Province, SUM(GST), SUM(PST) FROM ("
            "SELECT i.PSTProvince AS Province, -i.VATaxAmount AS GST, -i.PSTAmount AS PST, v.VendorName AS Name "
            "FROM APINV i LEFT JOIN APVENDOR v ON v.VendorID = i.VendorID "
            "WHERE i.VATaxAmount <> 0 OR i.PSTAmount <> 0 "
            "UNION ALL SELECT t.Province, a.GSTAmount, a.PSTAmount, c.CustomerName FROM ARINV a "
            "JOIN ARTCODE t ON t.TaxCode = a.TaxCode LEFT JOIN ARCUST c ON c.CustomerID = a.CustomerID "
            "WHERE a.TaxCode <> '' AND t.GSTPST <> 0) GROUP BY Province");
    std::map<std::string, std::pair<rt::Decimal, rt::Decimal>> totals;
    for (auto _ : state) {
        totals.clear();
        while (sqlite3_step(groups) == SQLITE_ROW) {
            const char* code = reinterpret_cast<const char*>(sqlite3_column_text(groups, 0));
            totals[code ? code : ""] = {rt::Decimal::fromUnits(sqlite3_column_int64(groups, 1), 2),
                                        rt::Decimal::fromUnits(sqlite3_column_int64(groups, 2), 2)};
        }
        sqlite3_reset(groups);
    }
    plainNets() = netsOf(totals);
    state.counters["provinces"] = double(totals.size());
    state.counters["net GST"] = totals.empty() ? 0.0 : totals.begin()->second.first.toDouble();
    state.SetItemsProcessed(int64_t(state.iterations()) * (kInvoices + kReceivables));
    sqlite3_finalize(groups);
    sqlite3_close(db);
}

// Each side runs the same number of times, so that the first run after the
// books are built (the caches of the connection and of the process still
// filling) weighs on both alike: left to the library, the plain side runs a
// few times a second and ours once.
BENCHMARK(TaxReport_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(TaxReport_Vlmap)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GstPst_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(GstPst_Vlmap)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
