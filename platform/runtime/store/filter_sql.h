#pragma once
// A compiled filter as an SQL WHERE clause, for the filters whose rows SQL
// can select exactly as the evaluator would; the caller evaluates the others
// in C++.
//
// Only column names the caller supplies (from the declarations) and bound
// parameters appear in the clause; nothing of the filter text is copied into
// it. Translated: comparisons of a column (or UPPER / CLIP of a text column)
// with a constant, INLIST over a column, AND, OR, NOT, and a column or
// constant standing alone as a condition. Constants are literals and bound
// variables, read when the clause is made: make it again whenever the query
// is run again.
//
// What the clause relies on, and the caller must guarantee:
//   - a field's column holds, row by row, the value its FilterNames reader
//     gives (a number for Integer and Scaled columns, a text for Text ones);
//   - no column it names holds NULL;
//   - a Text column holds TEXT without trailing blanks (as Text<N> keeps it);
//   - an Integer column holds INTEGER values, a Scaled column the value times
//     10^places as an INTEGER;
//   - the connection has the functions of registerFilterSqlFunctions.

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/store/filter.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rt {

struct SqlColumn {
    enum class Storage { Text, Integer, Scaled };
    std::string name;  // as written in SQL, already quoted: "\"APINV\".\"JobID\""
    Storage storage = Storage::Text;
    int places = 0;    // Scaled only
};

// The column of a field name (upper-cased, as "API:JOBID"), or nothing when
// the field is not a column of the query.
using SqlColumns = std::function<std::optional<SqlColumn>(std::string_view field)>;

using SqlParameter = std::variant<long long, std::string>;

struct SqlWhere {
    std::string clause;                     // placeholders are plain "?"
    std::vector<SqlParameter> parameters;   // in the order of the placeholders
};

// The clause, or nothing when the filter cannot be translated exactly.
std::optional<SqlWhere> filterToSql(const Filter& filter, const SqlColumns& columns);

// Binds the parameters from index `first` on; answers an SQLite result code.
int bindSqlParameters(sqlite3_stmt* statement, const SqlWhere& where, int first = 1);

// Adds the SQL functions the clauses use (vlm_upper: the runtime's UPPER).
int registerFilterSqlFunctions(sqlite3* db);

}  // namespace rt
