// Writing records: ADD, PUT, DELETE and auto-numbering.
//
// Each write is one SQLite transaction: the lock check of our own
// transactions, the before-image when this thread's transaction holds the
// file, and the write itself. PUT and DELETE name the record by id and by
// the version read, so a record another user changed (or deleted and
// replaced) since it was read is refused with 89.

#include <sqlite3.h>

#include "runtime/store/errors.h"
#include "runtime/store/file_state.h"
#include "runtime/store/locks.h"
#include "runtime/store/names.h"

namespace rt {

using namespace store_detail;

namespace {

enum Query { kInsert = 2, kUpdate = 3, kDelete = 4, kMaxNumber = 1000 };

// Runs `body` inside a write of the file's table, keeping before-images when
// this thread's transaction holds it.
template <class Body>
void writeFile(FileState& s, Body&& body) {
    Connection& c = *s.conn;
    bool logged = beginWrite(c, s.table);
    try {
        body(c, logged);
        c.commit();
    } catch (...) {
        c.rollback();
        throw;
    }
    c.touched(s.tableKey);
}

// A write of the record the scan read last leaves the rest of its chunk as
// it was: only call this before the write.
bool chunkStaysValid(const FileState& s) {
    const Cursor& cu = s.cursor;
    return s.hasCurrent && s.currentId == cu.lastId && cu.epoch == s.conn->epoch &&
           cu.generation == *s.generation;
}

const FieldDecl& numberedField(const FileState& s, int key) {
    return s.decl->fields()[std::size_t(s.key(key).fields.back())];
}

// The leading components of an auto-numbered key, as one text.
std::string numberGroup(const FileState& s, int key) {
    std::vector<SqlValue> values = keyValues(s, key, s.record);
    values.pop_back();
    std::string group;
    for (const SqlValue& v : values) {
        group += char('0' + int(v.type));
        group += v.type == SqlValue::Type::Text ? v.s : v.type == SqlValue::Type::Real ? std::to_string(v.d)
                                                                                        : std::to_string(v.i);
        group += '\x1f';
    }
    return group;
}

// The next free number of an auto-numbered key: above the highest stored
// within the leading components and above every reservation (inside a write).
int64_t nextNumber(FileState& s, Connection& c, int key) {
    const KeyDecl& k = s.key(key);
    std::size_t lead = k.fields.size() - 1;
    StatementUse stored(s.statement(kMaxNumber + key, [&] {
        std::string sql = "SELECT max(" + quoted(numberedField(s, key).name) + ") FROM " + quoted(s.table);
        for (std::size_t i = 0; i < lead; ++i) sql += (i ? " AND " : " WHERE ") + keyTerm(s, key, i) + " = ?";
        return sql;
    }));
    std::vector<SqlValue> values = keyValues(s, key, s.record);
    for (std::size_t i = 0; i < lead; ++i) stored.bind(int(i) + 1, values[i]);
    stored.step();
    int64_t high = sqlite3_column_int64(stored.get(), 0);
    StatementUse reserved(c.prepare("SELECT max(value) FROM vlm_autonumber WHERE tbl=? AND key=? AND grp=?"));
    reserved.bind(1, SqlValue::text(s.tableKey));
    reserved.bind(2, SqlValue::text(upperAscii(k.name)));
    reserved.bind(3, SqlValue::text(numberGroup(s, key)));
    reserved.step();
    high = std::max(high, int64_t(sqlite3_column_int64(reserved.get(), 0)));
    if (high >= wholeMax(numberedField(s, key).type->kind))
        throw Failure{kNoAutoNumber, 0, "no number left for key " + k.name};
    return high + 1;
}

int autoNumberedKey(const FileState& s) {
    for (std::size_t k = 0; k < s.decl->keys().size(); ++k)
        if (s.decl->keys()[k].autoinc) return int(k);
    throw Failure{kNoAutoNumber, 0, s.name + " has no auto-numbered key"};
}

int64_t numberInBuffer(const FileState& s, int key) {
    const FieldDecl& f = numberedField(s, key);
    return f.type->store(s.member(f)).i;
}

// Gives back this buffer's reservation of the number in the buffer.
void forgetReservation(FileState& s, Connection& c, int key) {
    if (!c.ownerIfAny() || s.reserved == 0 || s.reserved != numberInBuffer(s, key)) return;
    StatementUse drop(c.prepare("DELETE FROM vlm_autonumber WHERE tbl=? AND key=? AND grp=? AND value=? AND owner=?"));
    drop.bind(1, SqlValue::text(s.tableKey));
    drop.bind(2, SqlValue::text(upperAscii(s.key(key).name)));
    drop.bind(3, SqlValue::text(numberGroup(s, key)));
    drop.bind(4, numberInBuffer(s, key));
    drop.bind(5, c.ownerIfAny());
    drop.step();
    s.reserved = 0;
}

}  // namespace

int FileBase::ADD() {
    FileState& s = *s_;
    std::vector<int> numbered;  // keys numbered by this ADD: given back when it fails
    int code = guarded(s, [&] {
        requireWrite(s);
        writeFile(s, [&](Connection& c, bool logged) {
            for (std::size_t k = 0; k < s.decl->keys().size(); ++k) {
                if (!s.decl->keys()[k].autoinc) continue;
                if (numberInBuffer(s, int(k)) == 0) {
                    const FieldDecl& f = numberedField(s, int(k));
                    setWhole(s.member(f), f.type->kind, nextNumber(s, c, int(k)));
                    numbered.push_back(int(k));
                } else {
                    forgetReservation(s, c, int(k));
                }
            }
            StatementUse insert(s.statement(kInsert, [&] {
                std::string marks;
                for (std::size_t i = 0; i < s.decl->fields().size(); ++i) marks += ",?";
                return "INSERT INTO " + quoted(s.table) + "(\"vlm$ver\"," + s.columns + ") VALUES(random()" + marks +
                       ") RETURNING \"vlm$id\",\"vlm$ver\"";
            }));
            bindRecord(s, insert, s.record, 1);
            insert.step();
            s.currentId = sqlite3_column_int64(insert.get(), 0);
            s.currentVersion = sqlite3_column_int64(insert.get(), 1);
            if (logged) keepImage(c, s.table, s.columns, s.currentId, false);
        });
        s.hasCurrent = true;
        return ok();
    });
    if (code != kNoError) {
        for (int k : numbered) {
            const FieldDecl& f = numberedField(s, k);
            setWhole(s.member(f), f.type->kind, 0);
        }
    }
    return code;
}

int FileBase::PUT() {
    FileState& s = *s_;
    return guarded(s, [&] {
        requireWrite(s);
        if (!s.hasCurrent) return setError(kRecordNotAvailable, s.name);
        bool keepChunk = chunkStaysValid(s);
        writeFile(s, [&](Connection& c, bool logged) {
            if (logged) keepImage(c, s.table, s.columns, s.currentId, true);
            StatementUse update(s.statement(kUpdate, [&] {
                std::string sets;
                for (const FieldDecl& f : s.decl->fields()) sets += "," + quoted(f.name) + "=?";
                return "UPDATE " + quoted(s.table) + " SET \"vlm$ver\"=random()" + sets +
                       " WHERE \"vlm$id\"=? AND \"vlm$ver\"=? RETURNING \"vlm$ver\"";
            }));
            int n = int(s.decl->fields().size());
            bindRecord(s, update, s.record, 1);
            update.bind(n + 1, s.currentId);
            update.bind(n + 2, s.currentVersion);
            if (!update.step()) throw Failure{kRecordChanged, 0, {}};
            s.currentVersion = sqlite3_column_int64(update.get(), 0);
        });
        Cursor& cu = s.cursor;
        if (keepChunk) cu.generation = *s.generation;
        if (cu.order == Cursor::Order::Key && s.currentId == cu.lastId) {
            std::vector<SqlValue> now = keyValues(s, cu.key, s.record);
            if (now != cu.values) cu.moved.insert(s.currentId);
        }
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
            if (logged) keepImage(c, s.table, s.columns, s.currentId, true);
            StatementUse erase(s.statement(kDelete, [&] {
                return "DELETE FROM " + quoted(s.table) + " WHERE \"vlm$id\"=? AND \"vlm$ver\"=? RETURNING \"vlm$id\"";
            }));
            erase.bind(1, s.currentId);
            erase.bind(2, s.currentVersion);
            if (!erase.step()) throw Failure{kRecordChanged, 0, {}};
        });
        if (keepChunk) s.cursor.generation = *s.generation;
        s.hasCurrent = false;
        return ok();
    });
}

