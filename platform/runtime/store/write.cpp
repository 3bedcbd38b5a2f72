// Writing records: ADD, PUT, DELETE and the auto-numbers of buffers.
//
// Each write is one SQLite transaction: the lock check of our own
// transactions, the before-image when this thread's transaction holds the
// file, and the write itself. PUT and DELETE name the record by id and by
// the version read, so a record another user changed (or deleted and
// replaced) since it was read is refused with 89. PUT writes only the fields
// whose value differs from the stored row of that version (the row as read),
// so SQLite touches only the indexes of what changed.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include <sqlite3.h>

#include "runtime/store/errors.h"
#include "runtime/store/file_state.h"
#include "runtime/store/locks.h"
#include "runtime/store/names.h"
#include "runtime/store/numbering.h"

namespace rt {

using namespace store_detail;

namespace {

enum Query { kInsert = 2, kStored = 3, kDelete = 4, kImage = 6, kAbsence = 7, kFieldsImage = 8, kUpdate = 9 };

// The shape of a statement over some fields: the query and the fields.
std::vector<int> shapeOf(Query query, const std::vector<int>& fields) {
    std::vector<int> shape{query};
    shape.insert(shape.end(), fields.begin(), fields.end());
    return shape;
}

// Keeps, for this thread's transaction, that the current record did not
// exist (ADD) or its whole before-image (DELETE).
void keepImage(FileState& s, Connection& c, bool present) {
    if (c.grouped()) {
        // An added row needs none of its columns: not there before the
        // group, its image is that it was not there.
        static const std::vector<int> none;
        return noteGroupRow(c, s.table, s.columnNames(), s.currentId, present ? nullptr : &none);
    }
    c.imagedTables.insert(s.tableKey);
    keepImage(c, s.statement(present ? kImage : kAbsence, [&] {
        return imageSql(s.table, present ? s.columnNames() : std::vector<std::string>{});
    }), s.currentId);
}

// Keeps the before-image of the fields a PUT changes.
void keepImage(FileState& s, Connection& c, const std::vector<int>& changed) {
    if (c.grouped()) return noteGroupRow(c, s.table, s.columnNames(), s.currentId, &changed);
    c.imagedTables.insert(s.tableKey);
    keepImage(c, s.statement(shapeOf(kFieldsImage, changed), [&] {
        std::vector<std::string> columns;
        for (int f : changed) columns.push_back(s.columnNames()[std::size_t(f)]);
        return imageSql(s.table, columns);
    }), s.currentId);
}

// Runs `body` inside a write of the file's table, keeping before-images when
// this thread's transaction holds it. A body that leaves nothing to take back
// when one of its statements fails needs no savepoint inside a write group:
// each statement writes whole or not at all, and a group keeps its images in
// memory until it is kept.
template <class Body>
void writeFile(FileState& s, Body&& body, bool savepoint) {
    Connection& c = *s.conn;
    bool logged = beginWrite(c, s.table, false, savepoint);
    try {
        body(c, logged);
        c.commit();
    } catch (...) {
        c.rollback();
        throw;
    }
    c.touched(s.tableKey);
}

// The version a write gives its record: a fresh random number, so a record
// read before another user's write (or deleted and added again) never
// matches the version stored.
int64_t newVersion() {
    int64_t version = 0;
    sqlite3_randomness(int(sizeof version), &version);
    return version;
}

// Whether the buffer holds the record the scan read last: whole, or as a
// scan in part read it.
bool holdsScanRecord(const FileState& s) {
    const Cursor& cu = s.cursor;
    const bool readByScan = s.hasCurrent || (s.partial && !s.filledBy && !cu.part.empty() &&
                                             s.partId == s.currentId && s.partFields == cu.part);
    return readByScan && s.currentId == cu.lastId;
}

// A write of the record the scan read last leaves the rest of its chunk as
// it was: only call this before the write.
bool chunkStaysValid(const FileState& s) {
    const Cursor& cu = s.cursor;
    return holdsScanRecord(s) && cu.epoch == s.conn->epoch && cu.generation == *s.generation;
}

int autoNumberedKey(const FileState& s) {
    for (std::size_t k = 0; k < s.decl->keys().size(); ++k)
        if (s.decl->keys()[k].autoinc) return int(k);
    throw Failure{kNoAutoNumber, 0, s.name + " has no auto-numbered key"};
}

int64_t numberInBuffer(const FileState& s, int key) {
    const FieldDecl& f = numberedField(*s.decl, s.key(key));
    return f.type->store(s.member(f)).i;
}

void setNumber(FileState& s, int key, int64_t number) {
    const FieldDecl& f = numberedField(*s.decl, s.key(key));
    setWhole(s.member(f), f.type->kind, number);
}

// Numbers the record to be added (inside its write): a numbered field left 0
// draws the next number, any other number raises the mark. The buffer's drawn
// number is used, or given back when the record carries another one.
void numberRecord(FileState& s, Connection& c, std::vector<int>& drawnHere) {
    for (std::size_t k = 0; k < s.decl->keys().size(); ++k) {
        int key = int(k);
        if (!numberedKey(s.key(key))) continue;
        if (s.drawn.key == key) {
            if (numberInBuffer(s, key) == s.drawn.value) dropReservation(c, s.drawn);
            else giveBack(c, s.drawn);
        }
        if (s.key(key).autoinc && numberInBuffer(s, key) == 0) {
            setNumber(s, key, drawNumber(s, c, key));
            drawnHere.push_back(key);
        } else {
            markStored(s, c, key, numberInBuffer(s, key));
        }
    }
}

// The value stored in the column is `value` exactly (a NULL never is).
bool storedAs(sqlite3_stmt* st, int column, const SqlValue& value) {
    switch (value.type) {
    case SqlValue::Type::Int:
        return sqlite3_column_type(st, column) == SQLITE_INTEGER && sqlite3_column_int64(st, column) == value.i;
    case SqlValue::Type::Real:
        return sqlite3_column_type(st, column) == SQLITE_FLOAT && sqlite3_column_double(st, column) == value.d;
    case SqlValue::Type::Text: {
        if (sqlite3_column_type(st, column) != SQLITE_TEXT) return false;
        const unsigned char* text = sqlite3_column_text(st, column);
        return std::size_t(sqlite3_column_bytes(st, column)) == value.s.size() &&
               std::memcmp(text, value.s.data(), value.s.size()) == 0;
    }
    case SqlValue::Type::Null: break;
    }
    return false;
}

// The fields of the buffer that differ from `copy`, a record of its layout.
std::vector<int> changedFrom(const FileState& s, const void* copy) {
    std::vector<int> changed;
    const std::vector<FieldDecl>& fields = s.decl->fields();
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (!fields[i].type->same(s.member(fields[i]), static_cast<const char*>(copy) + fields[i].member))
            changed.push_back(int(i));
    return changed;
}

// The fields of the buffer that differ from the stored row of the version
// read (inside the write): from the copy as read when the buffer kept one,
// else from the stored row, read again. Throws 89 when that version is no
// longer stored (another user changed or deleted the record since it was
// read); with the copy, the update finds that out.
std::vector<int> changedFields(FileState& s) {
    if (s.asRead && s.asReadId == s.currentId && s.asReadVersion == s.currentVersion) return changedFrom(s, s.asRead);
    std::vector<int> changed;
    const std::vector<FieldDecl>& fields = s.decl->fields();
    StatementUse stored(s.statement(kStored, [&] {
        return "SELECT " + s.columns() + " FROM " + quoted(s.table) + " WHERE \"vlm$id\"=? AND \"vlm$ver\"=?";
    }));
    stored.bind(1, s.currentId);
    stored.bind(2, s.currentVersion);
    if (!stored.step()) throw Failure{kRecordChanged, 0, {}};
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (!storedAs(stored.get(), int(i), fields[i].type->store(s.member(fields[i])))) changed.push_back(int(i));
    return changed;
}

bool changes(const FileState& s, const std::vector<int>& changed, const FieldDecl& field) {
    int index = int(&field - s.decl->fields().data());
    return std::find(changed.begin(), changed.end(), index) != changed.end();
}

// Of the record read in part, the listed fields that differ from the record
// as read. A listed field the read left out, or a change to a field not
// listed, is a fault of the caller's.
std::vector<int> changedInPart(const FileState& s, const FieldList& fields) {
    const std::vector<FieldDecl>& all = s.decl->fields();
    const std::vector<int>& listed = fields.indexes();
    const std::vector<int> changed = changedFrom(s, s.partAsRead);
    for (int f : changed)
        if (std::find(listed.begin(), listed.end(), f) == listed.end())
            throw std::invalid_argument(s.name + ": " + all[std::size_t(f)].name + " changed but is not written back");
    for (int f : listed)
        if (std::find(s.partFields.begin(), s.partFields.end(), f) == s.partFields.end())
            throw std::invalid_argument(s.name + ": " + all[std::size_t(f)].name + " was not read");
    return changed;
}

// The update of the fields `changed` of the buffer's record (inside its
// write), with their before-image when this thread's transaction holds the
// file; refuses (89) a record whose version is no longer the one read.
void writeChanged(FileState& s, Connection& c, bool logged, const std::vector<int>& changed) {
    if (logged && !changed.empty()) keepImage(s, c, changed);
    // A number stored before is under the mark already.
    for (std::size_t k = 0; k < s.decl->keys().size(); ++k)
        if (numberedKey(s.key(int(k))) && changes(s, changed, numberedField(*s.decl, s.key(int(k)))))
            markStored(s, c, int(k), numberInBuffer(s, int(k)));
    StatementUse update(s.statement(shapeOf(kUpdate, changed), [&] {
        std::string sets;
        for (int f : changed) sets += "," + s.columnNames()[std::size_t(f)] + "=?";
        return "UPDATE " + quoted(s.table) + " SET \"vlm$ver\"=?" + sets + " WHERE \"vlm$id\"=? AND \"vlm$ver\"=?";
    }));
    const int64_t version = newVersion();
    int n = 1;
    update.bind(n, version);
    for (int f : changed) {
        const FieldDecl& field = s.decl->fields()[std::size_t(f)];
        bindField(update, ++n, field, s.member(field));
    }
    update.bind(n + 1, s.currentId);
    update.bind(n + 2, s.currentVersion);
    update.step();
    if (c.changes() != 1) throw Failure{kRecordChanged, 0, {}};
    s.currentVersion = version;
}

// A scan along a key does not meet the record it read last again when a
// write moved that record ahead of it.
void noteMoved(FileState& s) {
    Cursor& cu = s.cursor;
    if (cu.order == Cursor::Order::Key && holdsScanRecord(s) && keyValues(s, cu.key, s.record) != cu.values)
        cu.moved.insert(s.currentId);
}

// Draws the next number into the buffer, giving back the one it held drawn
// before the draw, or after it (`pass`) so that number is never drawn again.
int drawAutoNumber(FileState& s, bool pass) {
    return guarded(s, [&] {
        requireWrite(s);
        Connection& c = *s.conn;
        int key = autoNumberedKey(s);
        c.owner();
        Drawn drawn;
        c.write([&] {
            if (!pass && s.drawn.key >= 0) giveBack(c, s.drawn);
            drawn = reserveNumber(s, c, key);
            if (pass && s.drawn.key >= 0) giveBack(c, s.drawn);
        });
        s.drawn = drawn;
        setNumber(s, key, drawn.value);
        return ok();
    });
}

}  // namespace

int FileBase::ADD() {
    FileState& s = *s_;
    std::vector<int> numbered;  // keys numbered by this ADD: back to 0 when it fails
    int code = guarded(s, [&] {
        requireWrite(s);
        // Before its insert an ADD only draws or raises numbers, which go
        // unused when the insert fails (numbers only go up), unless it saves
        // a number the buffer primed: that reservation ends with it.
        const bool primed = s.drawn.key >= 0;
        writeFile(s, [&](Connection& c, bool logged) {
            numberRecord(s, c, numbered);
            StatementUse insert(s.statement(kInsert, [&] {
                std::string marks;
                for (std::size_t i = 0; i < s.decl->fields().size(); ++i) marks += ",?";
                return "INSERT INTO " + quoted(s.table) + "(\"vlm$ver\"," + s.columns() + ") VALUES(?" + marks + ")";
            }));
            const int64_t version = newVersion();
            insert.bind(1, version);
            bindRecord(s, insert, s.record, 2);
            insert.step();
            s.currentId = sqlite3_last_insert_rowid(c.db());
            s.currentVersion = version;
            if (logged) keepImage(s, c, false);
        }, primed);
        s.hasCurrent = true;
        s.partial = false;
        s.drawn = Drawn{};
        return ok();
    });
    if (code != kNoError)
        for (int k : numbered) setNumber(s, k, 0);
    return code;
}

int FileBase::PUT() {
    FileState& s = *s_;
    return guarded(s, [&] {
        requireWrite(s);
        if (!s.hasCurrent) return setError(kRecordNotAvailable, s.name);
        bool keepChunk = chunkStaysValid(s);
        // Each statement writes whole or not at all, and what those before
        // the update leave when it fails changes nothing: an image of fields
        // as they still are, a mark raised to a number that then stays unused
        // (numbers only go up). So a PUT needs no savepoint.
        writeFile(s, [&](Connection& c, bool logged) {
            writeChanged(s, c, logged, changedFields(s));
            if (c.grouped()) s.putsInGroups = true;
        }, false);
        keepAsRead(s);
        if (keepChunk) s.cursor.generation = *s.generation;
        noteMoved(s);
        return ok();
    });
}

int FileBase::PUT(const FieldList& fields) {
    FileState& s = *s_;
    if (&fields.declaration() != s.decl) throw std::invalid_argument("fields of another file written to " + s.name);
    return guarded(s, [&] {
        requireWrite(s);
        if (!s.partial || s.filledBy || s.partFields.empty() || s.partId != s.currentId)
            return setError(kRecordNotAvailable, s.name);
        const std::vector<int> changed = changedInPart(s, fields);
        const bool keepChunk = chunkStaysValid(s);
        // As a PUT, it needs no savepoint.
        writeFile(s, [&](Connection& c, bool logged) { writeChanged(s, c, logged, changed); }, false);
        s.decl->record().copy(s.partAsRead, s.record);
        if (keepChunk) s.cursor.generation = *s.generation;
        noteMoved(s);
        return ok();
    });
}

int FileBase::DELETE() {
    FileState& s = *s_;
    return guarded(s, [&] {
        requireWrite(s);
        if (!s.hasCurrent) return setError(kRecordNotAvailable, s.name);
        bool keepChunk = chunkStaysValid(s);
        writeFile(s, [&](Connection& c, bool logged) {
            if (logged) keepImage(s, c, true);
            StatementUse erase(s.statement(kDelete, [&] {
                return "DELETE FROM " + quoted(s.table) + " WHERE \"vlm$id\"=? AND \"vlm$ver\"=?";
            }));
            erase.bind(1, s.currentId);
            erase.bind(2, s.currentVersion);
            erase.step();
            if (c.changes() != 1) throw Failure{kRecordChanged, 0, {}};
        }, false);
        if (keepChunk) s.cursor.generation = *s.generation;
        s.hasCurrent = false;
        s.partial = false;
        return ok();
    });
}

int FileBase::DELETE(KeyRef key, int components) {
    FileState& s = *s_;
    return guarded(s, [&] {
        requireWrite(s);
        const int k = keyIndex(s, key);
        const std::size_t n = s.key(k).fields.size();
        const std::size_t match = components <= 0 || std::size_t(components) > n ? n : std::size_t(components);
        std::vector<SqlValue> values = keyValues(s, k, s.record);
        values.resize(match);
        std::string where;
        for (std::size_t i = 0; i < match; ++i) where += (i ? " AND " : "") + keyTerm(s, k, i) + "=?";
        bool heldGone = false;
        writeFile(s, [&](Connection& c, bool logged) {
            if (logged) keepImages(c, s.table, s.columnNames(), where, values);
            // Whether the record the buffer holds goes too is a lookup by its
            // id: a DELETE that answers with the rows it removed would collect
            // them in a table of its own first, which costs more than both.
            if (s.hasCurrent || s.partial) {
                StatementUse held(
                    c.prepare("SELECT 1 FROM " + quoted(s.table) + " WHERE \"vlm$id\"=? AND " + where));
                held.bind(1, s.currentId);
                for (std::size_t i = 0; i < match; ++i) held.bind(int(i) + 2, values[i]);
                heldGone = held.step();
            }
            StatementUse erase(c.prepare("DELETE FROM " + quoted(s.table) + " WHERE " + where));
            for (std::size_t i = 0; i < match; ++i) erase.bind(int(i) + 1, values[i]);
            erase.step();
        }, false);
        if (heldGone) {
            s.hasCurrent = false;
            s.partial = false;
        }
        return ok();
    });
}

int FileBase::MARK(KeyRef key, std::string_view field, const std::vector<std::pair<int64_t, int64_t>>& marks) {
    FileState& s = *s_;
    const int k = keyIndex(s, key);
    const int f = s.decl->findField(field);
    const auto whole = [](const FieldDecl& d) { return d.type->kind <= Kind::ULong || d.type->kind == Kind::Date || d.type->kind == Kind::Time; };
    if (!s.key(k).unique || s.key(k).fields.size() != 1 || !whole(s.decl->fields()[std::size_t(s.key(k).fields[0])]))
        throw std::invalid_argument(s.name + ": marks name records by a unique key of one whole number");
    if (f < 0 || !whole(s.decl->fields()[std::size_t(f)]))
        throw std::invalid_argument(s.name + ": a mark is a whole-number field");
    for (const KeyDecl& numbered : s.decl->keys())
        if (numberedKey(numbered) && numbered.fields.back() == f)
            throw std::invalid_argument(s.name + ": a numbered field is not marked");
    return guarded(s, [&] {
        requireWrite(s);
        if (marks.empty()) return ok();
        // The pairs go in as one JSON array, read back as a table.
        std::string pairs = "[";
        for (const auto& [at, mark] : marks)
            pairs += (pairs.size() > 1 ? ",[" : "[") + std::to_string(at) + "," + std::to_string(mark) + "]";
        pairs += "]";
        const std::string keyed = keyTerm(s, k, 0);
        const std::string& column = s.columnNames()[std::size_t(f)];
        const std::vector<int> changed{f};
        const FieldDecl& target = s.decl->fields()[std::size_t(f)];
        bool heldMarked = false;
        // One statement writes whole or not at all, and an image kept before
        // it holds the field as it still is: like a PUT, a MARK needs no
        // savepoint. In a write group the rows it changed are noted as it
        // names them, with no read of its own.
        writeFile(s, [&](Connection& c, bool logged) {
            const bool noted = logged && c.grouped();
            if (logged && !noted)
                keepImages(c, s.table, s.columnNames(),
                           keyed + " IN (SELECT value->>0 FROM json_each(?))", {SqlValue::text(pairs)}, &changed);
            StatementUse mark(c.prepare("UPDATE " + quoted(s.table) + " SET \"vlm$ver\"=random()," + column +
                                        "=m.\"vlm$mark\" FROM (SELECT value->>0 AS \"vlm$key\", value->>1 AS "
                                        "\"vlm$mark\" FROM json_each(?)) AS m WHERE " + keyed +
                                        "=m.\"vlm$key\" AND " + column + " IS NOT m.\"vlm$mark\" RETURNING "
                                        "\"vlm$id\", \"vlm$ver\", " + column));
            mark.bind(1, SqlValue::text(pairs));
            while (mark.step()) {
                const int64_t id = sqlite3_column_int64(mark.get(), 0);
                if (noted) noteGroupRow(c, s.table, s.columnNames(), id, &changed);
                if (s.hasCurrent && id == s.currentId) {
                    s.currentVersion = sqlite3_column_int64(mark.get(), 1);
                    setWhole(s.member(target), target.type->kind, sqlite3_column_int64(mark.get(), 2));
                    heldMarked = true;
                }
            }
        }, false);
        if (heldMarked) noteMoved(s);
        return ok();
    });
}

int FileBase::primeAutoNumber() { return drawAutoNumber(*s_, false); }

int FileBase::passAutoNumber() { return drawAutoNumber(*s_, true); }

int FileBase::releaseAutoNumber() {
    FileState& s = *s_;
    return guarded(s, [&] {
        requireOpen(s);
        if (s.drawn.key < 0) return ok();
        Connection& c = *s.conn;
        c.write([&] { giveBack(c, s.drawn); });
        s.drawn = Drawn{};
        return ok();
    });
}

bool FileBase::numberReserved(int64_t number) {
    FileState& s = *s_;
    bool reserved = true;
    guarded(s, [&] {
        requireOpen(s);
        reserved = reservedByLiveOwner(s, *s.conn, autoNumberedKey(s), number);
        return ok();
    });
    return reserved;
}

}  // namespace rt
