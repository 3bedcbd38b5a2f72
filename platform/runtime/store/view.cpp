// Reading a view: chunks of rows read ahead from the point of the row read
// last, forward or backward, each chunk one query (view_sql.cpp).
// Nothing is held per row of the view: only the chunk in hand and the point
// of the row read last. No statement stays open between operations, save in
// a read group: there the statement of an order SQLite sorts stays open
// while the group's read goes on, once a reading goes on past its first
// chunk (or from the start, for a view read whole), and the next chunk in
// the same direction reads on from it rather than sorting the rows again.
//
// A chunk is read again from the point when the view's tables were written
// through this connection meanwhile (or a transaction rolled back); writes of
// other users show from the next chunk on.

#include <algorithm>
#include <optional>
#include <stdexcept>

#include <sqlite3.h>

#include "runtime/store/errors.h"
#include "runtime/store/view_state.h"
#include "runtime/text.h"

namespace rt {

using namespace store_detail;
using namespace view_detail;

namespace {

constexpr int kFirstChunk = 16;
constexpr int kChunkGrowth = 4;
constexpr int kMaxChunk = 1024;

// Runs a step of a view, turning failures into ERRORCODE.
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

// Keeps the view's buffers as they are, and puts them back when it ends.
class KeptBuffers {
public:
    explicit KeptBuffers(const std::vector<FileBase*>& files) {
        for (FileBase* f : files) {
            FileState& s = stateOf(*f);
            void* copy = s.decl->record().create();
            s.decl->record().copy(copy, s.record);
            kept_.push_back({&s, copy, s.hasCurrent, s.partial, s.currentId, s.currentVersion, s.filledBy});
        }
    }
    ~KeptBuffers() {
        for (Kept& k : kept_) {
            k.s->decl->record().copy(k.s->record, k.record);
            k.s->decl->record().destroy(k.record);
            k.s->hasCurrent = k.hasCurrent;
            k.s->partial = k.partial;
            k.s->currentId = k.id;
            k.s->currentVersion = k.version;
            k.s->filledBy = k.filledBy;
        }
    }
    KeptBuffers(const KeptBuffers&) = delete;
    KeptBuffers& operator=(const KeptBuffers&) = delete;

private:
    struct Kept {
        FileState* s;
        void* record;
        bool hasCurrent, partial;
        int64_t id, version;
        const void* filledBy;
    };
    std::vector<Kept> kept_;
};

// Changes when another connection commits a write to the database. In a
// read group it is the version of the group's read, which the reads after it
// share.
int64_t dataVersion(Connection& c) {
    c.shareRead();
    StatementUse use(c.prepare("PRAGMA data_version"));
    use.step();
    return sqlite3_column_int64(use.get(), 0);
}

// Whether another user wrote to the database since the reading's chunk was
// read. The log's mark unchanged says not, without a read of the database;
// otherwise the data version says, and when it is unchanged the mark its
// read began at stands for the chunk from then on.
bool writtenByOthers(Connection& c, Reading& r) {
    if (r.logMark.known && c.logMark() == r.logMark) return false;
    if (dataVersion(c) != r.dataVersion) return true;
    r.logMark = c.readMark();
    return false;
}

}  // namespace

KeptRows::~KeptRows() {
    if (auto c = conn.lock()) c->giveBack(id);
}

sqlite3_stmt* KeptRows::statement() const {
    auto c = conn.lock();
    return c ? c->kept(id) : nullptr;
}

bool KeptRows::reads(const std::string& w, const std::vector<SqlValue>& p, const std::optional<SqlWhere>& f) const {
    if (w != where || p != params || f.has_value() != filter.has_value()) return false;
    return !f || (f->clause == filter->clause && f->parameters == filter->parameters);
}

namespace {

// The room of a chunk (its points and records) that the readings on this
// thread dropped last. A list read whole reads chunks of a thousand rows,
// and their room freed with every view would be handed back to the system
// (the heap's top trimmed) and faulted in again by the next view.
struct ChunkRoom {
    std::vector<SqlValue> points;
    std::vector<Held> held;
    ~ChunkRoom();
};

// Set once the thread's room is gone: views that end after it (held by
// other thread-locals or statics) keep their own.
thread_local bool roomGone = false;

ChunkRoom::~ChunkRoom() { roomGone = true; }

ChunkRoom& chunkRoom() {
    thread_local ChunkRoom room;
    return room;
}

// An empty chunk takes the larger room, its own or the thread's (points
// left from earlier chunks are read over) …
void takeRoom(Reading& r) {
    if (roomGone || r.rows != 0 || !r.held.empty()) return;
    ChunkRoom& room = chunkRoom();
    if (room.points.capacity() > r.points.capacity()) r.points.swap(room.points);
    if (room.held.capacity() > r.held.capacity()) r.held.swap(room.held);
}

// … and a dropped one leaves it the larger.
void leaveRoom(Reading& r) {
    if (roomGone) return;
    ChunkRoom& room = chunkRoom();
    if (r.points.capacity() > room.points.capacity()) r.points.swap(room.points);
    if (r.held.capacity() > room.held.capacity()) r.held.swap(room.held);
}

}  // namespace

View::State::~State() { dropChunk(reading); }

// Throws 37 when one of the view's files was closed since OPEN.
void View::State::requireFilesOpen() const {
    for (FileBase* f : files)
        if (!f->isOpen()) throw Failure{kFileNotOpen, 0, f->name() + " is not open"};
}

bool View::State::stale(const Reading& r) const {
    if (r.epoch != state(0).conn->epoch || r.generations.size() != files.size()) return true;
    for (std::size_t f = 0; f < files.size(); ++f)
        if (r.generations[f] != *state(f).generation) return true;
    return false;
}

bool View::State::usable(const Reading& r, bool forward) const {
    return r.next < r.rows && r.forward == forward && !stale(r);
}

void View::State::dropChunk(Reading& r) {
    std::size_t width = columns.size();
    if (r.inChunk) {
        auto first = r.points.begin() + std::ptrdiff_t(r.current * width);
        r.point.assign(std::make_move_iterator(first), std::make_move_iterator(first + std::ptrdiff_t(width)));
        r.inChunk = false;
    }
    for (std::size_t i = 0; i < r.held.size(); ++i)
        if (r.held[i].record) state(i % files.size()).spare.push_back(r.held[i].record);
    r.held.clear();
    // The points stay: the next chunk reads over them, in the room their
    // texts already have.
    leaveRoom(r);
    r.rows = r.next = 0;
}

void View::State::readChunk(Reading& r, bool forward) {
    requireFilesOpen();
    Connection& c = *state(0).conn;
    c.shareRead();  // every read of a view's rows starts here
    std::vector<SqlValue> params;
    const std::string where = conditions(params);
    std::optional<SqlWhere> filter = filterClause();
    // The rows after a chunk stepped through, in its direction, with nothing
    // written meanwhile, are those the kept statement reads on.
    const bool readOn = r.kept && r.kept->statement() && r.at == Reading::At::Row && r.next >= r.rows &&
                        r.forward == forward && !r.flushed && !stale(r) && r.kept->reads(where, params, filter);
    if (!readOn) r.kept.reset();
    dropChunk(r);
    if (r.flushed) r.fetch = std::clamp(r.taken + 1, kFirstChunk, kMaxChunk);  // as many as were taken last
    else if (r.fetch && r.forward == forward) r.fetch = std::min(r.fetch * kChunkGrowth, kMaxChunk);
    else r.fetch = kFirstChunk;
    r.flushed = false;
    r.taken = 0;
    r.forward = forward;
    r.epoch = c.epoch;
    r.generations.clear();
    for (std::size_t f = 0; f < files.size(); ++f) r.generations.push_back(*state(f).generation);
    if (readOn) {
        if (!r.kept->done) r.kept->done = !takeKept(r);
        return;
    }

    std::vector<Arm> arms;
    // The point's condition goes ahead of the view's own: of two bounds on
    // one column (the point's and the start's or a range's), SQLite seeks on
    // the first it meets and tests the other on every row, so with the start
    // first every chunk would walk the rows from the start up to the point.
    auto beyond = [&](const std::function<std::string(std::vector<SqlValue>&)>& condition) {
        Arm& arm = arms.emplace_back();
        arm.where = " WHERE (" + condition(arm.params) + ")";
        if (!where.empty()) arm.where += " AND" + where.substr(std::string_view(" WHERE").size());
        arm.params.insert(arm.params.end(), params.begin(), params.end());
    };
    // In a read group an order SQLite sorts is sorted once for a reading
    // that goes on past its first chunk (or is read whole from the start):
    // the statement stays open for the chunks after this one.
    const bool goesOn = r.at == Reading::At::Row || readsAll;
    if (goesOn && !byLevels) byLevels = indexedOrder(c, where, filter);
    if (r.at != Reading::At::Row) {
        arms.push_back({where, params});
    } else if (!*byLevels) {
        beyond([&](std::vector<SqlValue>& p) { return pointCondition(r.point, columns.size(), forward, false, p); });
    } else {
        for (std::size_t level = columns.size(); level-- > 0;)
            beyond([&](std::vector<SqlValue>& p) { return levelCondition(r.point, level, forward, p); });
    }
    // A view read whole keeps its statement whether SQLite sorts or walks an
    // index: its rows are then one statement stepped to its end, where
    // chunks would seek the index again at each.
    const bool keep = goesOn && c.sharingRead() && (readsAll || !*byLevels);
    if (keep) r.kept = std::make_unique<KeptRows>(state(0).conn, 0, where, params, filter);
    readRows(r, arms, filter, forward, keep);
    // A filter SQLite refused is evaluated on every row of the chunk.
    r.evaluate = compiled && !filter;
}

void View::State::readRows(Reading& r, const std::vector<Arm>& arms, std::optional<SqlWhere>& filter, bool forward,
                           bool keep) {
    Connection& c = *state(0).conn;
    std::vector<std::string> wheres;
    for (const Arm& arm : arms) wheres.push_back(arm.where);
    StatementUse use(prepareFiltered(c, "SELECT " + selectList + from, wheres, filter,
                                     " ORDER BY " + orderBy(forward) + (keep ? "" : " LIMIT ?")));
    int p = 1;
    for (const Arm& arm : arms) {
        for (const SqlValue& v : arm.params) use.bind(p++, v);
        if (filter) {
            int rc = bindSqlParameters(use.get(), *filter, p);
            if (rc != SQLITE_OK) throwSqlite(c.db(), rc);
            p += int(filter->parameters.size());
        }
    }
    if (!keep) {
        use.bind(p, int64_t(r.fetch));
        takeRows(r, use.get());
        return;
    }
    r.kept->id = c.keep(use.release());
    r.kept->done = !takeKept(r);
}

// The kept statement's rows; a failed step gives it back, so no reading goes
// on from a statement SQLite has given up.
bool View::State::takeKept(Reading& r) {
    try {
        sqlite3_stmt* st = r.kept->statement();
        return st && takeRows(r, st);
    } catch (...) {
        r.kept.reset();
        throw;
    }
}

bool View::State::takeRows(Reading& r, sqlite3_stmt* st) {
    Connection& c = *state(0).conn;
    std::size_t width = columns.size(), n = files.size();
    // Room for the whole chunk at once: grown row by row, the points would be
    // moved to a larger block again and again.
    takeRoom(r);
    r.points.reserve(std::size_t(r.fetch) * width);
    r.held.reserve(std::size_t(r.fetch) * n);
    while (r.rows < std::size_t(r.fetch)) {
        int rc = sqlite3_step(st);
        if (rc == SQLITE_DONE) return false;
        if (rc != SQLITE_ROW) throwSqlite(c.db(), rc);
        // Asked while the select holds its read, the version is that of the
        // rows read and costs no read of its own (a chunk without rows keeps
        // nothing to flush).
        if (r.rows == 0) {
            r.dataVersion = dataVersion(c);
            r.logMark = c.readMark();
        }
        const std::size_t first = r.rows * width;
        if (r.points.size() < first + width) r.points.resize(first + width);
        for (std::size_t i = 0; i < width; ++i) readColumn(r.points[first + i], st, int(i));
        int at = int(width + n);
        for (std::size_t f = 0; f < n; ++f) {
            const int idColumn = int(terms + f);
            Held h;
            if (sqlite3_column_type(st, idColumn) != SQLITE_NULL) {
                FileState& s = state(f);
                h.id = sqlite3_column_int64(st, idColumn);
                h.version = sqlite3_column_int64(st, int(width + f));
                h.record = s.takeRecord();
                r.held.push_back(h);  // owned by the chunk before a load can throw
                const std::vector<FieldDecl>& fields = s.decl->fields();
                try {
                    for (std::size_t i : readFields[f]) {
                        const FieldDecl& field = fields[i];
                        field.type->load(static_cast<char*>(h.record) + field.member, st, at++);
                    }
                } catch (const std::exception& e) {
                    throw Failure{kDriverError, 0, "a stored value does not fit its field: " + std::string(e.what())};
                }
            } else {
                r.held.push_back(h);
                at += int(readFields[f].size());
            }
        }
        ++r.rows;
    }
    return true;
}

// A write through the view's buffers that moved the row read last ahead
// must not bring it round again: the row is remembered and passed over.
void View::State::noteMoved(const Reading& r) {
    if (r.at != Reading::At::Row) return;
    const SqlValue* point = r.inChunk ? &r.points[r.current * columns.size()] : r.point.data();
    std::vector<int64_t> ids;
    for (std::size_t f = 0; f < files.size(); ++f) {
        const SqlValue& id = point[terms + f];
        ids.push_back(id.type == SqlValue::Type::Int ? id.i : 0);
    }
    for (std::size_t i = 0; i < terms; ++i) {
        const PointColumn& c = columns[i];
        const FileState& s = state(c.file);
        if (!s.hasCurrent || s.currentId != ids[c.file]) continue;
        if (c.field->type->store(s.member(*c.field)) != point[i]) {
            moved.insert(ids);
            return;
        }
    }
}

bool View::State::step(Reading& r, bool forward) {
    requireFilesOpen();
    for (;;) {
        if (!usable(r, forward)) {
            if (r.at == (forward ? Reading::At::AfterLast : Reading::At::BeforeFirst)) return false;
            if (r.at == Reading::At::Row && stale(r)) noteMoved(r);
            readChunk(r, forward);
            if (r.rows == 0) {
                r.at = forward ? Reading::At::AfterLast : Reading::At::BeforeFirst;
                return false;
            }
        }
        r.at = Reading::At::Row;
        r.current = r.next++;
        ++r.taken;
        r.inChunk = true;
        if (!moved.empty()) {
            std::vector<int64_t> ids;
            for (std::size_t f = 0; f < files.size(); ++f) ids.push_back(r.held[r.current * files.size() + f].id);
            if (moved.count(ids)) continue;
        }
        load(r);
        if (r.evaluate && !compiled->matches()) continue;
        return true;
    }
}

// The records of the row the reading stands on, into the buffers. A record
// read in part takes its fields one by one: the other fields of the buffer
// are blanked only when something else filled it since this view did.
void View::State::load(const Reading& r) {
    for (std::size_t f = 0; f < files.size(); ++f) {
        const Held& h = r.held[r.current * files.size() + f];
        FileState& s = state(f);
        if (!h.record) {
            files[f]->CLEAR();
            s.hasCurrent = false;
            s.partial = false;
            s.filledBy = this;
            continue;
        }
        s.currentId = h.id;
        s.currentVersion = h.version;
        if (!partial[f]) {
            s.decl->record().swap(s.record, h.record);
            s.hasCurrent = true;
            s.partial = false;
            s.filledBy = nullptr;
            keepAsRead(s);
            continue;
        }
        if (s.hasCurrent || s.filledBy != this) s.decl->record().reset(s.record);
        for (std::size_t i : readFields[f]) {
            const FieldDecl& field = s.decl->fields()[i];
            field.type->swap(s.member(field), static_cast<char*>(h.record) + field.member);
        }
        s.hasCurrent = false;  // a record read in part is not written back …
        s.partial = true;      // … but has a position
        s.filledBy = this;
    }
}

// The query with the filter's clause; without it when SQLite refuses the
// clause (too long or too deep for it), and the evaluator checks each row.
sqlite3_stmt* View::State::prepareFiltered(Connection& c, const std::string& head,
                                           const std::vector<std::string>& wheres, std::optional<SqlWhere>& filter,
                                           const std::string& tail) const {
    c.shareRead();  // every read of a view's rows starts here
    auto text = [&](bool filtered) {
        std::string sql;
        for (const std::string& where : wheres) {
            if (!sql.empty()) sql += " UNION ALL ";
            sql += head + where;
            if (filtered) sql += (where.empty() ? " WHERE (" : " AND (") + filter->clause + ")";
        }
        return sql + tail;
    };
    if (filter) {
        try {
            return c.prepare(text(true));
        } catch (const Failure&) {
            filter.reset();
        }
    }
    return c.prepare(text(false));
}

// SQL counts the rows when the filter is SQL's too; else a pass over them
// counts those the filter keeps, leaving the buffers as they were.
int64_t View::State::count() {
    requireFilesOpen();
    std::optional<SqlWhere> filter = filterClause();
    std::vector<SqlValue> params;
    std::string where = conditions(params);
    Connection& c = *state(0).conn;
    sqlite3_stmt* counting = compiled && !filter ? nullptr : prepareFiltered(c, "SELECT count(*)" + from, {where}, filter, "");
    if (counting && (!compiled || filter)) {
        StatementUse use(counting);
        int p = 1;
        for (const SqlValue& v : params) use.bind(p++, v);
        if (filter) {
            int rc = bindSqlParameters(use.get(), *filter, p);
            if (rc != SQLITE_OK) throwSqlite(c.db(), rc);
        }
        use.step();
        return sqlite3_column_int64(use.get(), 0);
    }
    int64_t n = 0;
    pass([&] { ++n; });
    return n;
}

void View::State::pass(const std::function<void()>& each) {
    KeptBuffers kept(files);
    Reading r;
    try {
        while (step(r, true)) each();
    } catch (...) {
        dropChunk(r);
        throw;
    }
    dropChunk(r);
}

void View::State::read(const std::function<void(const View::Row&)>& each) {
    requireFilesOpen();
    Connection& c = *state(0).conn;
    std::vector<SqlValue> params;
    const std::string where = conditions(params);
    std::optional<SqlWhere> filter = filterClause();
    StatementUse use(prepareFiltered(c, "SELECT " + selectList + from, {where}, filter, " ORDER BY " + orderBy(true)));
    int p = 1;
    for (const SqlValue& v : params) use.bind(p++, v);
    if (filter) {
        int rc = bindSqlParameters(use.get(), *filter, p);
        if (rc != SQLITE_OK) throwSqlite(c.db(), rc);
    }
    // A filter SQLite refused is evaluated on each row, over the buffers
    // filled with the row's fields; they are put back when the pass ends.
    const bool evaluate = compiled && !filter;
    std::optional<KeptBuffers> kept;
    if (evaluate) kept.emplace(files);
    const View::Row row(*this, use.get());
    for (;;) {
        const int rc = sqlite3_step(use.get());
        if (rc == SQLITE_DONE) return;
        if (rc != SQLITE_ROW) throwSqlite(c.db(), rc);
        if (evaluate) {
            for (std::size_t f = 0; f < files.size(); ++f) {
                FileState& s = state(f);
                files[f]->CLEAR();
                if (sqlite3_column_type(use.get(), int(terms + f)) == SQLITE_NULL) continue;
                try {
                    for (std::size_t i : readFields[f]) {
                        const FieldDecl& field = s.decl->fields()[i];
                        field.type->load(s.member(field), use.get(), columnAt[f][field.member]);
                    }
                } catch (const std::exception& e) {
                    throw Failure{kDriverError, 0, "a stored value does not fit its field: " + std::string(e.what())};
                }
            }
            if (!compiled->matches()) continue;
        }
        each(row);
    }
}

int View::Row::columnOf(const FileBase& file, std::size_t member) const {
    for (std::size_t f = 0; f < view_.files.size(); ++f) {
        if (view_.files[f] != &file) continue;
        const std::vector<int>& at = view_.columnAt[f];
        if (member < at.size() && at[member] >= 0) return at[member];
        break;
    }
    throw std::invalid_argument("the view does not read this field of " + file.name());
}

std::string_view View::Row::text(int column, std::size_t width) const {
    // As a text field takes it: cut to its width, its trailing blanks dropped.
    const std::string_view cut = cutChars(columnText(statement_, column), width);
    const std::size_t end = cut.find_last_not_of(' ');
    return end == std::string_view::npos ? std::string_view() : cut.substr(0, end + 1);
}

DecimalUnits View::Row::units(int column, int digits, int places) const {
    const int64_t units = sqlite3_column_int64(statement_, column);
    int64_t limit = 1;
    for (int i = 0; i < digits; ++i) limit *= 10;
    if (units >= limit || units <= -limit) {
        try {
            (void)Decimal::fromUnits(units, places).fitTo(digits, places);  // refused as a field refuses it
        } catch (const std::exception& e) {
            throw Failure{kDriverError, 0, "a stored value does not fit its field: " + std::string(e.what())};
        }
    }
    return {units, places};
}

int64_t View::Row::whole(int column) const { return sqlite3_column_int64(statement_, column); }
double View::Row::real(int column) const { return sqlite3_column_double(statement_, column); }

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

View& View::readsAll() {
    s_->readsAll = true;
    return *this;
}

View& View::project(std::vector<std::string> fields) {
    s_->projection = std::move(fields);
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
        v.build();
    } catch (const BadText& bad) {
        return setError(kBadExpression, primaryName, bad.message);
    } catch (const FilterError& e) {
        return setError(kBadExpression, primaryName, e.what());
    }
    for (std::size_t f = 0; f < v.files.size(); ++f)
        if (v.state(f).filledBy == &v) v.state(f).filledBy = nullptr;  // another view's, at the same address
    v.open = true;
    v.dropChunk(v.reading);
    v.reading = {};
    v.moved.clear();
    return ok();
}

