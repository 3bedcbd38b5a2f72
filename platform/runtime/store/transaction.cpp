#include "runtime/store/transaction.h"

#include <algorithm>
#include <map>
#include <memory>
#include <thread>

#include <sqlite3.h>

#include "runtime/store/errors.h"
#include "runtime/store/file_state.h"
#include "runtime/store/locks.h"
#include "runtime/store/names.h"
#include "runtime/store/numbering.h"
#include "runtime/store/owner.h"
#include "runtime/store/schema.h"

namespace rt {

using namespace store_detail;

namespace {

using Clock = std::chrono::steady_clock;

// The connection whose transaction this thread has open.
thread_local std::shared_ptr<Connection> active;
// The transaction took its locks in the write group still open: they go
// with the group when it goes back.
thread_local bool lockedInGroup = false;

std::string undoTable(const std::string& table) { return quoted(table + "$undo"); }

void pause(Clock::time_point deadline) {
    auto left = deadline - Clock::now();
    std::this_thread::sleep_for(std::min<Clock::duration>(left, std::chrono::milliseconds(20)));
}

// Puts back (or, on commit, drops) the before-images of `owner` in `tableKey`.
void endImages(Connection& c, const std::string& tableKey, int64_t owner, bool restore) {
    std::string undo = tableKey + "$undo";
    if (!tableExists(c, undo)) return;
    if (restore) {
        std::string columns, completed;
        {
            StatementUse info(c.prepare("SELECT name FROM pragma_table_info(?)"));
            info.bind(1, SqlValue::text(undo));
            while (info.step()) {
                std::string name(columnText(info.get(), 0));
                if (name == "txn" || name == "rid" || name == "present") continue;
                columns += "," + quoted(name);
                completed += std::string(completed.empty() ? "" : ",") + quoted(name) + "=coalesce(u." +
                             quoted(name) + ",t." + quoted(name) + ")";
            }
        }
        // The columns the transaction left alone are as the row holds them.
        StatementUse complete(c.prepare("UPDATE " + quoted(undo) + " AS u SET " + completed + " FROM " +
                                        quoted(tableKey) + " AS t WHERE u.txn=? AND u.present=1 AND "
                                        "t.\"vlm$id\"=u.rid"));
        complete.bind(1, owner);
        complete.step();
        StatementUse drop(c.prepare("DELETE FROM " + quoted(tableKey) + " WHERE \"vlm$id\" IN (SELECT rid FROM " +
                                    quoted(undo) + " WHERE txn=?)"));
        drop.bind(1, owner);
        drop.step();
        StatementUse back(c.prepare("INSERT INTO " + quoted(tableKey) + "(\"vlm$id\",\"vlm$ver\"" + columns +
                                    ") SELECT rid, random()" + columns + " FROM " + quoted(undo) +
                                    " WHERE txn=? AND present=1"));
        back.bind(1, owner);
        back.step();
    }
    StatementUse forget(c.prepare("DELETE FROM " + quoted(undo) + " WHERE txn=?"));
    forget.bind(1, owner);
    forget.step();
    c.touched(tableKey);
}

// Ends `owner`'s transaction inside the current write: restores or drops its
// images and frees its locks. This connection's own transaction has images
// only of the tables it noted.
void endTransaction(Connection& c, int64_t owner, bool restore) {
    std::vector<std::string> tables;
    {
        StatementUse held(c.prepare("SELECT tbl FROM vlm_lock WHERE owner=?"));
        held.bind(1, owner);
        while (held.step()) tables.emplace_back(columnText(held.get(), 0));
    }
    const bool own = owner == c.ownerIfAny();
    for (const std::string& t : tables)
        if (!own || c.imagedTables.count(t)) endImages(c, t, owner, restore);
    StatementUse free(c.prepare("DELETE FROM vlm_lock WHERE owner=?"));
    free.bind(1, owner);
    free.step();
    if (restore) ++c.epoch;
}

// Rolls back a dead owner's transaction and forgets the owner, in a durable
// write of its own.
void recoverOwner(Connection& c, int64_t owner) {
    c.begin(true);
    try {
        if (!ownerAlive(c, owner)) {
            endTransaction(c, owner, true);
            giveBackAll(c, owner);
            StatementUse gone(c.prepare("DELETE FROM vlm_owner WHERE id=?"));
            gone.bind(1, owner);
            gone.step();
        }
        c.commit();
    } catch (...) {
        c.rollback();
        throw;
    }
}

// Ends the transaction's state on this thread (its rows are dealt with).
void forget(Connection& c) {
    c.inTransaction = false;
    c.lockedTables.clear();
    c.imagedTables.clear();
    lockedInGroup = false;
    active.reset();
}

// Drops the group under way; a transaction that took its locks in it goes
// with it, since nothing of it is left.
void dropGroup() {
    active->endGroup(false);
    if (lockedInGroup) forget(*active);
}

// Sets the error a store failure means and answers its code.
int failed(const Failure& f) {
    if (f.code == kDriverError) return setDriverError("", f.sqliteCode, f.message);
    return setError(f.code, {}, f.code == kNotSynced ? std::string_view(f.message) : std::string_view());
}

int finish(bool restore) {
    if (!active) return setError(kNoTransaction);
    Connection& c = *active;
    try {
        if (c.grouped() && !restore) {
            // A group still open is kept in one write with the transaction's
            // end: other users never see its writes while they can still go
            // back, and a process killed before the write leaves neither.
            endTransaction(c, c.owner(), false);
            c.endGroup(true);  // synced fully, as every group's commit
        } else {
            if (c.grouped()) c.endGroup(false);
            c.begin(true);
            try {
                endTransaction(c, c.owner(), restore);
                c.commit();
            } catch (...) {
                c.rollback();
                throw;
            }
        }
    } catch (const Failure& f) {
        // Committed without the disk's word: the transaction is over all the same.
        if (f.code == kNotSynced) forget(c);
        return failed(f);
    }
    forget(c);
    return ok();
}

// Sets the error and answers false: the transaction did not start.
bool refused(int code, const std::string& file = {}) {
    setError(code, file);
    return false;
}

// Takes the locks of `files` for this thread's transaction, in a write of
// their own or, `inGroup`, in a write group left open.
bool logout(double seconds, const std::vector<FileBase*>& files, bool inGroup) {
    if (active) return refused(kTransactionActive);
    std::shared_ptr<Connection> conn;
    std::vector<std::string> tables;
    for (FileBase* file : files) {
        FileState& s = stateOf(*file);
        if (!s.open) return refused(kFileNotOpen, s.name);
        if (conn && conn != s.conn) {
            setDriverError(s.name, 0, "the files of a transaction must be in one database");
            return false;
        }
        conn = s.conn;
        if (std::find(tables.begin(), tables.end(), s.tableKey) == tables.end()) tables.push_back(s.tableKey);
    }
    if (!conn) return refused(kFileNotOpen);  // nothing named
    Connection& c = *conn;
    auto deadline = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    try {
        int64_t me = c.owner();
        for (;;) {
            std::string heldBy;  // a table another live owner holds
            int64_t dead = 0;
            inGroup ? c.beginGroup() : c.begin();
            const auto undo = [&] { inGroup ? c.endGroup(false) : c.rollback(); };
            try {
                for (const std::string& t : tables) {
                    int64_t holder = lockHolder(c, t);
                    if (!holder || holder == me) continue;
                    if (!ownerAlive(c, holder)) dead = holder;
                    else heldBy = t;
                    break;
                }
                if (heldBy.empty() && !dead) {
                    StatementUse take(c.prepare("INSERT OR REPLACE INTO vlm_lock(tbl, owner) VALUES(?, ?)"));
                    for (const std::string& t : tables) {
                        take.bind(1, SqlValue::text(t));
                        take.bind(2, me);
                        take.step();
                        sqlite3_reset(take.get());
                    }
                    if (!inGroup) c.commit();
                    break;
                }
                undo();
            } catch (...) {
                undo();
                throw;
            }
            if (dead) {
                recoverOwner(c, dead);
                continue;
            }
            if (Clock::now() >= deadline) return refused(kFileLocked, heldBy);
            pause(deadline);
        }
    } catch (const Failure& f) {
        if (f.code == kDriverError) setDriverError("", f.sqliteCode, f.message);
        else setError(f.code);
        return false;
    }
    c.inTransaction = true;
    c.lockedTables = tables;
    active = conn;
    lockedInGroup = inGroup;
    ok();
    return true;
}

}  // namespace

namespace store_detail {

bool ownerAlive(Connection& c, int64_t owner) {
    if (owner == c.ownerIfAny()) return true;
    StatementUse row(c.prepare("SELECT host, boot, pid, start FROM vlm_owner WHERE id=?"));
    row.bind(1, owner);
    if (!row.step()) return false;
    ProcessIdentity who{std::string(columnText(row.get(), 0)), std::string(columnText(row.get(), 1)),
                        columnInt(row.get(), 2), columnInt(row.get(), 3)};
    return processAlive(who);
}

int64_t lockHolder(Connection& c, const std::string& tableKey) {
    StatementUse holder(c.prepare("SELECT owner FROM vlm_lock WHERE tbl=?"));
    holder.bind(1, SqlValue::text(tableKey));
    return holder.step() ? columnInt(holder.get(), 0) : 0;
}

bool beginWrite(Connection& c, const std::string& table, bool durable, bool savepoint) {
    std::string key = tableKey(table);
    auto deadline = Clock::now() + c.lockWait();
    // A lock this thread's transaction took stays its own until it ends.
    const bool mine = c.inTransaction && std::find(c.lockedTables.begin(), c.lockedTables.end(), key) !=
                                             c.lockedTables.end();
    if (c.grouped() && !mine) c.groupOutside = true;
    for (;;) {
        c.begin(durable, savepoint);
        if (mine) return true;
        int64_t holder = 0;
        bool alive = true;
        try {
            holder = lockHolder(c, key);
            if (!holder) return false;
            if (holder == c.ownerIfAny()) return true;
            alive = ownerAlive(c, holder);
        } catch (...) {
            c.rollback();
            throw;
        }
        c.rollback();
        if (!alive) {
            recoverOwner(c, holder);
            continue;
        }
        if (Clock::now() >= deadline)
            throw Failure{kFileLocked, 0, table + " is held by another user's transaction"};
        pause(deadline);
    }
}

namespace {

// Adds to a row's image the columns it does not hold yet: a column's first
// value kept is its value before the transaction.
std::string imageUpsert(const std::vector<std::string>& columns) {
    std::string sets;
    for (const std::string& c : columns) sets += (sets.empty() ? "" : ",") + c + "=coalesce(" + c + ",excluded." + c + ")";
    return " ON CONFLICT(txn, rid) DO UPDATE SET " + sets + " WHERE present=1";
}

std::string joined(const std::vector<std::string>& columns) {
    std::string list;
    for (const std::string& c : columns) list += "," + c;
    return list;
}

}  // namespace

std::string imageSql(const std::string& table, const std::vector<std::string>& columns) {
    std::string undo = undoTable(table);
    if (columns.empty()) return "INSERT OR IGNORE INTO " + undo + "(txn, rid, present) VALUES(?, ?, 0)";
    return "INSERT INTO " + undo + "(txn, rid, present" + joined(columns) + ") SELECT ?, \"vlm$id\", 1" +
           joined(columns) + " FROM " + quoted(table) + " WHERE \"vlm$id\"=?" + imageUpsert(columns);
}

void keepImage(Connection& c, sqlite3_stmt* image, int64_t id) {
    StatementUse keep(image);
    keep.bind(1, c.owner());
    keep.bind(2, id);
    keep.step();
}

void keepImages(Connection& c, const std::string& table, const std::vector<std::string>& columns,
                const std::string& where, const std::vector<SqlValue>& values, const std::vector<int>* changed) {
    if (c.grouped()) {
        StatementUse rows(c.prepare("SELECT \"vlm$id\" FROM " + quoted(table) + " WHERE " + where));
        for (std::size_t i = 0; i < values.size(); ++i) rows.bind(int(i) + 1, values[i]);
        while (rows.step()) noteGroupRow(c, table, columns, columnInt(rows.get(), 0), changed);
        return;
    }
    c.imagedTables.insert(tableKey(table));
    std::vector<std::string> kept = columns;
    if (changed) {
        kept.clear();
        for (int f : *changed) kept.push_back(columns[std::size_t(f)]);
    }
    StatementUse keep(c.prepare("INSERT INTO " + undoTable(table) + "(txn, rid, present" + joined(kept) +
                                ") SELECT ?, \"vlm$id\", 1" + joined(kept) + " FROM " + quoted(table) +
                                " WHERE " + where + imageUpsert(kept)));
    keep.bind(1, c.owner());
    for (std::size_t i = 0; i < values.size(); ++i) keep.bind(int(i) + 2, values[i]);
    keep.step();
}

void noteGroupRow(Connection& c, const std::string& table, const std::vector<std::string>& columns, int64_t id,
                  const std::vector<int>* changed) {
    Connection::GroupRows& rows = c.groupRows[table];
    if (rows.ids.empty()) rows.columns = columns;
    std::vector<bool>& needed = rows.ids[id];
    needed.resize(columns.size(), false);
    if (!changed) needed.assign(columns.size(), true);
    else
        for (int f : *changed) needed[std::size_t(f)] = true;
}

namespace {

// The images of a group's rows that need the same columns (none: rows that
// were not there), gathered to go into the undo table many rows to a
// statement. Each row's values are copies of what the reader read.
class ImageRun {
public:
    ImageRun(Connection& c, std::string table, std::vector<std::string> columns, bool present)
        : c_(c), table_(std::move(table)), columns_(std::move(columns)), present_(present) {}
    ~ImageRun() {
        for (sqlite3_value* v : values_) sqlite3_value_free(v);
    }
    ImageRun(const ImageRun&) = delete;
    ImageRun& operator=(const ImageRun&) = delete;

