// Filter texts: compiling never crashes or hangs, evaluating gives an answer
// or a FilterError, and an SQL clause made from a filter selects exactly the
// rows the evaluator selects.

#include <optional>
#include <set>
#include <string>

#include <sqlite3.h>

#include "fuzz_input.h"
#include "runtime/store/filter.h"
#include "runtime/store/filter_sql.h"

namespace {

// The amount is kept as text so the evaluator reads it as an exact decimal, while the table holds
// the same number times 100.
struct Row {
    long id;
    const char* job;
    long vendor;
    const char* amount;  // 2 places
};
// The rows sit on edges where two evaluators could differ: an empty text and zeros, job texts that
// differ only in case, a text that looks like a number, negative values and UTF-8 letters beyond
// ASCII.
constexpr Row kRows[] = {{1, "", 0, "0"},         {2, "J1", 5, "12.50"},  {3, "j1", -1, "-0.05"},
                         {4, "10", 123, "1000"}, {5, "\xc5\x81\xc3\xb3" "d\xc5\xba", 9, "0.01"}};

// The readers capture nothing and look through this pointer when called, so a filter compiled once
// is tested on another row by moving it.
const Row* current = &kRows[0];

class RowNames : public rt::FilterNames {
public:
    rt::FilterReader find(std::string_view name) const override {
        if (name == "T:JOB") return [] { return rt::FilterValue(std::string(current->job)); };
        if (name == "T:VENDOR") return [] { return rt::FilterValue(rt::Decimal(current->vendor)); };
        if (name == "T:AMOUNT") return [] { return rt::FilterValue(rt::Decimal::fromText(current->amount)); };
        return {};
    }
};

// Must name the same fields as RowNames::find, with the same values behind them, or the two
// selections would differ for no fault of the filter. Places of 2 match the stored hundredths:
// 12.50 is held as 1250.
std::optional<rt::SqlColumn> column(std::string_view field) {
    if (field == "T:JOB") return rt::SqlColumn{"\"job\"", rt::SqlColumn::Storage::Text, 0};
    if (field == "T:VENDOR") return rt::SqlColumn{"\"vendor\"", rt::SqlColumn::Storage::Integer, 0};
    if (field == "T:AMOUNT") return rt::SqlColumn{"\"amount\"", rt::SqlColumn::Storage::Scaled, 2};
    return std::nullopt;
}

// Built on the first call and kept for the whole run, as the rows never change between inputs.
sqlite3* database() {
    static sqlite3* db = [] {
        sqlite3* d = nullptr;
        sqlite3_open(":memory:", &d);
        rt::registerFilterSqlFunctions(d);
        sqlite3_exec(d, "CREATE TABLE t(id INTEGER PRIMARY KEY, job TEXT NOT NULL, vendor INTEGER NOT NULL,"
                        " amount INTEGER NOT NULL)", nullptr, nullptr, nullptr);
        for (const Row& r : kRows) {
            std::string sql = "INSERT INTO t VALUES(" + std::to_string(r.id) + ", ?, " + std::to_string(r.vendor) +
                              ", " + (rt::Decimal::fromText(r.amount) * 100).toText() + ")";
            sqlite3_stmt* s = nullptr;
            sqlite3_prepare_v2(d, sql.c_str(), -1, &s, nullptr);
            // The job is a string literal that outlives the statement, so SQLite needs no copy of
            // it.
            sqlite3_bind_text(s, 1, r.job, -1, SQLITE_STATIC);
            sqlite3_step(s);
            sqlite3_finalize(s);
        }
        return d;
    }();
    return db;
}

// The rows SQL selects with the clause; nothing when SQLite refuses it (the
// store then leaves the filter to the evaluator).
std::optional<std::set<long>> selectedBySql(const rt::SqlWhere& where) {
    sqlite3_stmt* s = nullptr;
    std::string sql = "SELECT id FROM t WHERE " + where.clause;
    if (sqlite3_prepare_v2(database(), sql.c_str(), int(sql.size()), &s, nullptr) != SQLITE_OK) return std::nullopt;
    std::set<long> ids;
    fuzz::require(rt::bindSqlParameters(s, where) == SQLITE_OK, "parameters bind", where.clause);
    while (sqlite3_step(s) == SQLITE_ROW) ids.insert(sqlite3_column_int64(s, 0));
    sqlite3_finalize(s);
    return ids;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    static const RowNames names;
    std::optional<rt::Filter> filter;
    try {
        filter = rt::Filter::compile(text, &names);
    } catch (const rt::FilterError&) {
        return 0;
    }
    std::set<long> matched;
    bool answered = true;
    // An error on one row leaves the matched set incomplete, so the SQL comparison is skipped, but
    // the remaining rows are still evaluated.
    for (const Row& r : kRows) {
        current = &r;
        try {
            if (filter->matches()) matched.insert(r.id);
        } catch (const rt::FilterError&) {
            answered = false;
        }
    }
    // Each input is compiled with the first row current, whatever ran before.
    current = &kRows[0];
    if (!answered) return 0;
    std::optional<rt::SqlWhere> where = rt::filterToSql(*filter, column);
    if (!where) return 0;
    std::optional<std::set<long>> bySql = selectedBySql(*where);
    // Sets compare by id, so the order in which SQLite returns rows does not matter.
    fuzz::require(!bySql || *bySql == matched, "SQL selects the rows the evaluator selects", where->clause);
    return 0;
}
