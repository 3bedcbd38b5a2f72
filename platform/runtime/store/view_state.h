#pragma once
// The inside of a view (internal to the store): what it was given, the query
// OPEN made of it, and where its reading stands with the rows read ahead.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "runtime/store/field_names.h"
#include "runtime/store/file_state.h"
#include "runtime/store/filter_sql.h"
#include "runtime/store/view.h"

namespace rt::view_detail {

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

// A column of a row's point, the values that place the row in the order:
// the order's terms, then the row id of each file.
struct PointColumn {
    std::string sql;
    bool descending = false;
    bool nullable = false;             // of an outer-joined file
    std::size_t file = 0;
    const FieldDecl* field = nullptr;  // none for a row id
};

// One SELECT of a chunk's query: its conditions (" WHERE …" or nothing) and
// their values.
struct Arm {
    std::string where;
    std::vector<SqlValue> params;
};

// A record of a row read ahead; id 0 for none (an outer join without a match).
struct Held {
    int64_t id = 0;
    int64_t version = 0;
    void* record = nullptr;
};

// The statement of a query SQLite sorts whole, kept open by a read group's
// shared read: the chunks after the first read on from it, so the rows are
// sorted once for the whole reading. Given back to the connection when
// dropped.
struct KeptRows {
    std::weak_ptr<store_detail::Connection> conn;
    uint64_t id = 0;
    std::string where;               // what it reads: the conditions …
    std::vector<SqlValue> params;
    std::optional<SqlWhere> filter;  // … and the filter's clause as made
    bool done = false;               // every row read: none follows

    KeptRows(std::weak_ptr<store_detail::Connection> c, uint64_t kept, std::string w, std::vector<SqlValue> p,
             std::optional<SqlWhere> f)
        : conn(std::move(c)), id(kept), where(std::move(w)), params(std::move(p)), filter(std::move(f)) {}
    ~KeptRows();
    KeptRows(const KeptRows&) = delete;
    KeptRows& operator=(const KeptRows&) = delete;
    // The statement while the shared read keeps it; else nothing.
    sqlite3_stmt* statement() const;
    // Whether it reads the query made of these.
    bool reads(const std::string& w, const std::vector<SqlValue>& p, const std::optional<SqlWhere>& f) const;
};

// Where a reading stands, and the rows it read ahead in its direction.
struct Reading {
    enum class At { Start, Row, BeforeFirst, AfterLast } at = At::Start;
    std::vector<SqlValue> point;   // at a row whose chunk was dropped: its point
    std::size_t current = 0;       // else the row of the chunk it stands on
    bool inChunk = false;

    std::vector<SqlValue> points;  // each row's point …
    std::vector<Held> held;        // … and records, a file after the other
    std::size_t rows = 0, next = 0;
    bool forward = true;
    bool evaluate = false;         // the filter is evaluated on each row
    int fetch = 0;
    int taken = 0;                 // rows stepped over since the last flush
    bool flushed = false;
    std::vector<uint64_t> generations;  // of the view's tables when read
    uint64_t epoch = 0;
    int64_t dataVersion = 0;            // of the database, as other users left it when read
    store_detail::LogMark logMark;      // of the log, at or before that read
    std::unique_ptr<KeptRows> kept;     // the sorted rows read on from, when kept
};

}  // namespace rt::view_detail

namespace rt {

struct View::State {
    using Reading = view_detail::Reading;

    // As given.
    std::vector<FileBase*> files;  // the primary first, then the joined files in order
    std::vector<view_detail::JoinSpec> joins;  // joins[i] joins files[i + 1]
    int orderKey = -1;
    std::string orderText;
    std::vector<view_detail::RangeSpec> ranges;
    std::string filterText;
    std::vector<std::string> projection;
    bool readsAll = false;
    std::vector<FilterValue> startValues;
    bool startForward = true, startInclusive = true;

    // Made by OPEN.
    FieldNames names{{}};
    bool open = false;
    std::optional<Filter> compiled;
    std::string from, selectList;
    std::vector<view_detail::PointColumn> columns;  // the order's terms, then the ids
    std::size_t terms = 0;                          // how many of them are the order's
    std::vector<std::vector<std::size_t>> readFields;  // per file: the fields read
    std::vector<bool> partial;                      // per file: not every field is read
    std::vector<std::vector<int>> columnAt;         // per file and member offset: the column read, else -1
    std::optional<bool> byLevels;                   // read level by level beyond a point (known at first need)

