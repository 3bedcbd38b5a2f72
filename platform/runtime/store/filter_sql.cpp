// Translating compiled filters into SQL WHERE clauses, only where SQLite
// selects exactly the rows the evaluator would.
//
// Why the translated forms agree, given the column contract of filter_sql.h:
//   - text columns hold clipped TEXT and parameters are clipped, so BINARY
//     (memcmp) order is the evaluator's order of clipped texts;
//   - UPPER is the runtime's own function (vlm_upper), not SQLite's upper();
//   - a number column is compared only with a number (or a numeric text) that
//     is a whole number of its stored units, bound as an integer;
//   - with no NULL anywhere, SQL's AND, OR and NOT are two-valued.
// A text column against a number (or a number column against a text that is
// not a number) depends on each row's text under the loose typing rules, so
// it is left to the evaluator, as is anything else not listed.

#include "runtime/store/filter_sql.h"

#include <sqlite3.h>

#include "runtime/store/bind.h"
#include "runtime/store/filter_ast.h"
#include "runtime/text.h"

namespace rt {

namespace {

// Nested conditions a clause may hold. SQLite's parser refuses deep nesting
// ("parser stack overflow") long before the filter's own depth bound; a
// deeper filter is left to the evaluator.
constexpr unsigned kMaxSqlDepth = 12;

// A column, or UPPER / CLIP of a text column.
struct Term {
    std::string sql;
    bool text;
    int places;  // number columns: stored units are 10^-places
};

class Translator {
public:
    explicit Translator(const SqlColumns& columns) : columns_(columns) {}

    std::vector<SqlParameter> parameters;

    // The node as a condition, appended to `out`; false when it cannot be
    // translated exactly, or only deeper than SQLite's parser takes.
    bool condition(const FilterNode& n, std::string& out, unsigned depth = 0) {
        if (depth > kMaxSqlDepth) return false;
        if (isConstant(n)) {
            FilterValue v;
            if (!constantValue(n, v)) return false;
            parameters.emplace_back(static_cast<long long>(v.truth()));
            out += "?";
            return true;
        }
        if (n.op == FilterOp::And || n.op == FilterOp::Or) {
            // A row of operands as one flat SQL row: "(a OR b OR c)".
            out += "(";
            for (std::size_t i = 0; i < n.args.size(); ++i) {
                if (i) out += n.op == FilterOp::And ? " AND " : " OR ";
                if (!condition(n.args[i], out, depth + 1)) return false;
            }
            out += ")";
            return true;
        }
        if (n.op == FilterOp::Not) {
            out += "(NOT ";
            if (!condition(n.args[0], out, depth + 1)) return false;
            out += ")";
            return true;
        }
        if (isComparison(n.op)) return comparison(n, out);
        if (n.op == FilterOp::Inlist) return inlist(n, out);
        if (std::optional<Term> t = term(n)) {
            // A column alone: true when not blank / not zero.
            parameters.push_back(t->text ? SqlParameter(std::string()) : SqlParameter(0LL));
            out += "(" + column(*t) + " <> ?)";
            return true;
        }
        return false;
    }

private:
    std::optional<Term> term(const FilterNode& n) const {
        if (n.op == FilterOp::Name) {
            std::optional<SqlColumn> c = n.bound ? std::nullopt : columns_(n.name);
            if (!c) return std::nullopt;
            return Term{c->name, c->storage == SqlColumn::Storage::Text,
                        c->storage == SqlColumn::Storage::Scaled ? c->places : 0};
        }
        if (n.op == FilterOp::Upper || n.op == FilterOp::Clip) {
            std::optional<Term> inner = term(n.args[0]);
            if (!inner || !inner->text) return std::nullopt;
            // Text columns are stored clipped, so CLIP changes nothing.
            if (n.op == FilterOp::Upper) inner->sql = "vlm_upper(" + inner->sql + ")";
            return inner;
        }
        return std::nullopt;
    }

    static std::string column(const Term& t) { return t.text ? t.sql + " COLLATE BINARY" : t.sql; }

