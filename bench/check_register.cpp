// The check register's lines over 300,000 checks of one checking account
// (each a hand check that paid a trade invoice of one line as it was
// posted, 3,000 vendors; the books written by the books builder's bulk
// path, 1,200,000 ledger lines), beside plain SQLite in the same run. The plain side reads the
// same entries by account, orders the check numbers the same way and reads
// each check's payments by check number and their invoices, with each
// vendor's name read once, adding up the same totals. The pages themselves are not drawn
// (the check forms' benchmark measures drawing); the ratio to the plain side
// is the figure to watch.

#include <algorithm>
#include <string>
#include <unordered_map>
#include <vector>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include "runtime/decimal.h"
#include "runtime/store/collation.h"
#include "suite/books/bulk.h"
#include "suite/books/posting_books.h"
#include "suite/data/gl_files.h"
#include "suite/data/invoice_files.h"
#include "suite/data/payment_files.h"
#include "suite/data/report_files.h"
#include "suite/data/vendor_files.h"
#include "support/company_folder.h"
#include "support/size.h"
#include "vlmap/checkrun/ck_register_lines.h"

namespace {

// At full size this is 300,000 checks, each paying one invoice of one line, so the count of
// checks, invoices and payment rows is the same.
const int kLines = bench::sized(300000, 3000);
const int kVendors = bench::sized(3000, 30);

using bench::check;
using bench::prepare;

class Company : public bench::CompanyFolder {
public:
    Company() : CompanyFolder("vlm-bench-check-register") {
        // Vendors go in first, numbered 1 to kVendors, the same range the invoices below draw
        // their vendor from.
        seed({&APV, &LL}, bench::numbersUpTo(kVendors) +
                              "INSERT INTO APVENDOR(VendorID, VendorName, Active) SELECT i, 'Vendor ' || i, 1 FROM n;");
        postingbooks::addBooks();
        // The callback gets k from 0, so i runs from 1 to kLines and serves as both invoice and
        // check number. The remainders keep values in range: i % 30 gives 1 to 30 June (i = 29
        // falls on the 30th, i = 30 on the 1st), i % kVendors + 1 stays within the seeded vendors,
        // and amounts run from 1.25 to 1000.25. Check numbers carry no leading zeros, so their
        // lengths differ, which is what the register's ordering has to cope with.
        books::bulkPostInvoices(1, std::size_t(kLines), [](std::size_t k) {
            const int i = int(k) + 1;
            const rt::Date date = rt::DATE(6, 1 + i % 30, 2026);
            const std::string amount = std::to_string(i % 1000 + 1) + ".25";
            return books::Invoice{.vendor = uint32_t(i % kVendors + 1),
                                  .number = "INV-" + std::to_string(i),
                                  .date = date,
                                  .amount = amount,
                                  .lines = {{.amount = amount, .account = postingbooks::account::Expense}},
                                  .paidBy = books::HandCheck{std::to_string(i), date, postingbooks::account::Checking}};
        });
    }
};

Company& company() { return bench::company<Company>(); }

// Only the plain side fills trade and discount. The register side counts lines and takes the check
// total from the Totals line.
struct Sums {
    rt::Decimal trade, discount, check;
    std::size_t lines = 0;
};

void CheckRegister_Vlmap(benchmark::State& state) {
    company().use();
    // Opening stays outside the timed loop, so an iteration measures only selecting, ordering and
    // reading the checks.
    for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&APV, &API, &APIP, &GLT, &LL}) file->OPEN();
    GLLIMITSRecord format;
    format.LimitID = 1;
    format.AccountFrom = "1000";
    Sums sums;
    for (auto _ : state) {
        std::vector<vlmap::checkrun::RegisterCheck> checks = vlmap::checkrun::SelectRegisterChecks(format);
        vlmap::checkrun::OrderRegisterChecks(checks);
        // Cleared on each pass, so the counter reported after the loop holds the lines of one
        // pass, however many iterations ran.
        sums = {};
        vlmap::checkrun::ReadRegisterLines(checks, [&](const vlmap::checkrun::RegisterLine& line) {
            ++sums.lines;
            if (line.band == vlmap::checkrun::RegisterBand::Totals) sums.check = line.checkAmount;
        });
    }
    state.counters["lines"] = double(sums.lines);
    state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
    for (rt::FileBase* file : std::initializer_list<rt::FileBase*>{&APV, &API, &APIP, &GLT, &LL}) file->CLOSE();
}

// Copies the text out, because SQLite's pointer holds only until the statement is stepped or
// reset.
std::string text(sqlite3_stmt* s, int column) { return reinterpret_cast<const char*>(sqlite3_column_text(s, column)); }

// One ledger entry of the account. The key is the check number padded for sorting, number stays as
// stored for the payment lookup, and entry is the ledger RecordID that a payment's GLTID must
// equal.
struct Check {
    std::string key, number;
    int64_t entry;
    rt::Decimal amount;
};

