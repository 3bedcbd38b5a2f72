// Adding up fields over a view's rows, in all or per group: one aggregate
// query where SQL can give the sums exactly, else a pass over the rows.
//
// SQL's sums are exact when every field is stored as an INTEGER (whole
// numbers, dates, decimals of up to 18 digits as units of their last place)
// and the filter, if any, is SQL's: SUM of INTEGERs is an INTEGER, and SQLite
// reports an overflow rather than rounding. A REAL, a wide decimal (stored as
// text), a filter the evaluator must check, or a sum beyond 64 bits is added
// row by row as a Decimal, the field read as a filter reads it.
//
// Groups are of whole-number fields, so SQL and the pass tell them apart
// alike: by their values, a blank (outer-joined) record's as 0, in SQL too
// (COALESCE), so that it shares its group with a stored 0. SQL hands back
// only the groups, in their order, each as it comes; the pass keeps a sum
// per group as it meets the rows.

#include <algorithm>
#include <cstring>
#include <map>
#include <optional>

#include <sqlite3.h>

#include "runtime/store/view_state.h"

namespace rt {

using namespace store_detail;
using namespace view_detail;

namespace {

struct Column {
    std::string sql;
    std::size_t file = 0;
    const FieldDecl* field = nullptr;
};

bool integerStored(const FieldType& t) { return t.kind != Kind::Real && t.kind != Kind::SReal && !t.textStored(); }

bool wholeNumber(const FieldType& t) {
    return t.kind != Kind::Real && t.kind != Kind::SReal && t.kind != Kind::Text && t.kind != Kind::Decimal;
}

}  // namespace

std::vector<View::Group> View::State::sums(const std::vector<std::string>& names, const std::vector<std::string>& by) {
    requireFilesOpen();
    auto columnOf = [&](const std::string& name) {
        Column c;
        c.sql = column(name, files.size(), &c.file, &c.field);
        return c;
    };
    std::vector<Column> summed, grouped;
    bool exact = true;
    for (const std::string& name : names) {
        summed.push_back(columnOf(name));
        if (summed.back().field->type->kind == Kind::Text) throw BadText{"the text field " + name + " cannot be added up"};
        exact = exact && integerStored(*summed.back().field->type);
    }
    for (const std::string& name : by) {
        grouped.push_back(columnOf(name));
        if (!wholeNumber(*grouped.back().field->type)) throw BadText{"the rows cannot be grouped by " + name};
    }
    std::vector<Decimal> zeros;
    for (const Column& s : summed) zeros.push_back(Decimal::fromUnits(0, s.field->type->places));
    std::map<std::vector<int64_t>, std::vector<Decimal>> kept;  // the pass's groups
    std::vector<View::Group> out;
    auto result = [&] {
        if (by.empty() && out.empty() && kept.empty()) out.push_back({{}, zeros});  // no rows: nothing added
        for (auto& [values, sums] : kept) out.push_back({values, std::move(sums)});
        return std::move(out);
    };
    if (summed.empty() && by.empty()) return result();

    std::optional<SqlWhere> filter = filterClause();
    if (exact && (!compiled || filter)) {
        std::vector<SqlValue> params;
        std::string where = conditions(params);
        std::string select, groupBy;
        for (std::size_t i = 0; i < grouped.size(); ++i) {
            select += (select.empty() ? "SELECT COALESCE(" : ", COALESCE(") + grouped[i].sql + ", 0)";
            groupBy += (groupBy.empty() ? "" : ", ") + std::to_string(i + 1);
        }
        for (const Column& s : summed) select += (select.empty() ? "SELECT SUM(" : ", SUM(") + s.sql + ")";
        const std::string tail = groupBy.empty() ? "" : " GROUP BY " + groupBy + " ORDER BY " + groupBy;
        Connection& c = *state(0).conn;
        StatementUse use(prepareFiltered(c, select + from, {where}, filter, tail));
        if (!compiled || filter) {
            int p = 1;
            for (const SqlValue& v : params) use.bind(p++, v);
            if (filter) {
                int rc = bindSqlParameters(use.get(), *filter, p);
                if (rc != SQLITE_OK) throwSqlite(c.db(), rc);
            }
            // One row a group, in the groups' order.
            int rc;
            while ((rc = sqlite3_step(use.get())) == SQLITE_ROW) {
                if (by.empty() && sqlite3_column_type(use.get(), 0) == SQLITE_NULL) continue;  // no rows
                View::Group& group = out.emplace_back();
                group.by.reserve(grouped.size());
                for (std::size_t i = 0; i < grouped.size(); ++i) group.by.push_back(sqlite3_column_int64(use.get(), int(i)));
                group.sums.reserve(summed.size());
                for (std::size_t i = 0; i < summed.size(); ++i)
                    group.sums.push_back(Decimal::fromUnits(sqlite3_column_int64(use.get(), int(grouped.size() + i)),
                                                            summed[i].field->type->places));
            }
            if (rc == SQLITE_DONE) return result();
            if (rc != SQLITE_ERROR || std::strcmp(sqlite3_errmsg(c.db()), "integer overflow") != 0)
                throwSqlite(c.db(), rc);
            out.clear();
        }
    }
    // A view that reads only some fields reads the summed and grouping ones
    // too for the pass, and afterwards reads as before.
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
    for (const std::vector<Column>* list : {&summed, &grouped})
        for (const Column& s : *list) {
            const std::size_t index = std::size_t(s.field - state(s.file).decl->fields().data());
            std::vector<std::size_t>& read = readFields[s.file];
            if (std::find(read.begin(), read.end(), index) == read.end()) read.push_back(index);
        }
    readColumns();
    pass([&] {
        std::vector<int64_t> values;
        for (const Column& g : grouped)
            values.push_back(fieldFilterValue(*g.field, state(g.file).record).number().toInt());
        auto at = kept.try_emplace(std::move(values), zeros).first;
        for (std::size_t i = 0; i < summed.size(); ++i)
            at->second[i] += fieldFilterValue(*summed[i].field, state(summed[i].file).record).number();
    });
    return result();
}

}  // namespace rt