    void add(int64_t id, sqlite3_stmt* read, const std::vector<int>& from) {
        ids_.push_back(id);
        for (int column : from) {
            sqlite3_value* v = sqlite3_value_dup(sqlite3_column_value(read, column));
            if (!v) throwSqlite(SQLITE_NOMEM, sqlite3_errstr(SQLITE_NOMEM));
            values_.push_back(v);
        }
        if (ids_.size() == kMostRows) write();
    }

    // Writes the rows gathered: as many as a statement takes, then the rest
    // in halves, so a run has only a few statement shapes.
    void write() {
        std::size_t done = 0;
        for (std::size_t rows = kMostRows; rows > 0; rows /= 2)
            while (ids_.size() - done >= rows) {
                insert(done, rows);
                done += rows;
            }
        for (sqlite3_value* v : values_) sqlite3_value_free(v);
        values_.clear();
        ids_.clear();
    }

private:
    static constexpr std::size_t kMostRows = 64;

    void insert(std::size_t first, std::size_t rows) {
        const std::size_t width = columns_.size();
        std::string marks = present_ ? "(?, ?, 1" : "(?, ?, 0";
        for (std::size_t i = 0; i < width; ++i) marks += ", ?";
        marks += ")";
        std::string sql = std::string(present_ ? "INSERT" : "INSERT OR IGNORE") + " INTO " + undoTable(table_) +
                          "(txn, rid, present" + joined(columns_) + ") VALUES" + marks;
        for (std::size_t r = 1; r < rows; ++r) sql += "," + marks;
        if (present_) sql += imageUpsert(columns_);
        StatementUse keep(c_.prepare(sql));
        const int64_t owner = c_.owner();
        int p = 1;
        for (std::size_t r = first; r < first + rows; ++r) {
            keep.bind(p++, owner);
            keep.bind(p++, ids_[r]);
            for (std::size_t i = 0; i < width; ++i) {
                int rc = sqlite3_bind_value(keep.get(), p++, values_[r * width + i]);
                if (rc != SQLITE_OK) throwSqlite(c_.db(), rc);
            }
        }
        keep.step();
    }