int View::CLOSE() {
    State& v = *s_;
    if (!v.open) return setError(kFileNotOpen, v.files[0]->name());
    v.open = false;
    v.dropChunk(v.reading);
    v.reading = {};
    v.moved.clear();
    return ok();
}

int View::SET() {
    State& v = *s_;
    if (!v.open) return setError(kFileNotOpen, v.files[0]->name());
    return viewGuard(v.state(0), [&] {
        v.requireFilesOpen();
        std::vector<SqlValue> params;
        v.conditions(params);  // a start or range that does not hold fails here
        v.dropChunk(v.reading);
        v.reading = {};
        v.moved.clear();
        return ok();
    });
}

// The rows read ahead are what a read would find now when nobody wrote to
// the view's tables since: then they are kept.
int View::FLUSH() {
    State& v = *s_;
    if (!v.open) return setError(kFileNotOpen, v.files[0]->name());
    return viewGuard(v.state(0), [&] {
        Reading& r = v.reading;
        if (r.rows && (v.stale(r) || writtenByOthers(*v.state(0).conn, r))) {
            v.dropChunk(r);
            r.flushed = true;
        }
        return ok();
    });
}

int View::NEXT() { return step(true); }
int View::PREVIOUS() { return step(false); }

int View::step(bool forward) {
    State& v = *s_;
    if (!v.open) return setError(kFileNotOpen, v.files[0]->name());
    return viewGuard(v.state(0), [&] {
        return v.step(v.reading, forward) ? ok() : setError(kRecordNotAvailable, v.files[0]->name());
    });
}

int View::SUM(const std::vector<std::string>& fields, std::vector<Decimal>& sums) {
    std::vector<Group> groups;
    const int rc = SUM(fields, {}, groups);
    sums.clear();
    if (rc == 0) sums = std::move(groups[0].sums);  // without `by`, always the one group
    return rc;
}

int View::SUM(const std::vector<std::string>& fields, const std::vector<std::string>& by, std::vector<Group>& groups) {
    State& v = *s_;
    groups.clear();
    if (!v.open) return setError(kFileNotOpen, v.files[0]->name());
    return viewGuard(v.state(0), [&] {
        groups = v.sums(fields, by);
        return ok();
    });
}

int View::READ(const std::function<void(const Row&)>& each) {
    State& v = *s_;
    if (!v.open) return setError(kFileNotOpen, v.files[0]->name());
    return viewGuard(v.state(0), [&] {
        v.read(each);
        return ok();
    });
}

int64_t View::RECORDS() {
    State& v = *s_;
    if (!v.open) {
        setError(kFileNotOpen, v.files[0]->name());
        return 0;
    }
    int64_t n = 0;
    viewGuard(v.state(0), [&] {
        n = v.count();
        return ok();
    });
    return n;
}

}  // namespace rt
