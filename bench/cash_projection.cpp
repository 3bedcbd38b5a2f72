// The cash projection over 1,000,000 posted invoices of 10,000 vendors
// (every tenth paid by hand check, retention on every fourth unpaid one,
// float days on every seventh vendor, discounts on every third invoice; the
// books written by the books builder's bulk path) beside plain SQLite in the
// same run: one GROUP BY
// over a scan of the invoices joined with their vendors, giving the same
// 82 rows of three sums. Each side's sums are checked against the other's.

#include <array>
#include <optional>
#include <string>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/date.h"
#include "runtime/decimal.h"
#include "runtime/store/collation.h"
#include "suite/books/bulk.h"
#include "suite/books/posting_books.h"
#include "suite/data/invoice_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"
#include "support/size.h"
#include "vlmap/aging/cash_projection.h"

namespace {

// Times two ways of sorting unpaid posted invoices into the rows of a cash forecast, and fails the
// second when their totals differ. One Company folder holds the books that both read.
// CashProjection_Sqlite groups by three row numbers, built as SQL text by rowOf, folds the groups
// into a Sums table and leaves it in plainSums. CashProjection_Vlmap then runs
// BuildCashProjection, brings its rows into the same shape with sumsOf and compares. The SQLite
// benchmark therefore has to run first; alone, the other would compare against zeros.
const int kInvoices = bench::sized(1000000, 10000);
const int kVendors = bench::sized(10000, 100);
// Both sides measure from this fixed day, so the row an invoice falls into does not depend on when
// the benchmark runs.
const rt::Date T = rt::DATE(6, 20, 2026);

using bench::check;
using bench::prepare;
using Sums = std::array<std::array<long long, 3>, vlmap::kCashRows>;  // cents

class Company : public bench::CompanyFolder {
public:
    Company() : CompanyFolder("vlm-bench-cash-projection") {
        // Float days are i % 20 for vendors divisible by 7: vendor 14 gets 14, but vendor 140 gets
        // 0.
        seed({&APV, &LL}, bench::numbersUpTo(kVendors) +
                              "INSERT INTO APVENDOR(VendorID, VendorName, FloatDays) SELECT i, 'Vendor ' || i, "
                              "CASE WHEN i % 7 = 0 THEN i % 20 ELSE 0 END FROM n;");
        postingbooks::addBooks();
        // Due dates run from T - 120 to T + 359, which reaches the overdue, daily and weekly rows
        // and also dates past the last row.
        books::bulkPostInvoices(1, std::size_t(kInvoices), [](std::size_t k) {
            const int i = int(k) + 1;
            const rt::Date date = rt::DATE(6, 1 + i % 30, 2026);
            // Invoice 7 has 7 * 100 + 25 = 725 cents, written as 7.25.
            const std::string amount = rt::Decimal::fromUnits((i % 100000) * 100 + 25, 2).toText(2);
            const bool paid = i % 10 == 0;
            const bool discounted = i % 3 == 0;
            return books::Invoice{
                .vendor = uint32_t(i % kVendors + 1),
                .number = "INV-" + std::to_string(i),
                .date = date,
                .due = T - 120 + i % 480,
                .amount = amount,
                .retention = i % 4 == 0 && !paid ? "10.00" : "0",
                .lines = {{.amount = amount, .account = postingbooks::account::Expense}},
                .paidBy = paid ? std::optional<books::HandCheck>({"H" + std::to_string(i), date,
                                                                  postingbooks::account::Checking})
                               : std::nullopt,
                .more = [discounted, i](InvoiceFields& invoice) {
                    if (!discounted) return;
                    // Past the return i is a multiple of 3, so i % 60 is 0, 3 and so on up to 57.
                    // Values up to 18 give a discount already expired on T, the others one still
                    // open.
                    invoice.DiscountExpires = T - 20 + i % 60;
                    invoice.Discount = rt::Decimal::fromText("1.50");
                }};
        });
    }
};

Company& company() { return bench::company<Company>(); }

// The CASE takes the first test that holds, so the order of the tests sets the ranges: rows 1 to 4
// reach up to T, 5 to 34 are single days, 35 to 77 are weeks, and 0 means 330 or more days ahead.
// T + 45 gives (45 - 31) / 7 + 35 = 37 in integer division. The text of d is pasted in without
// parentheses, so it must bind at least as tightly as a sum.
std::string rowOf(const std::string& d) {
    const std::string t = std::to_string(T);
    return "CASE WHEN " + d + " < " + t + " - 90 THEN 1 WHEN " + d + " < " + t + " - 60 THEN 2 WHEN " + d + " < " +
           t + " - 30 THEN 3 WHEN " + d + " <= " + t + " THEN 4 WHEN " + d + " < " + t + " + 31 THEN " + d + " - " +
           t + " + 4 WHEN " + d + " < " + t + " + 330 THEN (" + d + " - " + t + " - 31) / 7 + 35 ELSE 0 END";
}

Sums sumsOf(const std::vector<vlmap::CashRow>& rows) {
    Sums sums{};
    // RECORDID counts from 1; a row that is not in the list stays zero.
    for (const vlmap::CashRow& row : rows)
        sums[row.RECORDID - 1] = {row.FIELD2.value().toUnits(2), row.FIELD4.value().toUnits(2),
                                  row.FIELD6.value().toUnits(2)};
    return sums;
}

Sums& plainSums() {
    static Sums sums{};
    return sums;
}

void CashProjection_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    const std::string t = std::to_string(T);
    // Grouping by all three row numbers at once lets a single scan serve the three columns. An
    // expired discount falls back to the due date, and COALESCE gives an invoice without a vendor
    // no float days.
    sqlite3_stmt* groups = prepare(
        db, "SELECT " + rowOf("i.DueDate") + ", " +
                rowOf("CASE WHEN i.DiscountExpires < " + t + " THEN i.DueDate ELSE i.DiscountExpires END") + ", " +
                rowOf("i.DueDate + COALESCE(v.FloatDays, 0)") +
                ", SUM(i.ApprovedAmount - i.Retention), SUM(i.Discount) FROM APINV i "
                "LEFT JOIN APVENDOR v ON v.VendorID = i.VendorID "
                "WHERE i.Posted <> 0 AND i.PayStatusFlag <> 'P' GROUP BY 1, 2, 3");
    Sums sums{};
    for (auto _ : state) {
        sums = {};
        while (sqlite3_step(groups) == SQLITE_ROW) {
            const long long base = sqlite3_column_int64(groups, 3), discount = sqlite3_column_int64(groups, 4);
            // A group can land in a different row for each column, and row 0 is left out. Column 1
            // takes the discount off even when it has expired.
            for (int column = 0; column < 3; ++column)
                if (int row = sqlite3_column_int(groups, column))
                    sums[row - 1][column] += column == 1 ? base - discount : base;
        }
        sqlite3_reset(groups);
    }
    plainSums() = sums;
    state.SetItemsProcessed(int64_t(state.iterations()) * kInvoices);
    sqlite3_finalize(groups);
    sqlite3_close(db);
}

void CashProjection_Vlmap(benchmark::State& state) {
    company().use();
    for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&APV, &API, &LL}) file->OPEN();
    APL.CLEAR();
    std::vector<vlmap::CashRow> rows;
    for (auto _ : state) rows = vlmap::BuildCashProjection(T);
    // Compared after the loop, so untimed and on the last iteration's rows only. Whole cents make
    // the equality exact.
    if (sumsOf(rows) != plainSums()) state.SkipWithError("the projection's sums differ from plain SQLite's");
    state.SetItemsProcessed(int64_t(state.iterations()) * kInvoices);
    for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&APV, &API, &LL}) file->CLOSE();
}

// Benchmarks run in the order they are registered, so this one stays ahead of the one that reads
// plainSums.
BENCHMARK(CashProjection_Sqlite)->Unit(benchmark::kMillisecond);
BENCHMARK(CashProjection_Vlmap)->Unit(benchmark::kMillisecond);

}  // namespace