    Connection& c_;
    std::string table_;
    std::vector<std::string> columns_;
    bool present_;
    std::vector<int64_t> ids_;
    std::vector<sqlite3_value*> values_;
};

}  // namespace

void keepGroupImages(Connection& c) {
    if (c.groupRows.empty()) return;
    // The reader sees the database as it stood before the group, whose write
    // is not committed yet.
    sqlite3* before = c.reader();
    // One read of the reader for every row's image, not one per row.
    struct OneRead {
        sqlite3* db;
        explicit OneRead(sqlite3* reader) : db(reader) {
            int rc = sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
            if (rc != SQLITE_OK) throwSqlite(db, rc);
        }
        ~OneRead() { sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr); }
    } oneRead{before};
    for (auto& [table, rows] : c.groupRows) {
        c.imagedTables.insert(tableKey(table));
        // Only the columns some row's image needs are read, and of an added
        // row only whether it was there.
        std::string list = "\"vlm$id\"";
        std::vector<int> at(rows.columns.size(), 0);  // the column of the read, 0 for none
        int readColumns = 1;
        for (const auto& [id, needed] : rows.ids)
            for (std::size_t i = 0; i < needed.size(); ++i)
                if (needed[i] && !at[i]) at[i] = -1;
        for (std::size_t i = 0; i < at.size(); ++i)
            if (at[i]) {
                list += "," + rows.columns[i];
                at[i] = readColumns++;
            }
        sqlite3_stmt* read = c.prepareReader("SELECT " + list + " FROM " + quoted(table) + " WHERE \"vlm$id\"=?");
        struct Reset {
            sqlite3_stmt* st;
            ~Reset() { sqlite3_reset(st); }
        } reset{read};
        // The runs by the columns their rows need; rows that were not there
        // under no columns.
        std::map<std::vector<bool>, std::unique_ptr<ImageRun>> runs;
        std::unique_ptr<ImageRun> absent;
        for (const auto& [id, needed] : rows.ids) {
            sqlite3_reset(read);
            sqlite3_bind_int64(read, 1, id);
            int rc = sqlite3_step(read);
            if (rc != SQLITE_ROW && rc != SQLITE_DONE) throwSqlite(before, rc);
            if (rc != SQLITE_ROW) {
                if (!absent) absent = std::make_unique<ImageRun>(c, table, std::vector<std::string>{}, false);
                absent->add(id, read, {});
                continue;
            }
            if (std::find(needed.begin(), needed.end(), true) == needed.end()) continue;
            std::unique_ptr<ImageRun>& run = runs[needed];
            std::vector<int> from;
            if (!run) {
                std::vector<std::string> columns;
                for (std::size_t i = 0; i < needed.size(); ++i)
                    if (needed[i]) columns.push_back(rows.columns[i]);
                run = std::make_unique<ImageRun>(c, table, std::move(columns), true);
            }
            for (std::size_t i = 0; i < needed.size(); ++i)
                if (needed[i]) from.push_back(at[i]);
            run->add(id, read, from);
        }
        for (auto& [needed, run] : runs) run->write();
        if (absent) absent->write();
    }
}

void recoverDeadOwners(Connection& c) {
    std::vector<int64_t> owners;
    {
        StatementUse all(c.prepare("SELECT id FROM vlm_owner UNION SELECT owner FROM vlm_lock "
                                   "UNION SELECT owner FROM vlm_drawn"));
        while (all.step()) owners.push_back(columnInt(all.get(), 0));
    }
    for (int64_t owner : owners)
        if (!ownerAlive(c, owner)) recoverOwner(c, owner);
}

void abandonTransaction(Connection& c) noexcept {
    if (!c.inTransaction) return;
    try {
        if (c.grouped()) c.endGroup(false);
        c.begin(true);
        try {
            endTransaction(c, c.owner(), true);
            c.commit();
        } catch (...) {
            c.rollback();
            throw;
        }
    } catch (...) {
        // The locks stay with this process's owner row; the next opener after
        // the process ends rolls the transaction back.
    }
    c.inTransaction = false;
    c.lockedTables.clear();
    c.imagedTables.clear();
}

}  // namespace store_detail