    // Reading.
    Reading reading;
    std::set<std::vector<int64_t>> moved;            // rows this thread moved ahead by a write

    ~State();

    store_detail::FileState& state(std::size_t f) const { return store_detail::stateOf(*files[f]); }
    std::string alias(std::size_t f) const { return "t" + std::to_string(f); }
    bool outer(std::size_t f) const { return f > 0 && joins[f - 1].how == View::Join::Outer; }

    // view_sql.cpp: the query.
    void build();
    std::string column(const std::string& name, std::size_t within, std::size_t* file = nullptr,
                       const FieldDecl** decl = nullptr) const;
    std::string linkColumn(const std::string& link, std::size_t within) const;
    std::string joinCondition(std::size_t f) const;
    void orderColumns();
    void readColumns();
    bool canStart(std::size_t count) const;
    // The order by the point's columns as numbered in the select list, so
    // that the SELECTs of a chunk's query merge in it.
    std::string orderBy(bool forward) const;
    // The ranges and the start, as " WHERE …" (or nothing), their values in `params`.
    std::string conditions(std::vector<SqlValue>& params) const;
    enum class Compare { Beyond, Equal, AtOrBeyond };
    // Columns first … end-1 (one run) compared with `values`, after them in
    // the order (or before them when not forward).
    std::string compareRun(std::size_t first, std::size_t end, Compare how, const std::vector<SqlValue>& values,
                           bool forward, std::vector<SqlValue>& params) const;
    // Rows beyond the first `count` columns of `values` (at them too when
    // inclusive): after them in the order, or before them when not forward.
    std::string pointCondition(const std::vector<SqlValue>& values, std::size_t count, bool forward, bool inclusive,
                               std::vector<SqlValue>& params) const;
    // The rows of one level beyond a point: equal to it in the columns
    // before `level` and beyond it in column `level`.
    std::string levelCondition(const std::vector<SqlValue>& values, std::size_t level, bool forward,
                               std::vector<SqlValue>& params) const;
    // Whether an index serves the order, so that a chunk is read level by
    // level (each a seek) rather than by one query over the whole point.
    bool indexedOrder(store_detail::Connection& c, const std::string& where, const std::optional<SqlWhere>& filter) const;
    std::optional<SqlColumn> sqlColumn(std::string_view name) const;
    std::optional<SqlWhere> filterClause() const;
    // `head` with each of `wheres` and the filter's clause, joined by UNION
    // ALL, then `tail`; without the clause when SQLite refuses it.
    sqlite3_stmt* prepareFiltered(store_detail::Connection& c, const std::string& head,
                                  const std::vector<std::string>& wheres, std::optional<SqlWhere>& filter,
                                  const std::string& tail) const;

    // view.cpp: reading.
    void requireFilesOpen() const;
    // Whether the view's tables were written through this connection since
    // the chunk was read.
    bool stale(const Reading& r) const;
    bool usable(const Reading& r, bool forward) const;
    void dropChunk(Reading& r);
    void readChunk(Reading& r, bool forward);
    // Adds the rows of one query, up to the chunk's size, to the chunk: the
    // rows of its SELECTs merged in the order.
    // `keep` keeps its statement open for the chunks after it (one SELECT).
    void readRows(Reading& r, const std::vector<view_detail::Arm>& arms, std::optional<SqlWhere>& filter,
                  bool forward, bool keep);
    // Steps `st` up to the chunk's size, the rows into the chunk; answers
    // whether rows may follow.
    bool takeRows(Reading& r, sqlite3_stmt* st);
    bool takeKept(Reading& r);
    void noteMoved(const Reading& r);
    bool step(Reading& r, bool forward);
    void load(const Reading& r);
    // Steps over the rows as SET would read them, calling `each` with the
    // buffers filled; the buffers are put back as they were afterwards.
    void pass(const std::function<void()>& each);
    // Steps over the rows as SET would read them in one statement, handing
    // each to `each` from the statement's columns (View::READ).
    void read(const std::function<void(const View::Row&)>& each);
    int64_t count();

    // view_sum.cpp: adding up.
    std::vector<View::Group> sums(const std::vector<std::string>& fields, const std::vector<std::string>& by);
};

}  // namespace rt
