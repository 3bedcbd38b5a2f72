// The standard aging report of a "Fully Paid" format run silently to PDF:
// 12,500 vendors of 30 paid invoices each, one check a line, about 10,000
// pages. Beside it, in the same run, the plain way to the same pages: one
// SQLite query of the invoices with their checks by vendor, and cairo drawing
// the page heads, the vendor headings, the invoice lines and the vendors'
// totals blocks (their texts, at the report's band heights) straight into a
// PDF. Each side counts its pages; the report also gives the process's peak
// resident memory over the run (peak_MB) and how far it rose (peak_growth_MB),
// beside the same of the report of a hundredth of the vendors (about 100
// pages), run first.

#include <algorithm>
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/date.h"
#include "runtime/files.h"
#include "runtime/picture.h"
#include "runtime/store/collation.h"
#include "runtime/text.h"
#include "runtime/ui/scripted_user.h"
#include "suite/data/globals.h"
#include "suite/data/report_files.h"
#include "support/module_company.h"
#include "support/plain_pages.h"
#include "support/report_pdf.h"
#include "support/size.h"
#include "vlmap/aging/print_server.h"
#include "vlmap/frame/formats/report_globals.h"
#include "vlmap/frame/lifecycle.h"

namespace {

const int kVendors = bench::sized(12500, 40);
constexpr int kInvoicesEach = 30;
const rt::Date T = rt::DATE(6, 20, 2026);

using bench::check;
using bench::prepare;

class Company : public bench::ModuleCompany {
public:
    Company() : ModuleCompany("vlm-bench-aging-pdf") {
        const std::string t = std::to_string(T), each = std::to_string(kInvoicesEach);
        seedSql(bench::numbersUpTo(kVendors) +
                "INSERT INTO APVENDOR(VendorID, VendorName, Type, Phone) SELECT i, 'Vendor ' || i || ' Supply', "
                "'V', '555-0100' FROM n;" +
                bench::numbersUpTo(kVendors * kInvoicesEach) +
                "INSERT INTO APINV(InvoiceID, VendorID, Type, Posted, FPPosted, PayStatusFlag, InvoiceNo, "
                "InvoiceDate, DueDate, ApprovedAmount, Payments) SELECT i, (i - 1) / " + each + " + 1, 'T', 1, 6, "
                "'P', 'INV-' || i, " + t + " - 60 - i % 90, " + t + " - 30 - i % 90, (i % 1000) * 100 + 2500, "
                "(i % 1000) * 100 + 2500 FROM n;" +
                bench::numbersUpTo(kVendors * kInvoicesEach) +
                "INSERT INTO APINVPMT(RecordID, InvoiceID, PaidDate, Posted, FPPosted, CheckNumber, AmountPaid) "
                "SELECT i, i, " + t + " - 10 - i % 20, 1, 6, CAST(10000 + i AS TEXT), (i % 1000) * 100 + 2500 "
                "FROM n;"
                // In posted order, as the aging form saves a format.
                "INSERT INTO APLIMITS(LimitID, Report, ReportTitle, ReportFormat, PayStatusPaid, InvoicePrintOrder) "
                "VALUES (1, 'Posted Invoice Analysis', 'Aging', 'St', 1, 'P');"
                // The same report of the first hundredth of the vendors: some 100 pages.
                "INSERT INTO APLIMITS(LimitID, Report, ReportTitle, ReportFormat, PayStatusPaid, InvoicePrintOrder, "
                "SelectedVendors, VendorFrom, VendorTo) VALUES (2, 'Posted Invoice Analysis', 'Aging', 'St', 1, 'P', "
                "1, 1, " +
                std::to_string(std::max(1, kVendors / 100)) + ");");
        rt::setCurrentFolder(folder().string());
        vlmap::LoadModule({"bench"});
    }
    ~Company() { vlmap::UnloadModule(); }
};

Company& company() { return bench::company<Company>(); }

// The report of format `format`.
void agingPdf(benchmark::State& state, int format) {
    company().use();
    APL.OPEN();
    APL.CLEAR();
    APL.LimitID = format;
    if (APL.GET(APL.key("KEYLIMITID")) != 0) state.SkipWithError("the format was not read");
    APL.CLOSE();
    UNIVERSALREPORT = 1;  // silently to its PDF
    bench::reportToPdf(
        state, PrintAPAgingServer, "Aging Report.pdf", T,
        [](rt::ScriptedUser& script) { script.window("Printing Report").window("Generating PDF"); }, format);
    UNIVERSALREPORT = 0;
}

// A hundredth of the report first, for its peak memory beside the whole one's.
void AgingPdf_Vlmap_Hundredth(benchmark::State& state) { agingPdf(state, 2); }
void AgingPdf_Vlmap(benchmark::State& state) { agingPdf(state, 1); }

// The report's page head and foot on a letter page.
bench::PlainPages agingPages() {
    return bench::PlainPages({}, [](bench::PlainPages& p) {
        p.place(-860);
        for (const char* s : {"Harbour Builders", "Payables Standard Aging Report", "Run: 6/20/26", "12:00AM"})
            p.text(0, 0, s);
        int x = 0;
        for (const char* s : {"Invoice", "Number", "Job", "Date", "Period", "Amount", "Retainage", "Not App",
                              "Discount", "Expires", "Due", "Type", "Payment Information"})
            p.text(x += 560, 615, s);
        p.rule(0, 854, 7750);
        p.place(8265);
        for (const char* s : {"Vendors: All", "Jobs: All", "Page:", "1"}) p.text(0, 656, s);
    });
}

// A vendor's totals block: its heads, labels and amounts.
void totalsBlock(bench::PlainPages& p, const std::string& total) {
    p.band(760);
    p.rule(1646, 73, 4450);
    p.rule(1646, 740, 4450);
    p.text(3156, 0, "A G I N G    A N A L Y S I S");
    p.text(104, 177, "Vendor Totals:");
    int x = 2188;
    for (const char* s : {"Current", "1 to 30 days", "to 60 days", "to 90 days", "over 90"}) p.text(x += 700, 177, s);
    p.text(104, 354, "Open Invoices:");
    p.text(104, 521, "Paid Invoices:");
    for (int b = 0; b < 5; ++b) p.text(1500 + b * 900, 354, "0.00"), p.text(1500 + b * 900, 521, b ? "0.00" : total);
    for (const char* s : {"Gross Due:", "Discount:", "Retainage:", "Total Paid:", "Net Due:"}) p.text(6229, 0, s);
    for (int r = 0; r < 5; ++r) p.text(6573, r * 146, r == 3 ? total : "0.00");
    p.band(167);
}

void AgingPdf_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    check(rt::registerCollations(db), db);
    sqlite3_stmt* lines = prepare(
        db, "SELECT v.VendorID, v.VendorName, v.Phone, i.InvoiceNo, i.InvoiceDate, i.FPPosted, "
            "printf('%.2f', p.AmountPaid / 100.0), p.PaidDate, p.CheckNumber, i.InvoiceID, "
            "printf('%.2f', SUM(p.AmountPaid) OVER (PARTITION BY v.VendorID) / 100.0) "
            "FROM APVENDOR v JOIN APINV i ON i.VendorID = v.VendorID JOIN APINVPMT p ON p.InvoiceID = i.InvoiceID "
            "WHERE i.PayStatusFlag = 'P' AND p.FPPosted <> 0 ORDER BY UPPER(v.VendorName), v.VendorID, i.InvoiceID, "
            "p.PaidDate");
    int pages = 0;
    for (auto _ : state) {
        bench::PlainPages p = agingPages();
        long long vendor = -1;
        std::string total;
        auto text = [&](int column) { return std::string(reinterpret_cast<const char*>(sqlite3_column_text(lines, column))); };
        while (sqlite3_step(lines) == SQLITE_ROW) {
            if (sqlite3_column_int64(lines, 0) != vendor) {
                if (vendor >= 0) totalsBlock(p, total);
                vendor = sqlite3_column_int64(lines, 0);
                total = text(10);
                p.band(230);
                p.text(0, 0, text(1));
                p.text(1979, 0, "Vendor #");
                p.text(2396, 0, text(0));
                p.text(2865, 0, text(2));
                p.rule(0, 180, 3802);
            }
            p.band(167);
            p.text(0, 0, text(3));
            p.text(1385, 0, rt::FORMAT(rt::Date(sqlite3_column_int(lines, 4)), "@d1b"));
            p.text(1729, 0, text(5));
            p.text(1615, 0, text(6));
            for (int x : {2156, 2833, 3135}) p.text(x, 0, "0.00");
            p.text(4948, 0, "Paid");
            p.text(5771, 0, "Trade");
            p.text(6302, 0, "Paid " + rt::FORMAT(rt::Date(sqlite3_column_int(lines, 7)), "@d1b") + " Ck#" + text(8));
            p.text(7135, 0, text(9));
        }
        if (vendor >= 0) totalsBlock(p, total);
        sqlite3_reset(lines);
        pages = p.pages();
    }
    state.counters["pages"] = pages;
    state.SetItemsProcessed(state.iterations() * pages);
    sqlite3_finalize(lines);
    sqlite3_close(db);
}

}  // namespace

BENCHMARK(AgingPdf_Vlmap_Hundredth)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AgingPdf_Vlmap)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(AgingPdf_Sqlite)->Unit(benchmark::kMillisecond)->Iterations(1);
