// The open-as-of standard listing, aged and landscape, printed to PDF from
// the previewer:
// 10,000 vendors of 29 invoices each, open at the cut-off period, about
// 10,000 pages. Beside it, in the same run, the plain way to the same pages:
// one SQLite query of the invoices by vendor with their buckets, and cairo
// drawing the page heads, the vendor headings, the invoice lines, the
// vendors' totals and the report's totals (their texts, at the report's
// band heights, widened to landscape) straight into a PDF. Each side counts
// its pages; the report also gives the process's peak resident memory over
// the run (peak_MB) and how far it rose (peak_growth_MB), beside the same of
// the listing of a hundredth of the vendors (about 100 pages), run first.

#include <algorithm>
#include <array>
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/files.h"
#include "runtime/picture.h"
#include "runtime/store/collation.h"
#include "runtime/text.h"
#include "runtime/ui/scripted_user.h"
#include "suite/data/globals.h"
#include "suite/data/gl_files.h"
#include "suite/data/report_files.h"
#include "support/module_company.h"
#include "support/plain_pages.h"
#include "support/preview_pdf.h"
#include "support/report_pdf.h"
#include "support/size.h"
#include "vlmap/aging/asof_formats.h"
#include "vlmap/frame/formats/family_fields.h"
#include "vlmap/frame/lifecycle.h"

