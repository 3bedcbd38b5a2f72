// The open-as-of selection and aging over 1,000,000 posted invoices of 10,000
// vendors in twelve periods, with 2,000,000 lines (20,000 of them retention
// billings) and 400,000 posted payments, cut off at period 6: the filters,
// both passes, the replay, the prune, the sort, the buckets and the totals
// per vendor; no pages. Beside it, in the same run, one plain SQLite query:
// the payments of the periods up to the cut-off summed per invoice, the
// retention billed by then subtracted, grouped by vendor with the five
// buckets of the net due against the period's last day. The two agree to
// the cent.

#include <array>
#include <map>
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"
#include "support/size.h"
#include "vlmap/aging/aging_frame.h"
#include "vlmap/aging/asof_selection.h"
#include "vlmap/aging/payables_queue.h"
#include "vlmap/frame/formats/report_globals.h"

namespace {

const int kInvoices = bench::sized(1000000, 10000);
const int kVendors = bench::sized(10000, 100);
const int kBillings = bench::sized(20000, 200);
const int kCutOff = 6;
const rt::Date E = rt::DATE(6, 30, 2026);  // the cut-off period's last day

using bench::check;
using bench::prepare;
// The net due's five buckets and the retention, in cents.
using Sums = std::array<long long, vlmap::kAgingBuckets + 1>;

const std::initializer_list<rt::FileBase*> kFiles{&APV, &API, &APIP, &APD, &JCH, &LL};

class Company : public bench::CompanyFolder {
public:
    Company() : CompanyFolder("vlm-bench-asof-selection") {
        const std::string n = std::to_string(kInvoices), e = std::to_string(E);
        // Every tenth invoice a subcontract with retention; periods 1 to 12 in
        // turn; two lines each; the last kBillings invoices are retention
        // invoices whose second line bills an earlier subcontract; two
        // invoices in five have a payment, in a period of its own.
        seed(kFiles,
             bench::numbersUpTo(kVendors) +
                 "INSERT INTO APVENDOR(VendorID, VendorName, Active) SELECT i, 'Vendor ' || i, 1 FROM n;" +
                 bench::numbersUpTo(kInvoices) +
                 "INSERT INTO APINV(InvoiceID, VendorID, Type, Posted, FPPosted, PayStatusFlag, InvoiceNo, DueDate, "
                 "ApprovedAmount, Retention) SELECT i, i % " + std::to_string(kVendors) + " + 1, "
                 "CASE WHEN i > " + n + " - " + std::to_string(kBillings) + " THEN 'R' WHEN i % 10 = 0 THEN 'S' "
                 "ELSE 'T' END, 1, i % 12 + 1, 'O', 'INV' || i, " + e + " - 150 + i % 200, "
                 "(i % 100000) * 100 + 25000, CASE WHEN i % 10 = 0 THEN 2000 ELSE 0 END FROM n;" +
                 bench::numbersUpTo(2 * kInvoices) +
                 "INSERT INTO APDETAIL(DetailID, InvoiceID, JobID, RecInvID, AmtRec) SELECT i, (i + 1) / 2, "
                 "'J' || (i % 50), CASE WHEN i % 2 = 0 AND (i + 1) / 2 > " + n + " - " + std::to_string(kBillings) +
                 " THEN ((i + 1) / 2 % 50000) * 10 + 10 ELSE 0 END, CASE WHEN i % 2 = 0 AND (i + 1) / 2 > " + n +
                 " - " + std::to_string(kBillings) + " THEN 500 ELSE 0 END FROM n;" +
                 bench::numbersUpTo(kInvoices) +
                 "INSERT INTO APINVPMT(RecordID, InvoiceID, Posted, FPPosted, CheckNumber, AmountPaid, Discount, "
                 "RetentionPaid) SELECT i, i, 1, (i * 7) % 12 + 1, 'C' || (i % 9000), 5000, 100, "
                 "CASE WHEN i % 10 = 0 THEN 1000 ELSE 0 END FROM n WHERE i % 5 < 2;");
    }
};

Company& company() { return bench::company<Company>(); }

Sums& plainSums() {
    static Sums sums{};
    return sums;
}

std::string bucketOf(const std::string& d) {
    const std::string e = std::to_string(E);
    return "CASE WHEN " + d + " < " + e + " - 90 THEN 4 WHEN " + d + " < " + e + " - 60 THEN 3 WHEN " + d + " < " +
           e + " - 30 THEN 2 WHEN " + d + " < " + e + " THEN 1 ELSE 0 END";
}

void AsOfSelection_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    const std::string cut = std::to_string(kCutOff);
    sqlite3_stmt* groups = prepare(
        db, "SELECT " + bucketOf("i.DueDate") +
                ", SUM(i.ApprovedAmount - i.Retention - COALESCE(p.Paid, 0)), "
                "SUM(i.Retention - COALESCE(p.Retained, 0) - COALESCE(b.Billed, 0)) FROM APINV i "
                "LEFT JOIN (SELECT InvoiceID, SUM(AmountPaid + Discount) AS Paid, SUM(RetentionPaid) AS Retained "
                "FROM APINVPMT WHERE Posted = 1 AND FPPosted BETWEEN 1 AND " + cut + " GROUP BY InvoiceID) p "
                "ON p.InvoiceID = i.InvoiceID "
                "LEFT JOIN (SELECT d.RecInvID, SUM(d.AmtRec) AS Billed FROM APDETAIL d JOIN APINV r "
                "ON r.InvoiceID = d.InvoiceID WHERE d.RecInvID <> 0 AND r.FPPosted <= " + cut +
                " GROUP BY d.RecInvID) b ON b.RecInvID = i.InvoiceID "
                "WHERE i.FPPosted <= " + cut + " GROUP BY i.VendorID, 1");
    Sums sums{};
    for (auto _ : state) {
        sums = {};
        while (sqlite3_step(groups) == SQLITE_ROW) {
            sums[static_cast<std::size_t>(sqlite3_column_int(groups, 0))] += sqlite3_column_int64(groups, 1);
            sums[vlmap::kAgingBuckets] += sqlite3_column_int64(groups, 2);
        }
        sqlite3_reset(groups);
    }
    plainSums() = sums;
    state.SetItemsProcessed(int64_t(state.iterations()) * kInvoices);
    sqlite3_finalize(groups);
    sqlite3_close(db);
}

