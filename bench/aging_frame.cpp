// The aging reports' frame over 1,000,000 open invoices of 10,000 vendors
// with 400,000 posted payments, for an "Open+Ready" format without limits,
// as the listing reports run it: the selection, the vendors in print order
// cut into groups, and for each group the fill (payments by check, the
// lines' jobs), the sort and the limits after the fill, every entry aged
// into its vendor's and the grand totals; no pages. Beside it the same
// frame filled whole, as job sections still fill it. Beside it, in the same run, one plain SQLite query
// giving the same grand buckets:
//
//   SELECT <bucket of i.DueDate>, SUM(i.ApprovedAmount - COALESCE(p.Paid, 0) - i.Retention)
//   FROM APINV i NOT INDEXED
//   LEFT JOIN (SELECT InvoiceID, SUM(AmountPaid + Discount) AS Paid FROM APINVPMT
//              WHERE FPPosted <> 0 GROUP BY InvoiceID) p ON p.InvoiceID = i.InvoiceID
//   WHERE UPPER(i.PayStatusFlag) IN ('O', 'U')
//   GROUP BY i.VendorID, 1
//
// Each side's buckets are checked against the other's.
//
// Beside both, the block of a report of totals alone as the store adds it up
// (SumAgingTotals: the invoices and their payments summed per due date in
// SQLite, the groups placed in their buckets), for the same format, checked
// against the same plain buckets.

#include <array>
#include <map>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/read_group.h"
#include "suite/data/invoice_files.h"
#include "suite/data/jc_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"
#include "support/size.h"
#include "vlmap/aging/aging_frame.h"
#include "vlmap/aging/aging_totals.h"
#include "vlmap/aging/payables_queue.h"

namespace {

const int kInvoices = bench::sized(1000000, 10000);
const int kVendors = bench::sized(10000, 100);
const rt::Date T = rt::DATE(6, 20, 2026);

using bench::check;
using bench::prepare;
using Buckets = std::array<long long, vlmap::kAgingBuckets>;  // cents

const std::initializer_list<rt::FileBase*> kFiles{&APV, &API, &APIP, &APD, &JCH, &JCM, &LL};

class Company : public bench::CompanyFolder {
public:
    Company() : CompanyFolder("vlm-bench-aging-frame") {
        const std::string t = std::to_string(T);
        // Two invoices in five have a posted payment: 400,000 of 1,000,000.
        seed(kFiles,
             bench::numbersUpTo(kVendors) +
                 "INSERT INTO APVENDOR(VendorID, VendorName, Type) SELECT i, 'Vendor ' || i, 'V' FROM n;" +
                 bench::numbersUpTo(kInvoices) +
                 "INSERT INTO APINV(InvoiceID, VendorID, Type, Posted, PayStatusFlag, InvoiceNo, DueDate, "
                 "ApprovedAmount, Retention, Payments) SELECT i, i % " + std::to_string(kVendors) +
                 " + 1, 'T', 1, 'O', 'INV' || i, " + t + " - 150 + i % 200, (i % 100000) * 100 + 25000, "
                 "CASE WHEN i % 4 = 0 THEN 1000 ELSE 0 END, CASE WHEN i % 5 < 2 THEN 5000 ELSE 0 END FROM n;" +
                 bench::numbersUpTo(kInvoices) +
                 "INSERT INTO APINVPMT(RecordID, InvoiceID, PaidDate, Posted, FPPosted, CheckNumber, AmountPaid) "
                 "SELECT i, i, " + t + " - 5, 1, 6, 'C' || (i % 9000), 5000 FROM n WHERE i % 5 < 2;");
    }
};

Company& company() { return bench::company<Company>(); }

Buckets& plainBuckets() {
    static Buckets buckets{};
    return buckets;
}

std::string bucketOf(const std::string& d) {
    const std::string t = std::to_string(T);
    return "CASE WHEN " + d + " = 0 OR " + d + " < " + t + " - 90 THEN 4 WHEN " + d + " >= " + t + " THEN 0 WHEN " +
           d + " >= " + t + " - 30 THEN 1 WHEN " + d + " >= " + t + " - 60 THEN 2 ELSE 3 END";
}

// Ages every entry of the queue into its vendor's buckets and the run's.
void ageQueue(std::map<std::uint32_t, Buckets>& vendors, Buckets& buckets) {
    for (std::size_t i = 1; vlmap::PayablesQueue.get(i); ++i) {
        const vlmap::InvoiceAge age = vlmap::AgeInvoice(vlmap::PayablesQueue, T, false, false);
        const long long cents = age.aged.toUnits(2);
        vendors[vlmap::PayablesQueue.PQVENDORID][static_cast<std::size_t>(age.bucket)] += cents;
        buckets[static_cast<std::size_t>(age.bucket)] += cents;
    }
}

void AgingFrame_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    sqlite3_stmt* groups =
        prepare(db, "SELECT " + bucketOf("i.DueDate") +
                        ", SUM(i.ApprovedAmount - COALESCE(p.Paid, 0) - i.Retention) FROM APINV i NOT INDEXED "
                        "LEFT JOIN (SELECT InvoiceID, SUM(AmountPaid + Discount) AS Paid FROM APINVPMT "
                        "WHERE FPPosted <> 0 GROUP BY InvoiceID) p ON p.InvoiceID = i.InvoiceID "
                        "WHERE UPPER(i.PayStatusFlag) IN ('O', 'U') GROUP BY i.VendorID, 1");
    Buckets buckets{};
    for (auto _ : state) {
        buckets = {};
        while (sqlite3_step(groups) == SQLITE_ROW)
            buckets[static_cast<std::size_t>(sqlite3_column_int(groups, 0))] += sqlite3_column_int64(groups, 1);
        sqlite3_reset(groups);
    }
    plainBuckets() = buckets;
    state.SetItemsProcessed(int64_t(state.iterations()) * kInvoices);
    sqlite3_finalize(groups);
    sqlite3_close(db);
}