    // Literals and bound variables that are not columns of the query, and
    // anything computed from them alone.
    bool isConstant(const FilterNode& n) const {
        if (n.op == FilterOp::Literal) return true;
        if (n.op == FilterOp::Name) return n.bound && findBind(n.name);
        for (const FilterNode& a : n.args)
            if (!isConstant(a)) return false;
        return true;
    }

    static bool constantValue(const FilterNode& n, FilterValue& out) {
        try {
            out = evaluateNode(n);
            return true;
        } catch (const FilterError&) {
        } catch (const DecimalError&) {
        }
        return false;  // the evaluator will report it
    }

    // The constant as the term's column stores it, added as a parameter.
    bool addOperand(const Term& t, const FilterNode& n) {
        FilterValue v;
        if (!isConstant(n) || !constantValue(n, v)) return false;
        if (t.text) {
            if (!v.isText()) return false;
            parameters.emplace_back(CLIP(v.text()));
            return true;
        }
        Decimal number = v.number();
        if (v.isText() && !readFilterNumber(v.text(), number)) return false;
        try {
            Decimal units = number * Decimal::fromUnits(1, -t.places);
            if (units != units.truncated(0)) return false;
            parameters.emplace_back(units.toInt());
            return true;
        } catch (const DecimalError&) {
            return false;
        }
    }

    bool comparison(const FilterNode& n, std::string& out) {
        if (n.args.size() != 2) return false;  // a row of comparisons compares a flag
        static constexpr const char* sqlOp[] = {"=", "<>", "<", ">", "<=", ">="};
        static constexpr const char* swapped[] = {"=", "<>", ">", "<", ">=", "<="};
        int index = static_cast<int>(n.op) - static_cast<int>(FilterOp::Equal);
        std::optional<Term> t = term(n.args[0]);
        const FilterNode* other = &n.args[1];
        const char* op = sqlOp[index];
        if (!t) {
            t = term(n.args[1]);
            other = &n.args[0];
            op = swapped[index];
        }
        if (!t || !addOperand(*t, *other)) return false;
        out += "(" + column(*t) + " " + op + " ?)";
        return true;
    }

    bool inlist(const FilterNode& n, std::string& out) {
        std::optional<Term> t = term(n.args[0]);
        if (!t) return false;
        out += "(" + column(*t) + " IN (";
        for (std::size_t i = 1; i < n.args.size(); ++i) {
            if (!addOperand(*t, n.args[i])) return false;
            out += i > 1 ? ", ?" : "?";
        }
        out += "))";
        return true;
    }

    const SqlColumns& columns_;
};

void upperFunction(sqlite3_context* context, int, sqlite3_value** argv) {
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) return sqlite3_result_null(context);
    const char* text = reinterpret_cast<const char*>(sqlite3_value_text(argv[0]));
    std::string upper = UPPER(std::string_view(text, static_cast<std::size_t>(sqlite3_value_bytes(argv[0]))));
    sqlite3_result_text(context, upper.data(), static_cast<int>(upper.size()), SQLITE_TRANSIENT);
}

}  // namespace

std::optional<SqlWhere> filterToSql(const Filter& filter, const SqlColumns& columns) {
    Translator translator(columns);
    SqlWhere where;
    if (!translator.condition(filter.root(), where.clause)) return std::nullopt;
    where.parameters = std::move(translator.parameters);
    return where;
}

int bindSqlParameters(sqlite3_stmt* statement, const SqlWhere& where, int first) {
    int index = first;
    for (const SqlParameter& p : where.parameters) {
        int rc = std::holds_alternative<long long>(p)
                     ? sqlite3_bind_int64(statement, index, std::get<long long>(p))
                     : sqlite3_bind_text(statement, index, std::get<std::string>(p).data(),
                                         static_cast<int>(std::get<std::string>(p).size()), SQLITE_TRANSIENT);
        if (rc != SQLITE_OK) return rc;
        ++index;
    }
    return SQLITE_OK;
}

int registerFilterSqlFunctions(sqlite3* db) {
    return sqlite3_create_function_v2(db, "vlm_upper", 1, SQLITE_UTF8 | SQLITE_DETERMINISTIC | SQLITE_INNOCUOUS,
                                      nullptr, upperFunction, nullptr, nullptr, nullptr);
}

}  // namespace rt