int FileBase::primeAutoNumber() {
    FileState& s = *s_;
    return guarded(s, [&] {
        requireWrite(s);
        Connection& c = *s.conn;
        int key = autoNumberedKey(s);
        int64_t owner = c.owner();
        c.write([&] {
            int64_t number = nextNumber(s, c, key);
            const FieldDecl& f = numberedField(s, key);
            setWhole(s.member(f), f.type->kind, number);
            StatementUse reserve(
                c.prepare("INSERT INTO vlm_autonumber(tbl, key, grp, value, owner) VALUES(?, ?, ?, ?, ?)"));
            reserve.bind(1, SqlValue::text(s.tableKey));
            reserve.bind(2, SqlValue::text(upperAscii(s.key(key).name)));
            reserve.bind(3, SqlValue::text(numberGroup(s, key)));
            reserve.bind(4, number);
            reserve.bind(5, owner);
            reserve.step();
            s.reserved = number;
        });
        return ok();
    });
}

int FileBase::releaseAutoNumber() {
    FileState& s = *s_;
    return guarded(s, [&] {
        requireOpen(s);
        Connection& c = *s.conn;
        int key = autoNumberedKey(s);
        c.write([&] { forgetReservation(s, c, key); });
        return ok();
    });
}

}  // namespace rt
