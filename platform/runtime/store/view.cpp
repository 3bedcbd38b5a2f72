#include "runtime/store/view.h"

#include <optional>

#include <sqlite3.h>

#include "runtime/store/errors.h"
#include "runtime/store/field_names.h"
#include "runtime/store/file_state.h"
#include "runtime/store/filter_sql.h"
#include "runtime/store/names.h"
#include "runtime/text.h"

namespace rt {

using namespace store_detail;

namespace {

struct JoinSpec {
    FileBase* file;
    View::Join how;
    int key = -1;                                          // a join by key …
    std::vector<std::string> links;
    std::vector<std::pair<std::string, std::string>> equal;  // … or by fields
};

struct RangeSpec {
    std::string field;
    FilterValue low, high;
};

// A text of the view that does not hold: reported as 800.
struct BadText {
    std::string message;
};

std::string trim(std::string_view s) {
    std::size_t b = s.find_first_not_of(' '), e = s.find_last_not_of(' ');
    return b == std::string_view::npos ? std::string() : std::string(s.substr(b, e - b + 1));
}

// A range bound as the field's column holds it.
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

// Runs a reading step of a view, turning failures into ERRORCODE.
template <class Body>
int viewGuard(const FileState& primary, Body&& body) {
    try {
        return guarded(primary, body);
    } catch (const BadText& bad) {
        return setError(kBadExpression, primary.name, bad.message);
    } catch (const FilterError& e) {
        return setError(kBadExpression, primary.name, e.what());
    }
}

}  // namespace

struct View::State {
    std::vector<FileBase*> files;  // the primary first, then the joined files in order
    std::vector<JoinSpec> joins;   // joins[i] joins files[i + 1]
    int orderKey = -1;
    std::string orderText;
    std::vector<RangeSpec> ranges;
    std::string filterText;
    std::vector<FilterValue> startValues;
    bool startForward = true, startInclusive = true;

    // A term of the order as SQL, with the field it reads.
    struct OrderColumn {
        std::string sql;
        bool descending;
        std::size_t file;
        const FieldDecl* field;
    };

    FieldNames names{{}};
    bool open = false;
    std::optional<Filter> compiled;
    std::string from, orderBy;     // built by OPEN
    std::vector<OrderColumn> orderColumns;
    std::vector<int64_t> rows;     // the ids of each row's records, 0 for none
    bool selected = false, atStart = true;
    long position = -1;

    FileState& state(std::size_t f) const { return stateOf(*files[f]); }
    std::string alias(std::size_t f) const { return "t" + std::to_string(f); }

    // "PREFIX:Field" among the first `within` files, as SQL.
    std::string column(const std::string& name, std::size_t within, std::size_t* file = nullptr,
                       const FieldDecl** decl = nullptr) const {
        std::size_t f;
        const FieldDecl* field;
        if (!names.resolve(name, f, field) || f >= within) throw BadText{"unknown field " + name};
        if (file) *file = f;
        if (decl) *decl = field;
        return alias(f) + "." + quoted(field->name);
    }

