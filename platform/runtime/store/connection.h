#pragma once
// This thread's connection to a company database (internal to the store).
//
// One connection per thread and database, in WAL mode with synchronous=NORMAL:
// a commit survives a crash of the process; the commits that end a
// multi-record operation or one of our transactions are made with a full
// sync. The SQLite write lock is held only for the instant of each write.

#include <array>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "runtime/store/field_type.h"

struct sqlite3;
struct sqlite3_stmt;

namespace rt::store_detail {

// A failed step inside the store, carried to the public operation that turns
// it into ERRORCODE.
struct Failure {
    int code;              // kFileLocked, kDuplicateKey, kDriverError …
    int sqliteCode = 0;
    std::string message;
};

// Throws the Failure that an SQLite result code means.
[[noreturn]] void throwSqlite(sqlite3* db, int rc);
[[noreturn]] void throwSqlite(int rc, std::string message);

// The head of the database's log index, which every commit by any
// connection changes: equal marks taken at two times say that no one wrote
// to the database between them. A mark not known says nothing.
struct LogMark {
    bool known = false;
    std::array<unsigned char, 96> bytes{};
    bool operator==(const LogMark&) const = default;
};

void bindValue(sqlite3_stmt* statement, int index, const SqlValue& value);
// A column's value, written over `value` in the room its text already has.
void readColumn(SqlValue& value, sqlite3_stmt* statement, int column);

// Resets a cached statement when the scope ends, so no read stays open
// between operations.
class StatementUse {
public:
    explicit StatementUse(sqlite3_stmt* statement) : statement_(statement) {}
    ~StatementUse();
    StatementUse(const StatementUse&) = delete;
    StatementUse& operator=(const StatementUse&) = delete;
    sqlite3_stmt* get() const { return statement_; }
    // The statement, no longer reset when the scope ends.
    sqlite3_stmt* release() { return std::exchange(statement_, nullptr); }
    // Steps once: true for a row, false when done; throws on an error.
    bool step();
    void bind(int index, const SqlValue& value) { bindValue(statement_, index, value); }
    void bind(int index, int64_t value);

private:
    sqlite3_stmt* statement_;
};

class Connection {
public:
    // This thread's connection to the database of `folder`, opened on demand.
    static std::shared_ptr<Connection> of(const std::string& folder);
    ~Connection();

    sqlite3* db() const { return db_; }
    const std::string& path() const { return path_; }
    // Whether this is the database of the data folder named now
    // (setDataFolder): the signed-on company's.
    bool ofDataFolder() const;

    // A prepared statement, cached by its text for the connection's life.
    sqlite3_stmt* prepare(const std::string& sql);
    void exec(const std::string& sql);
    int64_t changes() const;

    // SQLite write transactions. `durable` commits with a full sync. Inside
    // a group a write is a savepoint of it, so that a failed write goes back
    // alone; a write whose failure leaves nothing to take back goes without
    // (`savepoint` false), sparing SQLite a copy of every page it touches.
    void begin(bool durable = false, bool savepoint = true);
    void commit();
    void rollback() noexcept;
    bool inWrite() const { return inWrite_; }
    // A group joins the writes that follow into one SQLite write transaction
    // (synced with the end of the transaction it is part of): each write is
    // then a savepoint of it (unless begun without), so a failed write still
    // goes back alone. endGroup commits (`keep`) or rolls back everything
    // written since beginGroup; its commit is synced fully unless `durable`
    // is false (the transaction the group is part of goes on, and its end
    // syncs the group with it). The level of a write is fixed when it
    // begins, so a group's durable commit syncs the log after its COMMIT;
    // when that sync fails the group stands all the same, and endGroup
    // throws kNotSynced rather than a failure of the commit.
    void beginGroup();
    void endGroup(bool keep, bool durable = true);
    // The group under way wrote a table the transaction does not hold: those
    // writes stand once the group commits, so its commit is synced fully.
    bool groupOutside = false;
    bool grouped() const { return grouped_; }
    // Called before a read: while this thread has a read group open
    // (read_group.h), the first read begins one SQLite read transaction that
    // the reads after it share, up to this connection's next write or the
    // group's end.
    void shareRead();
    // Ends the shared read, when one is under way.
    void endRead() noexcept;
    bool sharingRead() const { return reading_; }
    // The log's mark as it stands, seen without a read of the database.
    LogMark logMark() const;
    // The log's mark as it stood when the shared read under way began: the
    // rows it reads are the database as of that mark or later. Not known
    // outside a shared read.
    const LogMark& readMark() const { return readMark_; }
    // A cached statement kept open by the shared read from one operation to
    // the next (a view's rows that SQLite sorts whole, read on chunk after
    // chunk from one sort). It leaves the cache while kept, so no other use
    // of its text resets it; `kept` finds it until the shared read ends,
    // which gives back every statement kept, reset.
    uint64_t keep(sqlite3_stmt* statement);
    sqlite3_stmt* kept(uint64_t id) const;
    void giveBack(uint64_t id) noexcept;
    // Whether SQLite sorts the rows of `select` whole rather than reading
    // them in an index's order; asked of SQLite's plan once per text.
    bool sortsWhole(const std::string& select);
    // Runs `body` inside one SQLite write transaction, synced fully when
    // `durable`; rolls it back and rethrows when the body throws.
    template <class Body>
    void write(Body&& body, bool durable = false) {
        begin(durable);
        try {
            body();
            commit();
        } catch (...) {
            rollback();
            throw;
        }
    }

