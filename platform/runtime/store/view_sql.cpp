// The query of a view: its files joined, its columns, its order, and the
// conditions of its ranges, start and filter and of the point it reads from.
//
// A chunk of rows is read after (or before) the point of the last row read:
// its order terms and then its files' row ids, so rows with equal terms keep
// one order and none is met twice. The point is a condition over those
// columns: a run of columns in one direction compares as one row value; a
// row is beyond the point where some run is beyond it and every run before
// that one equal (one alternative per run, side by side, never nested); a
// column of an outer-joined file, which may be NULL (the lowest), is a run of
// its own. The first column alone also bounds the whole.
//
// Where an index serves the order, a chunk is read level by level instead:
// the rows equal to the point in all its columns but the last and beyond it
// in the last, then those equal in all but the last two and beyond in the
// one before, and so on up to the rows beyond it in the first column. Each
// level is a SELECT of its own that seeks in the order's index, where one
// condition over the whole point would have SQLite walk every row from the
// first column's value on (it seeks on neither the alternatives nor a row
// value whose columns carry a collation); the levels are joined by UNION ALL
// into one statement, whose rows SQLite merges in the order.

#include <algorithm>

#include <sqlite3.h>

#include "runtime/decimal.h"
#include "runtime/store/names.h"
#include "runtime/store/view_state.h"
#include "runtime/text.h"