bool LOGOUT(double seconds, std::initializer_list<std::reference_wrapper<FileBase>> files) {
    std::vector<FileBase*> list;
    for (FileBase& f : files) list.push_back(&f);
    return logout(seconds, list, false);
}

bool LOGOUT(double seconds, const std::vector<FileBase*>& files) { return logout(seconds, files, false); }

bool transactionHolds(const std::vector<FileBase*>& files) {
    if (!active) return false;
    for (FileBase* file : files) {
        FileState& s = stateOf(*file);
        if (!s.open || s.conn != active) return false;
        const std::vector<std::string>& held = active->lockedTables;
        if (std::find(held.begin(), held.end(), s.tableKey) == held.end()) return false;
    }
    return true;
}

WriteGroup::WriteGroup() {
    if (!active) return;
    try {
        active->beginGroup();
        open_ = true;
    } catch (const Failure&) {
        // Without a group each write is its own, as it is outside one.
    }
}

WriteGroup::WriteGroup(double seconds, const std::vector<FileBase*>& files) : open_(logout(seconds, files, true)) {}

WriteGroup::~WriteGroup() {
    if (!open_ || !active || !active->grouped()) return;  // ended with its transaction
    try {
        dropGroup();
    } catch (...) {
    }
}

int WriteGroup::commit() {
    if (!open_ || !active) return ok();
    open_ = false;
    const auto drop = [] {
        if (active->grouped()) active->endGroup(false);
        if (lockedInGroup) forget(*active);
    };
    try {
        try {
            keepGroupImages(*active);
            // The transaction goes on: its end syncs the group's writes with
            // it, unless some of them stand whatever becomes of it.
            active->endGroup(true, active->groupOutside);
            lockedInGroup = false;
        } catch (const Failure& f) {
            // A group committed without the disk's word stands, and with it
            // the locks taken in it: the transaction goes on.
            if (f.code == kNotSynced)
                lockedInGroup = false;
            else
                drop();
            throw;
        } catch (...) {
            drop();
            throw;
        }
    } catch (const Failure& f) {
        return failed(f);
    }
    return ok();
}

int COMMIT() { return finish(false); }
int ROLLBACK() { return finish(true); }

}  // namespace rt