    std::string joinCondition(std::size_t f) const {
        const JoinSpec& j = joins[f - 1];
        std::string on;
        if (j.key >= 0) {
            const FileState& s = state(f);
            if (j.links.empty() || j.links.size() > s.key(j.key).fields.size())
                throw BadText{"a join of " + s.name + " needs one to all of its key's fields"};
            for (std::size_t c = 0; c < j.links.size(); ++c)
                on += (c ? " AND " : "") + alias(f) + "." + keyTerm(s, j.key, c) + " = " + column(j.links[c], f);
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

    // The order's terms as columns, and the ORDER BY text.
    std::string orderTerms() {
        std::string terms;
        orderColumns.clear();
        if (orderKey >= 0) {
            const FileState& s = state(0);
            const KeyDecl& k = s.key(orderKey);
            for (std::size_t c = 0; c < k.fields.size(); ++c) {
                const FieldDecl* field = &s.decl->fields()[std::size_t(k.fields[c])];
                orderColumns.push_back({alias(0) + "." + keyTerm(s, orderKey, c), bool(k.descending[c]), 0, field});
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
            orderColumns.push_back({term, descending, file, field});
        }
        for (const OrderColumn& c : orderColumns) terms += c.sql + (c.descending ? " DESC, " : " ASC, ");
        for (std::size_t f = 0; f < files.size(); ++f)
            terms += alias(f) + ".\"vlm$id\"" + (f + 1 < files.size() ? ", " : "");
        return terms;
    }

    bool canStart(std::size_t count) const {
        if (count > orderColumns.size()) return false;
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t f = orderColumns[i].file;
            if (f > 0 && joins[f - 1].how == Join::Outer) return false;  // its columns may be NULL
        }
        return true;
    }

    // The start as a condition over the order's columns. A run of terms in
    // one direction compares as a row value; runs after the first decide
    // only where the runs before are equal. The first run also bounds the
    // whole alone, so SQLite reads from the point in the order's index.
    std::string startCondition(std::vector<SqlValue>& params) const {
        std::size_t count = startValues.size();
        if (!canStart(count)) throw BadText{"a start beyond the order or on a field of an outer-joined file"};
        struct Run {
            std::size_t first, end;
            bool descending;
        };
        std::vector<Run> runs;
        for (std::size_t i = 0; i < count; ++i) {
            if (runs.empty() || runs.back().descending != orderColumns[i].descending)
                runs.push_back({i, i + 1, orderColumns[i].descending});
            else
                runs.back().end = i + 1;
        }
        // "(a, b) > (?, ?)", the values bound in turn.
        auto compare = [&](const Run& r, const char* op) {
            std::string columns, marks;
            for (std::size_t i = r.first; i < r.end; ++i) {
                columns += (i > r.first ? ", " : "") + orderColumns[i].sql;
                marks += i > r.first ? ", ?" : "?";
                params.push_back(boundValue(*orderColumns[i].field->type, startValues[i]));
            }
            return "(" + columns + ") " + op + " (" + marks + ")";
        };
        auto op = [&](const Run& r, bool strict) {
            bool up = startForward != r.descending;  // the values come after the point going up
            return up ? (strict ? ">" : ">=") : (strict ? "<" : "<=");
        };
        std::string condition;
        if (runs.size() > 1) condition = compare(runs[0], op(runs[0], false)) + " AND ";
        std::string closing;
        for (std::size_t r = 0; r + 1 < runs.size(); ++r) {
            condition += "(" + compare(runs[r], op(runs[r], true));
            condition += " OR (" + compare(runs[r], "=") + " AND ";
            closing += "))";
        }
        return condition + compare(runs.back(), op(runs.back(), !startInclusive)) + closing;
    }

    // Throws 37 when one of the view's files was closed since OPEN.
    void requireFilesOpen() const {
        for (FileBase* f : files)
            if (!f->isOpen()) throw Failure{kFileNotOpen, 0, f->name() + " is not open"};
    }

    // The rows of the view in order, as ids.
    void select() {
        requireFilesOpen();
        std::string where;
        std::vector<SqlValue> params;
        for (const RangeSpec& r : ranges) {
            const FieldDecl* field;
            std::string c = column(r.field, files.size(), nullptr, &field);
            where += (where.empty() ? " WHERE " : " AND ") + c + " >= ? AND " + c + " <= ?";
            params.push_back(boundValue(*field->type, r.low));
            params.push_back(boundValue(*field->type, r.high));
        }
        if (!startValues.empty()) where += (where.empty() ? " WHERE (" : " AND (") + startCondition(params) + ")";
        std::optional<SqlWhere> filterWhere;
        if (compiled) filterWhere = filterToSql(*compiled, [&](std::string_view name) { return sqlColumn(name); });

        std::string ids;
        for (std::size_t f = 0; f < files.size(); ++f) ids += (f ? ", " : "") + alias(f) + ".\"vlm$id\"";
        Connection& c = *state(0).conn;
        auto query = [&](bool withFilter) {
            std::string all = where;
            if (withFilter) all += (where.empty() ? " WHERE (" : " AND (") + filterWhere->clause + ")";
            return c.prepare("SELECT " + ids + from + all + " ORDER BY " + orderBy);
        };
        // Every row read is also checked by the evaluator, so a clause that
        // SQLite refuses (too long or too deep for it) is simply left out.
        sqlite3_stmt* statement = nullptr;
        if (filterWhere) {
            try {
                statement = query(true);
            } catch (const Failure&) {
                filterWhere.reset();
            }
        }
        StatementUse use(statement ? statement : query(false));
        int p = 1;
        for (const SqlValue& v : params) use.bind(p++, v);
        if (filterWhere) {
            int rc = bindSqlParameters(use.get(), *filterWhere, p);
            if (rc != SQLITE_OK) throwSqlite(c.db(), rc);
        }
        rows.clear();
        while (use.step())
            for (std::size_t f = 0; f < files.size(); ++f) rows.push_back(sqlite3_column_int64(use.get(), int(f)));
        selected = true;
        atStart = true;
        position = -1;
    }

    // A filter's field as a column of the query, when SQL holds it exactly as
    // the buffer does (never for an outer-joined file, whose columns may be NULL).
    std::optional<SqlColumn> sqlColumn(std::string_view name) const {
        std::size_t f;
        const FieldDecl* field;
        if (!names.resolve(name, f, field)) return std::nullopt;
        if (f > 0 && joins[f - 1].how == Join::Outer) return std::nullopt;
        const FieldType& t = *field->type;
        SqlColumn c{alias(f) + "." + quoted(field->name)};
        if (t.kind == Kind::Text) c.storage = SqlColumn::Storage::Text;
        else if (t.kind == Kind::Real || t.kind == Kind::SReal || t.textStored()) return std::nullopt;
        else if (t.kind == Kind::Decimal) c.storage = SqlColumn::Storage::Scaled, c.places = t.places;
        else c.storage = SqlColumn::Storage::Integer;
        return c;
    }

    // Reads the records of row `r` into the buffers; false when the row is gone.
    bool load(std::size_t r) {
        requireFilesOpen();
        std::size_t n = files.size();
        for (std::size_t f = 0; f < n; ++f) {
            int64_t id = rows[r * n + f];
            FileState& s = state(f);
            if (id && loadById(s, id)) continue;
            if (f == 0 || joins[f - 1].how == Join::Inner) return false;
            files[f]->CLEAR();
            s.hasCurrent = false;
        }
        return true;
    }
};

View::View(FileBase& primary) : s_(std::make_unique<State>()) { s_->files.push_back(&primary); }
View::~View() = default;

View& View::join(FileBase& file, KeyRef key, std::vector<std::string> links, Join how) {
    if (key.declaration != &file.declaration()) throw std::invalid_argument("a key of another file joins " + file.name());
    s_->files.push_back(&file);
    s_->joins.push_back({&file, how, key.index, std::move(links), {}});
    return *this;
}

View& View::join(FileBase& file, std::vector<std::pair<std::string, std::string>> equal, Join how) {
    s_->files.push_back(&file);
    s_->joins.push_back({&file, how, -1, {}, std::move(equal)});
    return *this;
}

View& View::order(KeyRef primaryKey) {
    if (primaryKey.declaration != &s_->files[0]->declaration())
        throw std::invalid_argument("a view is ordered by a key of its primary file");
    s_->orderKey = primaryKey.index;
    return *this;
}

View& View::order(std::string_view text) {
    s_->orderText = std::string(text);
    return *this;
}

View& View::range(std::string_view field, FilterValue equal) { return range(field, equal, equal); }

View& View::range(std::string_view field, FilterValue low, FilterValue high) {
    s_->ranges.push_back({std::string(field), std::move(low), std::move(high)});
    return *this;
}

View& View::filter(std::string_view text) {
    s_->filterText = std::string(text);
    return *this;
}

View& View::start(std::vector<FilterValue> values, bool forward, bool inclusive) {
    s_->startValues = std::move(values);
    s_->startForward = forward;
    s_->startInclusive = inclusive;
    return *this;
}

bool View::canStart(std::size_t count) const { return s_->open && s_->canStart(count); }

int View::OPEN() {
    State& v = *s_;
    const std::string& primaryName = v.files[0]->name();
    if (v.open) return setError(kFileAlreadyOpen, primaryName);
    for (FileBase* f : v.files)
        if (!f->isOpen()) return setError(kFileNotOpen, f->name());
    for (FileBase* f : v.files)
        if (stateOf(*f).conn != v.state(0).conn)
            return setDriverError(f->name(), 0, "the files of a view must be in one database");
    v.names = FieldNames(v.files);
    try {
        v.from = " FROM " + quoted(v.state(0).table) + " AS " + v.alias(0);
        for (std::size_t f = 1; f < v.files.size(); ++f)
            v.from += std::string(v.joins[f - 1].how == Join::Inner ? " JOIN " : " LEFT JOIN ") +
                      quoted(v.state(f).table) + " AS " + v.alias(f) + " ON " + v.joinCondition(f);
        v.orderBy = v.orderTerms();
        for (const RangeSpec& r : v.ranges) v.column(r.field, v.files.size());
        v.compiled.reset();
        if (!trim(v.filterText).empty()) v.compiled = Filter::compile(v.filterText, &v.names);
    } catch (const BadText& bad) {
        return setError(kBadExpression, primaryName, bad.message);
    } catch (const FilterError& e) {
        return setError(kBadExpression, primaryName, e.what());
    }
    v.open = true;
    v.selected = false;
    return ok();
}

int View::CLOSE() {
    State& v = *s_;
    if (!v.open) return setError(kFileNotOpen, v.files[0]->name());
    v.open = false;
    v.rows.clear();
    return ok();
}

int View::SET() {
    State& v = *s_;
    if (!v.open) return setError(kFileNotOpen, v.files[0]->name());
    return viewGuard(v.state(0), [&] {
        v.select();
        return ok();
    });
}

int View::NEXT() { return step(true); }
int View::PREVIOUS() { return step(false); }

int View::step(bool forward) {
    State& v = *s_;
    if (!v.open) return setError(kFileNotOpen, v.files[0]->name());
    return viewGuard(v.state(0), [&] {
        if (!v.selected) v.select();
        long count = long(v.rows.size() / v.files.size());
        for (;;) {
            long at = v.atStart ? (forward ? 0 : count - 1) : v.position + (forward ? 1 : -1);
            v.atStart = false;
            if (at < 0 || at >= count) {
                v.position = at < 0 ? -1 : count;
                return setError(kRecordNotAvailable, v.files[0]->name());
            }
            v.position = at;
            if (!v.load(std::size_t(at))) continue;
            if (v.compiled && !v.compiled->matches()) continue;
            return ok();
        }
    });
}

}  // namespace rt