void AsOfSelection_Vlmap(benchmark::State& state) {
    company().use();
    for (rt::FileBase* file : kFiles) file->OPEN();
    APL.CLEAR();
    APL.RefFrom = rt::Decimal(kCutOff);
    APL.ReportFormat = "To";
    APL.InvoicePrintOrder = "P";
    APL.RetentionInAging = 1;
    vlmap::VENDORUDLIMITS = vlmap::JOBUDLIMITS = 0;
    Sums sums{};
    for (auto _ : state) {
        vlmap::SelectOpenAsOf();
        std::map<std::uint32_t, Sums> vendors;
        sums = {};
        for (std::size_t i = 1; vlmap::PayablesQueue.get(i); ++i) {
            const vlmap::PayablesRow& q = vlmap::PayablesQueue;
            const auto bucket = static_cast<std::size_t>(vlmap::DueBucket(q.PQDUEDATE, E));
            const long long net = q.PQAMOUNTOPEN.value().toUnits(2), retained = q.PQRETENTIONOPEN.value().toUnits(2);
            vendors[q.PQVENDORID][bucket] += net;
            vendors[q.PQVENDORID][vlmap::kAgingBuckets] += retained;
            sums[bucket] += net;
            sums[vlmap::kAgingBuckets] += retained;
        }
        benchmark::DoNotOptimize(vendors);
    }
    if (sums != plainSums()) state.SkipWithError("the selection's sums differ from plain SQLite's");
    state.SetItemsProcessed(int64_t(state.iterations()) * kInvoices);
    vlmap::PayablesQueue.free();
    for (rt::FileBase* file : kFiles) file->CLOSE();
}

BENCHMARK(AsOfSelection_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(AsOfSelection_Vlmap)->Unit(benchmark::kMillisecond);

}  // namespace
