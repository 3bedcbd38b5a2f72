// Reading in order: SET, NEXT, PREVIOUS, GET, POSITION and RESET.
//
// A scan reads ahead in chunks by keyset: the rows after the last one read,
// ordered by the key and then the id. For a key of n components the rows
// after a point (v1..vn, id) are, in order: those equal to it in every
// component with a greater id, then those equal in the first n-1 components
// and beyond it in the last, and so on up to those beyond it in the first.
// Each of these is one index seek, whatever the mix of ascending and
// descending components, so a chunk costs what the same rows cost in a
// plain SQL scan. No statement stays open between operations.

#include <algorithm>
#include <cstring>
#include <limits>

#include <sqlite3.h>

#include "runtime/store/errors.h"
#include "runtime/store/file_state.h"
#include "runtime/store/names.h"

namespace rt {

using namespace store_detail;

namespace {

constexpr int kProjectedGet = 10;  // the shape of a GET of named fields
constexpr int kPartScan = 11;      // the shape of a level of a scan in part
constexpr int kChunkGrowth = 8;
constexpr int kMaxChunk = 512;
constexpr int64_t kBeforeAll = std::numeric_limits<int64_t>::min();
constexpr int64_t kAfterAll = std::numeric_limits<int64_t>::max();
const std::string kId = "\"vlm$id\"";

// Statement numbers of a buffer: below 100 single statements, from 1000 on
// the searches of write.cpp, from 100000 on the levels of each order.
int scanQuery(int key, int level, bool forward) { return 100000 + (key + 1) * 1000 + level * 2 + (forward ? 0 : 1); }

// Level 0 reads from the start; for the physical order level 1 reads beyond
// an id; for a key of n components level L <= n reads rows equal in the
// first L-1 components and beyond in component L, level n+1 rows equal in
// all and beyond in the id. From a point before every id of its values (a
// start) levels n+1 and n are one seek, level n+2: rows equal in the first
// n-1 components and at or beyond the point in the last.
int fromStartLevel(const FileState& s, int key) { return int(s.key(key).fields.size()) + 2; }

// The columns a scan reads: every field's, or those of a scan in part.
std::string scanColumns(const FileState& s) {
    if (s.cursor.part.empty()) return s.columns();
    std::string columns;
    for (int f : s.cursor.part) columns += (columns.empty() ? "" : ",") + s.columnNames()[std::size_t(f)];
    return columns;
}

std::string scanSql(const FileState& s, int key, int level, bool forward) {
    std::string sql = "SELECT " + kId + ",\"vlm$ver\"," + scanColumns(s) + " FROM " + quoted(s.table);
    std::string idOrder = kId + (forward ? " ASC" : " DESC");
    if (key < 0) {
        if (level == 1) sql += " WHERE " + kId + (forward ? " > ?" : " < ?");
        return sql + " ORDER BY " + idOrder + " LIMIT ?";
    }
    const KeyDecl& k = s.key(key);
    std::size_t n = k.fields.size();
    if (level > 0) {
        const bool fromStart = level == fromStartLevel(s, key);
        std::size_t equal = fromStart ? n - 1 : std::size_t(level) <= n ? std::size_t(level) - 1 : n;
        std::string where;
        for (std::size_t i = 0; i < equal; ++i) where += keyTerm(s, key, i) + " = ? AND ";
        if (fromStart || std::size_t(level) <= n) {
            bool up = forward != k.descending[equal];
            where += keyTerm(s, key, equal) + (up ? " >" : " <") + (fromStart ? "= ?" : " ?");
        } else {
            where += kId + (forward ? " > ?" : " < ?");
        }
        sql += " WHERE " + where;
    }
    sql += " ORDER BY ";
    for (std::size_t i = 0; i < n; ++i)
        sql += keyTerm(s, key, i) + (forward != k.descending[i] ? " ASC, " : " DESC, ");
    return sql + idOrder + " LIMIT ?";
}

// Whether the record's first key component differs from `owner`.
bool beyondOwner(const FileState& s, int key, const void* record, const SqlValue& owner) {
    const FieldDecl& field = s.decl->fields()[std::size_t(s.key(key).fields[0])];
    return compareKeyValue(s, key, 0, field.type->store(static_cast<const char*>(record) + field.member), owner) != 0;
}

// Reads up to `limit` rows of one level into the chunk, given `owner` no
// further than the first row whose first key component is not `owner`;
// answers whether that row was read.
bool readLevel(FileState& s, int key, int level, bool forward, const std::vector<SqlValue>& values, int64_t id,
               int limit, const SqlValue* owner = nullptr) {
    s.conn->shareRead();
    const std::vector<int>& part = s.cursor.part;
    auto sql = [&] { return scanSql(s, key, level, forward); };
    std::vector<int> shape;
    if (!part.empty()) {
        shape = {kPartScan, key, level, forward ? 1 : 0};
        shape.insert(shape.end(), part.begin(), part.end());
    }
    StatementUse use(part.empty() ? s.statement(scanQuery(key, level, forward), sql) : s.statement(shape, sql));
    int p = 1;
    if (level > 0) {
        std::size_t n = key < 0 ? 0 : s.key(key).fields.size();
        std::size_t bound = std::min<std::size_t>(std::size_t(level), n);
        for (std::size_t i = 0; i < bound; ++i) use.bind(p++, values[i]);
        if (key < 0 || std::size_t(level) == n + 1) use.bind(p++, id);
    }
    use.bind(p, int64_t(limit));
    while (use.step()) {
        void* record = s.takeRecord();
        s.cursor.rows.push_back({sqlite3_column_int64(use.get(), 0), sqlite3_column_int64(use.get(), 1), record});
        if (part.empty()) {
            loadRecord(s, use.get(), record);
        } else {
            s.decl->record().reset(record);  // a spare record holds an earlier row
            loadFields(s, use.get(), part, record);
        }
        if (owner && beyondOwner(s, key, record, *owner)) return true;
    }
    return false;
}

// What a read in part of `fields` along key `key` reads: the key's fields,
// then the fields listed that are not among them.
std::vector<int> fieldsReadInPart(const FileState& s, int key, const FieldList& fields) {
    if (&fields.declaration() != s.decl) throw std::invalid_argument("fields of another file read from " + s.name);
    std::vector<int> read = s.key(key).fields;
    for (int f : fields.indexes())
        if (std::find(read.begin(), read.end(), f) == read.end()) read.push_back(f);
    return read;
}

// The levels that follow a point, nearest first.
std::vector<int> levelsAfter(const FileState& s, int key, bool atStart, bool beforeEveryId) {
    if (atStart) return {0};
    if (key < 0) return {1};
    std::vector<int> levels;
    int level = int(s.key(key).fields.size()) + 1;
    if (beforeEveryId) {
        levels.push_back(fromStartLevel(s, key));
        level -= 2;
    }
    for (; level >= 1; --level) levels.push_back(level);
    return levels;
}

// Reads up to `want` rows after a point into the chunk. With `ownRun` the
// chunk holds no more than one row beyond those whose key's first component
// is the point's: the first chunk of a scan from a start, which most often
// reads the rows of one owner (an invoice's lines) and stops at the first
// row of the next. From a start of a one-component key that is one
// statement, stepped no further than that row.
void readAfter(FileState& s, int key, bool forward, bool atStart, const std::vector<SqlValue>& values, int64_t id,
               int want, bool ownRun = false) {
    const bool beforeEveryId = id == (forward ? kBeforeAll : kAfterAll);
    const SqlValue* owner = ownRun && key >= 0 ? &values[0] : nullptr;
    for (int level : levelsAfter(s, key, atStart, beforeEveryId)) {
        int left = want - int(s.cursor.rows.size());
        if (left <= 0 || readLevel(s, key, level, forward, values, id, left, owner)) break;
    }
}

void readChunk(FileState& s, bool forward) {
    Cursor& cu = s.cursor;
    s.dropChunk();
    cu.forward = forward;
    cu.generation = *s.generation;
    cu.epoch = s.conn->epoch;
    const bool first = cu.fetchSize == 0;
    cu.fetchSize = first ? cu.firstFetch : std::min(cu.fetchSize * kChunkGrowth, kMaxChunk);
    int key = cu.order == Cursor::Order::Key ? cu.key : -1;
    readAfter(s, key, forward, cu.atStart, cu.values, forward ? cu.after : cu.before, cu.fetchSize,
              first && !cu.atStart);
}

bool chunkUsable(const FileState& s, bool forward) {
    const Cursor& cu = s.cursor;
    return cu.next < cu.rows.size() && cu.forward == forward && cu.epoch == s.conn->epoch &&
           cu.generation == *s.generation;
}

int step(FileState& s, bool forward) {
    requireRead(s);
    Cursor& cu = s.cursor;
    if (cu.order == Cursor::Order::None) return setError(kRecordNotAvailable, s.name);
    for (;;) {
        if (!chunkUsable(s, forward)) {
            readChunk(s, forward);
            if (cu.rows.empty()) return setError(kRecordNotAvailable, s.name);
        }
        ChunkRow& row = cu.rows[cu.next++];
        cu.atStart = false;
        cu.after = cu.before = cu.lastId = row.id;
        if (cu.order == Cursor::Order::Key) keyValues(s, cu.key, row.record, cu.values);
        if (cu.moved.count(row.id)) continue;  // met before, at its old place
        s.decl->record().swap(s.record, row.record);
        s.currentId = row.id;
        s.currentVersion = row.version;
        if (cu.part.empty()) {
            s.hasCurrent = true;
            s.partial = false;
            keepAsRead(s);
        } else {
            s.hasCurrent = false;  // read in part: written back by PUT(fields)
            s.partial = true;
            s.filledBy = nullptr;
            keepReadInPart(s, cu.part);
        }
        return ok();
    }
}

void restart(FileState& s, Cursor::Order order, int key) {
    s.dropChunk();
    s.cursor = Cursor{};
    s.cursor.order = order;
    s.cursor.key = key;
}

// Positions: the id, then for a key its values, each a type byte and its bytes.
void put64(std::string& out, int64_t v) { out.append(reinterpret_cast<const char*>(&v), sizeof v); }

bool get64(std::string_view& in, int64_t& v) {
    if (in.size() < sizeof v) return false;
    std::memcpy(&v, in.data(), sizeof v);
    in.remove_prefix(sizeof v);
    return true;
}

std::string encodePosition(int64_t id, const std::vector<SqlValue>& values) {
    std::string out;
    put64(out, id);
    for (const SqlValue& v : values) {
        out += char(v.type);
        if (v.type == SqlValue::Type::Int) put64(out, v.i);
        if (v.type == SqlValue::Type::Real) {
            int64_t bits;
            std::memcpy(&bits, &v.d, sizeof bits);
            put64(out, bits);
        }
        if (v.type == SqlValue::Type::Text) {
            put64(out, int64_t(v.s.size()));
            out += v.s;
        }
    }
    return out;
}

bool decodePosition(std::string_view in, int64_t& id, std::vector<SqlValue>& values, std::size_t count) {
    if (!get64(in, id)) return false;
    for (std::size_t i = 0; i < count; ++i) {
        if (in.empty()) return false;
        SqlValue v;
        v.type = SqlValue::Type(in[0]);
        in.remove_prefix(1);
        int64_t n = 0;
        switch (v.type) {
        case SqlValue::Type::Int:
            if (!get64(in, v.i)) return false;
            break;
        case SqlValue::Type::Real:
            if (!get64(in, n)) return false;
            std::memcpy(&v.d, &n, sizeof n);
            break;
        case SqlValue::Type::Text:
            if (!get64(in, n) || n < 0 || std::size_t(n) > in.size()) return false;
            v.s.assign(in.substr(0, std::size_t(n)));
            in.remove_prefix(std::size_t(n));
            break;
        default: return false;
        }
        values.push_back(std::move(v));
    }
    return in.empty();
}

// Runs `body` on the record id of `position` (a position by the record
// alone) in the open file.
template <class Body>
int atPosition(FileState& s, const std::string& position, Body&& body) {
    return guarded(s, [&] {
        requireOpen(s);
        int64_t id;
        std::vector<SqlValue> values;
        if (!decodePosition(position, id, values, 0)) return setError(kRecordNotFound, s.name, "not a position");
        body(id);
        return ok();
    });
}

}  // namespace

int FileBase::SET() {
    FileState& s = *s_;
    return guarded(s, [&] {
        requireOpen(s);
        restart(s, Cursor::Order::Physical, -1);
        return ok();
    });
}

int FileBase::SET(KeyRef key) {
    FileState& s = *s_;
    return guarded(s, [&] {
        requireOpen(s);
        restart(s, Cursor::Order::Key, keyIndex(s, key));
        return ok();
    });
}

int FileBase::SET(KeyRef key, KeyRef start) {
    FileState& s = *s_;
    return guarded(s, [&] {
        requireOpen(s);
        int k = keyIndex(s, key);
        if (keyIndex(s, start) != k) throw std::invalid_argument("SET(key, key) takes the same key twice");
        restart(s, Cursor::Order::Key, k);
        s.cursor.atStart = false;
        s.cursor.values = keyValues(s, k, s.record);
        s.cursor.after = kBeforeAll;
        s.cursor.before = kAfterAll;
        return ok();
    });
}

int FileBase::SET(KeyRef key, KeyRef start, const FieldList& fields) {
    FileState& s = *s_;
    const int code = SET(key, start);
    if (code == kNoError) s.cursor.part = fieldsReadInPart(s, keyIndex(s, key), fields);
    return code;
}

int FileBase::NEXT() {
    return guarded(*s_, [&] { return step(*s_, true); });
}

int FileBase::PREVIOUS() {
    return guarded(*s_, [&] { return step(*s_, false); });
}

int FileBase::TRYGET(KeyRef key, int components) {
    FileState& s = *s_;
    return guarded(s, [&] {
        requireRead(s);
        int k = keyIndex(s, key);
        std::size_t n = s.key(k).fields.size();
        std::size_t match = components <= 0 || std::size_t(components) > n ? n : std::size_t(components);
        std::vector<SqlValue> values = keyValues(s, k, s.record);
        // Read one row into a chunk of its own, leaving a scan's chunk alone.
        Cursor scan = std::move(s.cursor);
        s.cursor = Cursor{};
        struct Restore {
            FileState& s;
            Cursor& scan;
            ~Restore() {
                s.dropChunk();
                s.cursor = std::move(scan);
            }
        } restore{s, scan};
        if (match == n) readLevel(s, k, int(n) + 1, true, values, kBeforeAll, 1);
        else readAfter(s, k, true, false, values, kBeforeAll, 1);
        if (s.cursor.rows.empty()) return setError(kRecordNotFound, s.name);
        ChunkRow& row = s.cursor.rows.front();
        std::vector<SqlValue> found = keyValues(s, k, row.record);
        for (std::size_t i = 0; i < match; ++i)
            if (compareKeyValue(s, k, i, found[i], values[i]) != 0) return setError(kRecordNotFound, s.name);
        s.decl->record().swap(s.record, row.record);
        s.hasCurrent = true;
        s.partial = false;
        s.currentId = row.id;
        s.currentVersion = row.version;
        keepAsRead(s);
        return ok();
    });
}

int FileBase::TRYGET(KeyRef key, const FieldList& fields) {
    FileState& s = *s_;
    return guarded(s, [&] {
        requireRead(s);
        const int k = keyIndex(s, key);
        std::vector<int> read = fieldsReadInPart(s, k, fields);
        // A read of what the key's index holds (its components, the fields
        // it covers) reads the index alone: without the row's version, which
        // only the table holds, the record is not written back.
        const KeyDecl& keyDecl = s.key(k);
        const bool indexOnly = std::all_of(read.begin(), read.end(), [&](int f) {
            return std::find(keyDecl.fields.begin(), keyDecl.fields.end(), f) != keyDecl.fields.end() ||
                   std::find(keyDecl.covers.begin(), keyDecl.covers.end(), f) != keyDecl.covers.end();
        });
        std::vector<int> shape{kProjectedGet, k};
        shape.insert(shape.end(), read.begin(), read.end());
        s.conn->shareRead();
        StatementUse use(s.statement(shape, [&] {
            std::string sql = "SELECT " + kId + (indexOnly ? ",0" : ",\"vlm$ver\"");
            for (int f : read) sql += "," + s.columnNames()[std::size_t(f)];
            sql += " FROM " + quoted(s.table) + " WHERE ";
            for (std::size_t i = 0; i < s.key(k).fields.size(); ++i)
                sql += (i ? " AND " : "") + keyTerm(s, k, i) + "=?";
            return sql + " ORDER BY " + kId + " LIMIT 1";
        }));
        const std::vector<SqlValue> values = keyValues(s, k, s.record);
        for (std::size_t i = 0; i < values.size(); ++i) use.bind(int(i) + 1, values[i]);
        if (!use.step()) return setError(kRecordNotFound, s.name);
        s.decl->record().reset(s.record);
        loadFields(s, use.get(), read);
        s.hasCurrent = false;  // a record read in part is not written back …
        s.partial = true;      // … but has a position
        s.filledBy = nullptr;
        s.currentId = sqlite3_column_int64(use.get(), 0);
        s.currentVersion = sqlite3_column_int64(use.get(), 1);
        s.partFields.clear();
        if (!indexOnly) keepReadInPart(s, std::move(read));
        return ok();
    });
}

namespace {

// A one-record read's answer: found or none; anything else throws.
int foundOrNone(int code) {
    if (code != kNoError && code != kRecordNotFound) throw ReadFailure();
    return code;
}

}  // namespace

int FileBase::GET(KeyRef key, int components) { return foundOrNone(TRYGET(key, components)); }
int FileBase::GET(KeyRef key, const FieldList& fields) { return foundOrNone(TRYGET(key, fields)); }

// A record read in part has a position too: reading it there gives it whole.
std::string FileBase::POSITION() const {
    if (!s_->hasCurrent && !s_->partial) {
        setError(kRecordNotAvailable, s_->name);
        return {};
    }
    ok();
    return encodePosition(s_->currentId, {});
}

std::string FileBase::POSITION(KeyRef key) const {
    FileState& s = *s_;
    std::string out;
    guarded(s, [&] {
        int k = keyIndex(s, key);
        if (!s.hasCurrent) return setError(kRecordNotAvailable, s.name);
        out = encodePosition(s.currentId, keyValues(s, k, s.record));
        return ok();
    });
    return out;
}

int FileBase::RESET(const std::string& position) {
    FileState& s = *s_;
    return atPosition(s, position, [&](int64_t id) {
        restart(s, Cursor::Order::Physical, -1);
        s.cursor.atStart = false;
        s.cursor.after = id - 1;
        s.cursor.before = id + 1;
        s.cursor.firstFetch = 1;  // most often the one record is read again, and no more
    });
}

int FileBase::holdInPart(const std::string& position) {
    FileState& s = *s_;
    return atPosition(s, position, [&](int64_t id) {
        s.decl->record().reset(s.record);
        s.currentId = id;
        s.currentVersion = 0;
        s.hasCurrent = false;
        s.partial = true;
        s.filledBy = nullptr;
        s.partFields.clear();  // nothing read in part here may be written back
        s.partId = 0;
    });
}

int FileBase::RESET(KeyRef key, const std::string& position) {
    FileState& s = *s_;
    return guarded(s, [&] {
        requireOpen(s);
        int k = keyIndex(s, key);
        int64_t id;
        std::vector<SqlValue> values;
        if (!decodePosition(position, id, values, s.key(k).fields.size()))
            return setError(kRecordNotFound, s.name, "not a position of this key");
        restart(s, Cursor::Order::Key, k);
        s.cursor.atStart = false;
        s.cursor.values = std::move(values);
        s.cursor.after = id - 1;
        s.cursor.before = id + 1;
        return ok();
    });
}

}  // namespace rt
