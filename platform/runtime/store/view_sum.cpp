// Adding up fields over a view's rows: one aggregate query where SQL can give
// the sums exactly, else a pass over the rows.
//
// SQL's sums are exact when every field is stored as an INTEGER (whole
// numbers, dates, decimals of up to 18 digits as units of their last place)
// and the filter, if any, is SQL's: SUM of INTEGERs is an INTEGER, and SQLite
// reports an overflow rather than rounding. A REAL, a wide decimal (stored as
// text), a filter the evaluator must check, or a sum beyond 64 bits is added
// row by row as a Decimal, the field read as a filter reads it.

#include <algorithm>
#include <cstring>
#include <optional>

#include <sqlite3.h>

#include "runtime/store/view_state.h"

namespace rt {

using namespace store_detail;
using namespace view_detail;

namespace {

struct Summed {
    std::string sql;
    std::size_t file = 0;
    const FieldDecl* field = nullptr;
};

bool integerStored(const FieldType& t) { return t.kind != Kind::Real && t.kind != Kind::SReal && !t.textStored(); }

}  // namespace

std::vector<Decimal> View::State::sums(const std::vector<std::string>& names) {
    requireFilesOpen();
    std::vector<Summed> summed;
    bool exact = true;
    for (const std::string& name : names) {
        Summed s;
        s.sql = column(name, files.size(), &s.file, &s.field);
        if (s.field->type->kind == Kind::Text) throw BadText{"the text field " + name + " cannot be added up"};
        exact = exact && integerStored(*s.field->type);
        summed.push_back(std::move(s));
    }
    std::vector<Decimal> totals;
    for (const Summed& s : summed) totals.push_back(Decimal::fromUnits(0, s.field->type->places));
    if (summed.empty()) return totals;

    std::optional<SqlWhere> filter = filterClause();
    if (exact && (!compiled || filter)) {
        std::vector<SqlValue> params;
        std::string where = conditions(params);
        std::string select;
        for (const Summed& s : summed) select += (select.empty() ? "SELECT SUM(" : ", SUM(") + s.sql + ")";
        Connection& c = *state(0).conn;
        StatementUse use(prepareFiltered(c, select + from, {where}, filter, ""));
        if (!compiled || filter) {
            int p = 1;
            for (const SqlValue& v : params) use.bind(p++, v);
            if (filter) {
                int rc = bindSqlParameters(use.get(), *filter, p);
                if (rc != SQLITE_OK) throwSqlite(c.db(), rc);
            }
            const int rc = sqlite3_step(use.get());
            if (rc == SQLITE_ROW) {
                for (std::size_t i = 0; i < summed.size(); ++i)
                    if (sqlite3_column_type(use.get(), int(i)) != SQLITE_NULL)  // no rows: NULL
                        totals[i] = Decimal::fromUnits(sqlite3_column_int64(use.get(), int(i)),
                                                       summed[i].field->type->places);
                return totals;
            }
            if (rc != SQLITE_ERROR || std::strcmp(sqlite3_errmsg(c.db()), "integer overflow") != 0)
                throwSqlite(c.db(), rc);
        }
    }
    // A view that reads only some fields reads the summed ones too for the
    // pass, and afterwards reads as before.
    struct Widened {
        State& v;
        std::vector<std::vector<std::size_t>> fields;
        std::string select;
        std::vector<bool> partial;
        ~Widened() {
            v.readFields = std::move(fields);
            v.selectList = std::move(select);
            v.partial = std::move(partial);
        }
    } widened{*this, readFields, selectList, partial};
    for (const Summed& s : summed) {
        const std::size_t index = std::size_t(s.field - state(s.file).decl->fields().data());
        std::vector<std::size_t>& read = readFields[s.file];
        if (std::find(read.begin(), read.end(), index) == read.end()) read.push_back(index);
    }
    readColumns();
    pass([&] {
        for (std::size_t i = 0; i < summed.size(); ++i)
            totals[i] += fieldFilterValue(*summed[i].field, state(summed[i].file).record).number();
    });
    return totals;
}

}  // namespace rt