namespace rt {

using namespace store_detail;
using namespace view_detail;

namespace {

std::string trim(std::string_view s) {
    std::size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

// A range or start value as the field's column holds it.
SqlValue boundValue(const FieldType& type, const FilterValue& v) {
    if (type.kind == Kind::Text) return SqlValue::text(CLIP(v.text()));
    try {
        Decimal n = v.number();
        if (type.kind == Kind::Real || type.kind == Kind::SReal) return SqlValue::real(n.toDouble());
        if (type.textStored()) return SqlValue::text(n.toText());
        if (type.kind == Kind::Decimal) n = n * Decimal::fromUnits(1, -type.places);
        if (n.truncated(0) == n) return SqlValue::integer(n.toInt());
        return SqlValue::real(n.toDouble());
    } catch (const DecimalError& e) {
        throw BadText{"a range bound out of reach: " + std::string(e.what())};
    }
}

// The filter's names as FieldNames finds them, noting each field found.
class NotedNames : public FilterNames {
public:
    NotedNames(const FieldNames& names, std::vector<std::string>& noted) : names_(names), noted_(noted) {}
    FilterReader find(std::string_view name) const override {
        FilterReader reader = names_.find(name);
        if (reader) noted_.emplace_back(name);
        return reader;
    }

private:
    const FieldNames& names_;
    std::vector<std::string>& noted_;
};

}  // namespace

void View::State::build() {
    byLevels.reset();
    from = " FROM " + quoted(state(0).table) + " AS " + alias(0);
    for (std::size_t f = 1; f < files.size(); ++f)
        from += std::string(outer(f) ? " LEFT JOIN " : " JOIN ") + quoted(state(f).table) + " AS " + alias(f) +
                " ON " + joinCondition(f);
    orderColumns();
    for (const RangeSpec& r : ranges) column(r.field, files.size());
    std::vector<std::string> filterFields;
    compiled.reset();
    if (!trim(filterText).empty()) {
        NotedNames noted(names, filterFields);
        compiled = Filter::compile(filterText, &noted);
    }
    readFields.assign(files.size(), {});
    if (projection.empty()) {
        for (std::size_t f = 0; f < files.size(); ++f)
            for (std::size_t i = 0; i < state(f).decl->fields().size(); ++i) readFields[f].push_back(i);
    } else {
        std::vector<std::string> wanted = projection;
        wanted.insert(wanted.end(), filterFields.begin(), filterFields.end());
        for (const std::string& name : wanted) {
            std::size_t f;
            const FieldDecl* field;
            column(name, files.size(), &f, &field);
            std::size_t index = std::size_t(field - state(f).decl->fields().data());
            std::vector<std::size_t>& read = readFields[f];
            if (std::find(read.begin(), read.end(), index) == read.end()) read.push_back(index);
        }
    }
    readColumns();
}

// "PREFIX:Field" among the first `within` files, as SQL.
std::string View::State::column(const std::string& name, std::size_t within, std::size_t* file,
                                const FieldDecl** decl) const {
    std::size_t f;
    const FieldDecl* field;
    if (!names.resolve(name, f, field) || f >= within) throw BadText{"unknown field " + name};
    if (file) *file = f;
    if (decl) *decl = field;
    return alias(f) + "." + quoted(field->name);
}

// A link of a join by key: a field, or the characters `first` to `last` of a
// text field written "PREFIX:Field[first:last]" (a record id that holds a key's
// components one after the other), cut of its trailing blanks as a component
// is stored.
std::string View::State::linkColumn(const std::string& link, std::size_t within) const {
    const std::size_t open = link.find('['), colon = link.find(':', open == std::string::npos ? link.size() : open);
    if (open == std::string::npos || colon == std::string::npos || link.back() != ']') return column(link, within);
    const FieldDecl* field;
    const std::string whole = column(link.substr(0, open), within, nullptr, &field);
    int first = 0, last = 0;
    try {
        std::size_t used = 0;
        first = std::stoi(link.substr(open + 1, colon - open - 1), &used);
        if (used != colon - open - 1) first = 0;
        last = std::stoi(link.substr(colon + 1, link.size() - colon - 2), &used);
        if (used != link.size() - colon - 2) last = 0;
    } catch (const std::exception&) {
        first = last = 0;
    }
    if (field->type->kind != Kind::Text || first < 1 || last < first || last > field->type->width)
        throw BadText{"the link " + link + " is not a part of a text field"};
    return "RTRIM(SUBSTR(" + whole + ", " + std::to_string(first) + ", " + std::to_string(last - first + 1) + "), ' ')";
}

std::string View::State::joinCondition(std::size_t f) const {
    const JoinSpec& j = joins[f - 1];
    std::string on;
    if (j.key >= 0) {
        const FileState& s = state(f);
        if (j.links.empty() || j.links.size() > s.key(j.key).fields.size())
            throw BadText{"a join of " + s.name + " needs one to all of its key's fields"};
        for (std::size_t c = 0; c < j.links.size(); ++c)
            on += (c ? " AND " : "") + alias(f) + "." + keyTerm(s, j.key, c) + " = " + linkColumn(j.links[c], f);
        return on;
    }
    if (j.equal.empty()) throw BadText{"a join of " + state(f).name + " names no fields"};
    for (const auto& [a, b] : j.equal) {
        std::size_t fa, fb;
        std::string ca = column(a, f + 1, &fa), cb = column(b, f + 1, &fb);
        if ((fa == f) == (fb == f)) throw BadText{"a join condition must link " + state(f).name + " to a file before it"};
        on += (on.empty() ? "" : " AND ") + ca + " = " + cb;
    }
    return on;
}

// The order's terms, then each file's row id, as the columns of a point.
void View::State::orderColumns() {
    columns.clear();
    if (orderKey >= 0) {
        const FileState& s = state(0);
        const KeyDecl& k = s.key(orderKey);
        for (std::size_t c = 0; c < k.fields.size(); ++c) {
            const FieldDecl* field = &s.decl->fields()[std::size_t(k.fields[c])];
            columns.push_back({alias(0) + "." + keyTerm(s, orderKey, c), bool(k.descending[c]), false, 0, field});
        }
    }
    std::size_t start = 0;
    while (start < orderText.size()) {
        std::size_t comma = orderText.find(',', start);
        if (comma == std::string::npos) comma = orderText.size();
        std::string item = trim(std::string_view(orderText).substr(start, comma - start));
        start = comma + 1;
        bool descending = false;
        if (!item.empty() && (item[0] == '+' || item[0] == '-')) {
            descending = item[0] == '-';
            item = trim(item.substr(1));
        }
        bool nocase = item.size() > 7 && sameName(item.substr(0, 6), "UPPER(") && item.back() == ')';
        if (nocase) item = trim(item.substr(6, item.size() - 7));
        const FieldDecl* field;
        std::size_t file;
        std::string term = column(item, files.size(), &file, &field);
        if (nocase && field->type->kind == Kind::Text) term += " COLLATE VLM_NOCASE";
        columns.push_back({term, descending, outer(file), file, field});
    }
    terms = columns.size();
    if (terms > View::kMaxOrderTerms)
        throw BadText{"an order of " + std::to_string(terms) + " terms; a view takes at most " +
                      std::to_string(View::kMaxOrderTerms)};
    for (std::size_t f = 0; f < files.size(); ++f)
        columns.push_back({alias(f) + ".\"vlm$id\"", false, outer(f), f, nullptr});
}

// The select list: the point's columns, each file's version, then the
// fields read of each file. A record read in part is never written back, so
// its version is not read: a file whose fields read are all in the index
// SQLite walks (a joined record read for its key alone) is read from the
// index without a look into its table.
void View::State::readColumns() {
    selectList.clear();
    for (const PointColumn& c : columns) selectList += (selectList.empty() ? "" : ", ") + c.sql;
    partial.assign(files.size(), false);
    for (std::size_t f = 0; f < files.size(); ++f) {
        partial[f] = readFields[f].size() < state(f).decl->fields().size();
        selectList += partial[f] ? ", 0" : ", " + alias(f) + ".\"vlm$ver\"";
    }
    int column = int(columns.size() + files.size());
    columnAt.assign(files.size(), {});
    for (std::size_t f = 0; f < files.size(); ++f) {
        const std::vector<FieldDecl>& fields = state(f).decl->fields();
        std::size_t end = 0;
        for (const FieldDecl& field : fields) end = std::max(end, field.member + 1);
        columnAt[f].assign(end, -1);
        for (std::size_t i : readFields[f]) {
            selectList += ", " + alias(f) + "." + quoted(fields[i].name);
            columnAt[f][fields[i].member] = column++;
        }
    }
}

bool View::State::canStart(std::size_t count) const {
    if (count > terms) return false;
    for (std::size_t i = 0; i < count; ++i)
        if (columns[i].nullable) return false;
    return true;
}

std::string View::State::orderBy(bool forward) const {
    std::string sql;
    for (std::size_t i = 0; i < columns.size(); ++i)
        sql += (i ? ", " : "") + std::to_string(i + 1) + (forward != columns[i].descending ? " ASC" : " DESC");
    return sql;
}

std::string View::State::conditions(std::vector<SqlValue>& params) const {
    std::string where;
    for (const RangeSpec& r : ranges) {
        const FieldDecl* field;
        std::string c = column(r.field, files.size(), nullptr, &field);
        SqlValue low = boundValue(*field->type, r.low), high = boundValue(*field->type, r.high);
        // One value is an equality, so an index of several fields serves the
        // ranges of the fields after it too.
        if (low == high) {
            where += (where.empty() ? " WHERE " : " AND ") + c + " = ?";
            params.push_back(std::move(low));
            continue;
        }
        where += (where.empty() ? " WHERE " : " AND ") + c + " >= ? AND " + c + " <= ?";
        params.push_back(std::move(low));
        params.push_back(std::move(high));
    }
    if (!startValues.empty()) {
        if (!canStart(startValues.size()))
            throw BadText{"a start beyond the order or on a field of an outer-joined file"};
        std::vector<SqlValue> values;
        for (std::size_t i = 0; i < startValues.size(); ++i)
            values.push_back(boundValue(*columns[i].field->type, startValues[i]));
        where += where.empty() ? " WHERE (" : " AND (";
        where += pointCondition(values, values.size(), startForward, startInclusive, params) + ")";
    }
    return where;
}

// One run of columns compared with the point's values, which go to `params`
// in turn: beyond them, equal to them, or either.
std::string View::State::compareRun(std::size_t first, std::size_t end, Compare how,
                                    const std::vector<SqlValue>& values, bool forward,
                                    std::vector<SqlValue>& params) const {
    const PointColumn& c = columns[first];
    bool up = forward != c.descending;  // beyond the point is higher in SQL's order
    if (c.nullable) {
        const SqlValue& v = values[first];
        bool null = v.type == SqlValue::Type::Null;
        if (!null) params.push_back(v);
        switch (how) {
        case Compare::Equal: return null ? c.sql + " IS NULL" : c.sql + " = ?";
        case Compare::Beyond:
            if (up) return null ? c.sql + " IS NOT NULL" : c.sql + " > ?";
            return null ? std::string("0") : "(" + c.sql + " < ? OR " + c.sql + " IS NULL)";
        case Compare::AtOrBeyond:
            if (up) return null ? std::string("1") : c.sql + " >= ?";
            return null ? c.sql + " IS NULL" : "(" + c.sql + " <= ? OR " + c.sql + " IS NULL)";
        }
    }
    const char* op = how == Compare::Equal ? "=" : how == Compare::Beyond ? (up ? ">" : "<") : (up ? ">=" : "<=");
    std::string names, marks;
    for (std::size_t i = first; i < end; ++i) {
        names += (i > first ? ", " : "") + columns[i].sql;
        marks += i > first ? ", ?" : "?";
        params.push_back(values[i]);
    }
    if (end - first == 1) return names + " " + op + " ?";
    return "(" + names + ") " + op + " (" + marks + ")";
}

std::string View::State::pointCondition(const std::vector<SqlValue>& values, std::size_t count, bool forward,
                                        bool inclusive, std::vector<SqlValue>& params) const {
    struct Run {
        std::size_t first, end;
    };
    std::vector<Run> runs;
    for (std::size_t i = 0; i < count; ++i) {
        const PointColumn& c = columns[i];
        bool joins = !runs.empty() && !c.nullable && !columns[runs.back().first].nullable &&
                     columns[runs.back().first].descending == c.descending;
        if (joins) runs.back().end = i + 1;
        else runs.push_back({i, i + 1});
    }
    if (runs.empty()) return "1";
    // One alternative per run: the runs before it equal, it beyond. The
    // alternatives stand side by side, so the condition's depth stays the
    // same however many terms the order has.
    std::string condition;
    if (runs.size() > 1 || runs[0].end > 1) {
        condition = compareRun(0, 1, Compare::AtOrBeyond, values, forward, params);
        condition += " AND ";
    }
    condition += "(";
    for (std::size_t r = 0; r < runs.size(); ++r) {
        if (r) condition += " OR ";
        for (std::size_t q = 0; q < r; ++q)
            condition += compareRun(runs[q].first, runs[q].end, Compare::Equal, values, forward, params) + " AND ";
        bool last = r + 1 == runs.size();
        condition += compareRun(runs[r].first, runs[r].end,
                                last && inclusive ? Compare::AtOrBeyond : Compare::Beyond, values, forward, params);
    }
    return condition + ")";
}

std::string View::State::levelCondition(const std::vector<SqlValue>& values, std::size_t level, bool forward,
                                        std::vector<SqlValue>& params) const {
    std::string condition;
    for (std::size_t i = 0; i < level; ++i)
        condition += compareRun(i, i + 1, Compare::Equal, values, forward, params) + " AND ";
    return condition + compareRun(level, level + 1, Compare::Beyond, values, forward, params);
}

// SQLite's plan of the chunk query: an order no index serves is sorted whole,
// and each level would sort it again.
bool View::State::indexedOrder(Connection& c, const std::string& where, const std::optional<SqlWhere>& filter) const {
    std::string sql = "SELECT " + selectList + from + where;
    if (filter) sql += (where.empty() ? " WHERE (" : " AND (") + filter->clause + ")";
    sql += " ORDER BY " + orderBy(true) + " LIMIT ?";
    try {
        return !c.sortsWhole(sql);
    } catch (const Failure&) {
        return false;
    }
}

// A filter's field as a column of the query, when SQL holds it exactly as
// the buffer does (never for an outer-joined file, whose columns may be NULL).
std::optional<SqlColumn> View::State::sqlColumn(std::string_view name) const {
    std::size_t f;
    const FieldDecl* field;
    if (!names.resolve(name, f, field)) return std::nullopt;
    if (outer(f)) return std::nullopt;
    const FieldType& t = *field->type;
    SqlColumn c{alias(f) + "." + quoted(field->name)};
    if (t.kind == Kind::Text) c.storage = SqlColumn::Storage::Text;
    else if (t.kind == Kind::Real || t.kind == Kind::SReal || t.textStored()) return std::nullopt;
    else if (t.kind == Kind::Decimal) c.storage = SqlColumn::Storage::Scaled, c.places = t.places;
    else c.storage = SqlColumn::Storage::Integer;
    return c;
}

// The filter as SQL, made afresh for each query since it reads the binds;
// nothing when there is none or it is evaluated row by row.
std::optional<SqlWhere> View::State::filterClause() const {
    if (!compiled) return std::nullopt;
    return filterToSql(*compiled, [&](std::string_view name) { return sqlColumn(name); });
}

}  // namespace rt