void CheckRegister_Sqlite(benchmark::State& state) {
    sqlite3* db = nullptr;
    check(sqlite3_open(company().database().c_str(), &db), db);
    // Has to come before the statements are prepared: the payments query names VLM_NOCASE, which
    // SQLite knows only once it is registered on this connection.
    check(rt::registerCollations(db), db);
    sqlite3_stmt* entries = prepare(db, "SELECT RecordID, CheckNo, DebitCredit, Amount, Source FROM GLTRANS "
                                        "WHERE Account = '1000' ORDER BY Account, rowid");
    sqlite3_stmt* payments = prepare(db, "SELECT InvoiceID, GLTID, Posted, PostedJournalNo, AmountPaid, Discount, "
                                         "RetentionPaid, CoPayee FROM APINVPMT "
                                         "WHERE CheckNumber = ? COLLATE VLM_NOCASE");
    sqlite3_stmt* invoice = prepare(db, "SELECT VendorID, Type, InvoiceNo FROM APINV WHERE InvoiceID = ?");
    sqlite3_stmt* vendor = prepare(db, "SELECT VendorName FROM APVENDOR WHERE VendorID = ?");
    Sums sums;
    for (auto _ : state) {
        std::vector<Check> checks;
        std::size_t longest = 0;
        while (sqlite3_step(entries) == SQLITE_ROW) {
            // Entries from another source, or without a check number, are no checks and are left
            // out. A credit to the account counts as positive and a debit as negative.
            const std::string number = text(entries, 1);
            if (text(entries, 4) != "A/P" || number.empty()) continue;
            const rt::Decimal amount = rt::Decimal::fromText(text(entries, 3));
            checks.push_back({number, number, sqlite3_column_int64(entries, 0),
                              text(entries, 2) == "C" ? amount : -amount});
            longest = std::max(longest, number.size());
        }
        sqlite3_reset(entries);
        // Padding waits until all entries are read, since only then is the longest number known.
        // As plain text "10" sorts before "9"; with longest = 2 the keys are "09" and "10" and
        // compare as numbers would.
        for (Check& c : checks) c.key.insert(0, longest - c.key.size(), '0');
        // The stable sort keeps entries with equal keys in the rowid order of the query.
        std::stable_sort(checks.begin(), checks.end(), [](const Check& a, const Check& b) { return a.key < b.key; });
        sums = {};
        // Starts empty on each pass, so every iteration pays for reading each vendor once.
        std::unordered_map<int64_t, std::string> names;
        for (const Check& c : checks) {
            sqlite3_bind_text(payments, 1, c.number.c_str(), -1, SQLITE_TRANSIENT);
            while (sqlite3_step(payments) == SQLITE_ROW) {
                // The lookup goes by check number alone, so a row counts only if it is posted and
                // its GLTID points at this very ledger entry.
                if (sqlite3_column_int64(payments, 2) != 1 || sqlite3_column_int64(payments, 1) != c.entry) continue;
                sqlite3_bind_int64(invoice, 1, sqlite3_column_int64(payments, 0));
                if (sqlite3_step(invoice) != SQLITE_ROW) throw std::runtime_error("an invoice is missing");
                const int64_t vendorID = sqlite3_column_int64(invoice, 0);
                // try_emplace reports an insertion only the first time a vendor turns up, and only
                // then is the row read. A vendor without a row keeps an empty name and is not
                // looked up again.
                auto [name, added] = names.try_emplace(vendorID);
                if (added) {
                    sqlite3_bind_int64(vendor, 1, vendorID);
                    if (sqlite3_step(vendor) == SQLITE_ROW) name->second = text(vendor, 0);
                    sqlite3_reset(vendor);
                }
                // Trade is the amount before discount, so the discount is added back to what was
                // paid.
                const rt::Decimal discount = rt::Decimal::fromText(text(payments, 5));
                sums.trade += rt::Decimal::fromText(text(payments, 4)) + discount;
                sums.discount += discount;
                // The entry's amount is added per payment row, which comes to once per check
                // because each check here pays one invoice.
                sums.check += c.amount;
                ++sums.lines;
                // The name goes into no total; this keeps the compiler from dropping the work of
                // reading it.
                benchmark::DoNotOptimize(name->second);
                sqlite3_reset(invoice);
            }
            sqlite3_reset(payments);
        }
        // Counts the closing totals line, so 300,000 checks with one payment each give 300,001
        // lines.
        ++sums.lines;
    }
    state.counters["lines"] = double(sums.lines);
    state.SetItemsProcessed(int64_t(state.iterations()) * kLines);
    // Statements are finalized first, because sqlite3_close refuses to close a connection that
    // still has open ones.
    for (sqlite3_stmt* s : {entries, payments, invoice, vendor}) sqlite3_finalize(s);
    sqlite3_close(db);
}

BENCHMARK(CheckRegister_Vlmap)->Unit(benchmark::kMillisecond);
BENCHMARK(CheckRegister_Sqlite)->Unit(benchmark::kMillisecond);

}  // namespace