    // This connection's row in vlm_owner, made when first needed.
    int64_t owner();
    int64_t ownerIfAny() const { return owner_; }

    // Our own transaction (at most one per thread).
    bool inTransaction = false;
    std::vector<std::string> lockedTables;   // table keys, upper case
    // The tables (keys) of which the transaction kept before-images in their
    // undo tables: its end goes through these only.
    std::unordered_set<std::string> imagedTables;

    // The rows a write group wrote in tables the transaction holds, by
    // table: their before-images are kept only when the group is committed
    // while the transaction goes on (locks.h).
    struct GroupRows {
        std::vector<std::string> columns;                     // quoted
        std::unordered_map<int64_t, std::vector<bool>> ids;  // the columns each row's image needs
    };
    std::unordered_map<std::string, GroupRows> groupRows;
    // The marks of the sequences the group under way drew from, by sequence,
    // written with its commit (numbering.h).
    std::unordered_map<std::string, int64_t> groupMarks;
    // A second, read-only connection to the database, opened when first
    // needed: inside a write of this one it still reads the database as it
    // stood before that write.
    sqlite3* reader();
    // A statement of the reader, prepared once per text and kept.
    sqlite3_stmt* prepareReader(const std::string& sql);

    // Writes through this connection, per table, and rollbacks: read ahead
    // chunks compare them to know when they went stale. The counter of a
    // table stays at its address for the connection's life.
    const uint64_t* generation(const std::string& table);
    void touched(const std::string& table);
    uint64_t epoch = 0;

    // Tables whose declaration has been checked against the catalogue.
    std::unordered_set<std::string> checked;

    // Retries of a write that meets another user's transaction end after this.
    std::chrono::milliseconds lockWait() const;

private:
    Connection(std::string path);
    void registerFunctions();
    void bootstrap();
    // Keeps the folder of a database that keeps none yet (vlm_home): the
    // folder it is made in, or, for one made before, the first it is
    // opened in since (rt::firstFolder).
    void recordFirstFolder();
    // Steps a cached statement that returns no rows; answers its result code.
    int runCached(const std::string& sql) noexcept;
    // Syncs the log of the database, as a commit synced fully does, after a
    // commit made without; answers SQLite's result code and, on failure, why.
    int syncLog(std::string& message) noexcept;

    sqlite3* db_ = nullptr;
    sqlite3* reader_ = nullptr;
    std::string path_;
    long pid_;                   // the process that opened it (a forked child must not use it)
    int64_t owner_ = 0;
    bool inWrite_ = false;
    bool durable_ = false;
    bool grouped_ = false;
    bool savepoint_ = false;     // the grouped write under way has a savepoint
    bool reading_ = false;       // a read transaction of the thread's read group is under way
    bool logged_ = false;        // the database is in WAL mode, with a log index to look at
    LogMark readMark_;
    std::unordered_map<std::string, sqlite3_stmt*> statements_;
    std::unordered_map<std::string, sqlite3_stmt*> readerStatements_;
    std::unordered_map<uint64_t, sqlite3_stmt*> kept_;
    uint64_t keptCount_ = 0;
    std::unordered_map<std::string, bool> sortsWhole_;
    std::unordered_map<std::string, uint64_t> generations_;
};

// Upper-case key of a table name, as vlm_lock and the catalogue keep it.
std::string tableKey(const std::string& table);
// The wait for SQLite's own lock, for this thread's connections now and later.
void setBusyTimeout(int milliseconds);
// This thread's reads go unmapped (a scope of UnmappedReads begins) or
// mapped again (the outermost one ends), for its connections now and later.
void readUnmapped(bool unmapped) noexcept;
// Ends the shared reads of this thread's connections (its read group ended).
void endSharedReads() noexcept;
// Whether this thread has a read group open.
bool readGroupOpen();

}  // namespace rt::store_detail