namespace {

const int kVendors = bench::sized(10000, 40);
constexpr int kInvoicesEach = 29;
constexpr int kCutOff = 6;
const rt::Date E = rt::DATE(6, 30, 2026);  // the cut-off period's last day
const rt::Date T = rt::DATE(7, 20, 2026);

using bench::check;
using bench::prepare;

class Company : public bench::ModuleCompany {
public:
    Company() : ModuleCompany("vlm-bench-asof-pdf") {
        const std::string e = std::to_string(E), each = std::to_string(kInvoicesEach);
        // Every tenth invoice a subcontract with retention, posted in
        // periods 1 to 6, due over five months before the cut-off.
        seedSql(bench::numbersUpTo(kVendors) +
                "INSERT INTO APVENDOR(VendorID, VendorName, Active, Phone) SELECT i, 'Vendor ' || i || ' Supply', "
                "1, '555-0100' FROM n;" +
                bench::numbersUpTo(kVendors * kInvoicesEach) +
                "INSERT INTO APINV(InvoiceID, VendorID, Type, Posted, FPPosted, PayStatusFlag, InvoiceNo, "
                "JobID, InvoiceDate, DueDate, ApprovedAmount, Retention) SELECT i, (i - 1) / " + each + " + 1, "
                "CASE WHEN i % 10 = 0 THEN 'S' ELSE 'T' END, 1, i % 6 + 1, 'O', 'INV-' || i, 'J' || (i % 50), " +
                e + " - 30 - i % 150, " + e + " - i % 150, (i % 1000) * 100 + 2500, "
                "CASE WHEN i % 10 = 0 THEN 2000 ELSE 0 END FROM n;");
        rt::setCurrentFolder(folder().string());
        vlmap::LoadModule({"bench"});
        GLF.OPEN();
        GLF.CLEAR();
        GLF.FiscalPeriod = kCutOff;
        GLF.Label = "JUN26";
        GLF.EndDate = E;
        GLF.ADD();
        GLF.CLOSE();
        // The standard listing, aged, landscape.
        APL.OPEN();
        APL.CLEAR();
        vlmap::SetAsOfDefaults();
        APL.LimitID = 1;
        APL.ReportTitle = "Open at period 6";
        vlmap::AsOfFields::cutOffPeriod() = rt::Decimal(kCutOff);
        vlmap::AsOfFields::printAging() = 1;
        APL.Orientation = "L";
        APL.ADD();
        // The same listing of the first hundredth of the vendors: some 100 pages.
        APL.LimitID = 2;
        APL.SelectedVendors = 1;
        APL.VendorFrom = 1;
        APL.VendorTo = static_cast<std::uint32_t>(std::max(1, kVendors / 100));
        APL.ADD();
        APL.CLOSE();
    }
    ~Company() { vlmap::UnloadModule(); }
};

Company& company() { return bench::company<Company>(); }

// The listing of format `format`.
void asOfPdf(benchmark::State& state, int format) {
    company().use();
    const std::string pdf = rt::CLIP(DATAPATH().str()) + "/As-Of Aging Report.pdf";
    // Through the previewer's "Generate PDF File", as a clerk makes it.
    GLO.PRINTPREVIEW = 1;
    bench::reportToPdf(
        state, PrintAPOpenAsOf, "As-Of Aging Report.pdf", T,
        [&pdf](rt::ScriptedUser& script) { bench::previewToPdf(script.window("Generating Report"), pdf); }, format);
}

// A hundredth of the listing first, for its peak memory beside the whole one's.
void AsOfPdf_Vlmap_Hundredth(benchmark::State& state) { asOfPdf(state, 2); }
void AsOfPdf_Vlmap(benchmark::State& state) { asOfPdf(state, 1); }

// The report's page head and foot, the layout widened to a landscape page.
bench::PlainPages asOfPages() {
    return bench::PlainPages({.width = 792, .height = 612, .bodyTop = 1360, .bodyHeight = 5420, .widen = 1.3},
                             [](bench::PlainPages& p) {
                                 p.place(-860);
                                 for (const char* s : {"Harbour Builders", "Run: 7/20/26", "12:00AM",
                                                       "Payables Open As Of Fiscal Period 6, JUN26 - Standard"})
                                     p.text(0, 0, s);
                                 const std::pair<const char*, int> headings[] = {
                                     {"Invoice", 0}, {"Default", 1448}, {"Invoice", 2385}, {"Payment", 2792},
                                     {"Number", 0},  {"Ref#", 1083},    {"Job", 1448},     {"Period", 2021},
                                     {"Date", 2385}, {"Due", 2792},     {"Gross", 3077},   {"Retention", 3535},
                                     {"Current", 4213}, {"1-30", 4838}, {"31-60", 5379},   {"61-90", 5973},
                                     {"91 +", 6608}};
                                 for (std::size_t i = 0; i < std::size(headings); ++i)
                                     p.text(headings[i].second, i < 4 ? 610 : 756, headings[i].first);
                                 p.rule(0, 906, 7500);
                                 p.place(5960);
                                 for (const char* s : {"Accounts Payable > Reports > AS OF Invoice Analysis",
                                                       "Report Title: Open at period 6", "Page:", "1"})
                                     p.text(0, 0, s);
                             });
}

constexpr int kAmountsAt[] = {2948, 3542, 4135, 4729, 5323, 5917, 6500};

// The amounts of a line: gross, retention and the five buckets.
void amounts(bench::PlainPages& p, int y, const std::array<std::string, 7>& texts) {
    for (std::size_t i = 0; i < texts.size(); ++i) p.text(kAmountsAt[i], y, texts[i]);
}

std::array<std::string, 7> amountTexts(const std::array<long long, 7>& cents) {
    std::array<std::string, 7> texts;
    for (std::size_t i = 0; i < cents.size(); ++i) texts[i] = rt::Decimal::fromUnits(cents[i], 2).toText(2);
    return texts;
}

void vendorTotals(bench::PlainPages& p, const std::array<long long, 7>& cents) {
    p.band(300);
    for (int x : kAmountsAt) p.rule(x + 80, 20, 500);
    p.text(2542, 40, "Vendor Totals:");
    amounts(p, 40, amountTexts(cents));
}

void AsOfPdf_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    check(rt::registerCollations(db), db);
    const std::string e = std::to_string(E);
    sqlite3_stmt* lines = prepare(
        db, "SELECT v.VendorID, v.VendorName, v.Phone, i.InvoiceNo, i.InvoiceID, i.JobID, i.FPPosted, i.InvoiceDate, "
            "i.DueDate, i.ApprovedAmount, i.Retention, CASE WHEN i.DueDate < " + e + " - 90 THEN 4 WHEN i.DueDate < " +
            e + " - 60 THEN 3 WHEN i.DueDate < " + e + " - 30 THEN 2 WHEN i.DueDate < " + e + " THEN 1 ELSE 0 END, "
            "i.Type FROM APVENDOR v JOIN APINV i ON i.VendorID = v.VendorID WHERE i.Posted = 1 AND i.FPPosted <= " +
            std::to_string(kCutOff) + " ORDER BY v.VendorName, v.VendorID, i.InvoiceID");
    int pages = 0;
    for (auto _ : state) {
        bench::PlainPages p = asOfPages();
        long long vendor = -1;
        std::array<long long, 7> vendorCents{}, tradeCents{}, subcontractCents{}, totalCents{};
        auto text = [&](int column) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(lines, column))); };
        auto date = [&](int column) { return rt::FORMAT(rt::Date(sqlite3_column_int(lines, column)), "@d1b"); };
        while (sqlite3_step(lines) == SQLITE_ROW) {
            if (sqlite3_column_int64(lines, 0) != vendor) {
                if (vendor >= 0) vendorTotals(p, vendorCents);
                vendorCents = {};
                vendor = sqlite3_column_int64(lines, 0);
                p.band(230);
                p.text(0, 20, text(1));
                p.text(2396, 20, "Vendor #:");
                p.text(2865, 20, text(0));
                p.text(3385, 20, text(2));
                p.rule(0, 200, 4167);
            }
            const long long approved = sqlite3_column_int64(lines, 9), retention = sqlite3_column_int64(lines, 10);
            std::array<long long, 7> cents{approved, retention};
            cents[2 + sqlite3_column_int(lines, 11)] = approved - retention;
            std::array<long long, 7>& kind = text(12) == "T" ? tradeCents : subcontractCents;
            for (std::size_t i = 0; i < cents.size(); ++i)
                vendorCents[i] += cents[i], kind[i] += cents[i], totalCents[i] += cents[i];
            p.band(167);
            p.text(0, 0, text(3));
            p.text(906, 0, text(4));
            p.text(1354, 0, text(5));
            p.text(1906, 0, text(6));
            p.text(2302, 0, date(7));
            p.text(2750, 0, date(8));
            std::array<std::string, 7> shown = amountTexts(cents);
            for (std::size_t b = 2; b < shown.size(); ++b)
                if (cents[b] == 0) shown[b].clear();
            amounts(p, 0, shown);
        }
        if (vendor >= 0) vendorTotals(p, vendorCents);
        p.band(880);
        struct Row {
            const char* label;
            int y;
            const std::array<long long, 7>& cents;
        };
        for (const Row& r : {Row{"Trade:", 280, tradeCents}, Row{"Subcontract:", 450, subcontractCents},
                             Row{"Report Totals :", 680, totalCents}}) {
            p.text(2542, r.y, r.label);
            amounts(p, r.y, amountTexts(r.cents));
        }
        sqlite3_reset(lines);
        pages = p.pages();
    }
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * pages);
    sqlite3_finalize(lines);
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(AsOfPdf_Vlmap_Hundredth)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AsOfPdf_Vlmap)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AsOfPdf_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(1);