// The company's files open, an "Open+Ready" format without limits in the buffer.
void openOpenAndReady() {
    company().use();
    for (rt::FileBase* file : kFiles) file->OPEN();
    APL.CLEAR();
    APL.PayStatusOpen = APL.PayStatusReady = 1;
}

// Checks a run's buckets against plain SQLite's, counts its invoices and
// leaves the files closed and the queue empty for the next benchmark.
void finish(benchmark::State& state, const Buckets& buckets, const std::string& whose) {
    if (buckets != plainBuckets()) state.SkipWithError((whose + " buckets differ from plain SQLite's").c_str());
    state.SetItemsProcessed(int64_t(state.iterations()) * kInvoices);
    vlmap::PayablesQueue.free();
    for (rt::FileBase* file : kFiles) file->CLOSE();
}

void AgingFrame_Vlmap(benchmark::State& state) {
    openOpenAndReady();
    Buckets buckets{};
    for (auto _ : state) {
        const rt::ReadGroup reads;  // as the report's body reads
        const vlmap::AgingLead lead = vlmap::BuildAgingFilter(T);
        const vlmap::PayablesSortChoice sort{.report = vlmap::PayablesSort::Aging};
        std::map<std::uint32_t, Buckets> vendors;
        buckets = {};
        for (const std::vector<std::int64_t>& group :
             vlmap::VendorGroups(vlmap::AgingVendors(), vlmap::PayablesOrder(sort))) {
            vlmap::FillPayablesQueue({.lead = lead, .vendors = group, .sortedByInvoice = sort.invoiceOrder == 'P'});
            vlmap::SortPayablesQueue(sort);
            vlmap::ApplyPaidDateAndUserDefinedLimits();
            ageQueue(vendors, buckets);
        }
        benchmark::DoNotOptimize(vendors);
    }
    finish(state, buckets, "the frame's");
}

void AgingFrameWhole_Vlmap(benchmark::State& state) {
    openOpenAndReady();
    Buckets buckets{};
    for (auto _ : state) {
        const rt::ReadGroup reads;
        const vlmap::AgingLead lead = vlmap::BuildAgingFilter(T);
        vlmap::FillPayablesQueue({.lead = lead});
        vlmap::SortPayablesQueue({.report = vlmap::PayablesSort::Aging});
        vlmap::ApplyPaidDateAndUserDefinedLimits();
        std::map<std::uint32_t, Buckets> vendors;
        buckets = {};
        ageQueue(vendors, buckets);
        benchmark::DoNotOptimize(vendors);
    }
    finish(state, buckets, "the whole frame's");
}

void AgingTotals_Vlmap(benchmark::State& state) {
    openOpenAndReady();
    Buckets buckets{};
    for (auto _ : state) {
        const vlmap::AgingLead lead = vlmap::BuildAgingFilter(T);
        const vlmap::AgingRunTotals run = vlmap::SumAgingTotals(lead, T, false, false);
        for (std::size_t b = 0; b < buckets.size(); ++b) buckets[b] = run.totals.open[b].value().toUnits(2);
    }
    finish(state, buckets, "the totals'");
}

BENCHMARK(AgingFrame_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(AgingFrame_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(AgingFrameWhole_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(AgingTotals_Vlmap)->Unit(benchmark::kMillisecond);

}  // namespace
