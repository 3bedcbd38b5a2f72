#include "runtime/store/connection.h"

#include <filesystem>
#include <map>
#include <mutex>
#include <string_view>

#include <sqlite3.h>
#include <unistd.h>

#include "runtime/store/collation.h"
#include "runtime/store/database.h"
#include "runtime/store/errors.h"
#include "runtime/store/filter_sql.h"
#include "runtime/store/locks.h"
#include "runtime/store/names.h"
#include "runtime/store/numbering.h"
#include "runtime/store/owner.h"
#include "runtime/store/transaction.h"

namespace rt {

int registerCollations(sqlite3* db) {
    int rc = SQLITE_OK;
    for (const Collation& c : kCollations)
        if (rc == SQLITE_OK) rc = sqlite3_create_collation(db, c.name, SQLITE_UTF8, nullptr, c.compare);
    return rc;
}

}  // namespace rt

namespace rt::store_detail {

namespace {

// SQLite counts the memory it holds under a process-wide lock at every
// allocation, and a read of a wide row allocates once per text column.
// Nothing here asks for that count, so it is switched off while the program
// loads, before any thread starts SQLite (the setting is refused once SQLite
// has started, which leaves the count on and changes nothing else).
const bool memoryCountOff = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0) == SQLITE_OK;

// A connection waits this long for SQLite's own write lock, which others hold
// only for the instant of a write.
thread_local int busyTimeoutMs = 10000;

thread_local std::unordered_map<std::string, std::weak_ptr<Connection>> connections;

// Reads take the database's pages from the file mapped into memory, up to
// this much of it, with a page cache of 16 MB for the pages written and
// those the map does not hold; a browse or view reads a table's rows in the
// order of an index, a page here and a page there, and the cache keeps a
// company's working set at hand instead of the default 2 MB. A thread that
// reads unmapped (UnmappedReads: a pass over a whole company, each page
// read once) takes every page through a cache of 2 MB, SQLite's own
// default: a larger one would only hold pages the pass has done with, as
// the process's memory, for as long as the connection stays open.
constexpr const char* kMapped = "PRAGMA mmap_size=1073741824; PRAGMA cache_size=-16384";
constexpr const char* kUnmapped = "PRAGMA mmap_size=0; PRAGMA cache_size=-2048";
thread_local int unmappedScopes = 0;

// How many connections of the process's threads each database has open.
std::mutex inUseGuard;
std::map<std::string, int> inUse;

void countOpen(const std::string& path, int change) {
    std::lock_guard lock(inUseGuard);
    if ((inUse[path] += change) == 0) inUse.erase(path);
}

}  // namespace

void throwSqlite(sqlite3* db, int rc) { throwSqlite(rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)); }

void throwSqlite(int rc, std::string message) {
    int primary = rc & 0xFF;
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED) throw Failure{kFileLocked, rc, message};
    if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
        throw Failure{kDuplicateKey, rc, message};
    throw Failure{kDriverError, rc, message};
}

void bindValue(sqlite3_stmt* statement, int index, const SqlValue& value) {
    int rc = SQLITE_OK;
    switch (value.type) {
    case SqlValue::Type::Null: rc = sqlite3_bind_null(statement, index); break;
    case SqlValue::Type::Int: rc = sqlite3_bind_int64(statement, index, value.i); break;
    case SqlValue::Type::Real: rc = sqlite3_bind_double(statement, index, value.d); break;
    case SqlValue::Type::Text:
        rc = sqlite3_bind_text(statement, index, value.s.data(), int(value.s.size()), SQLITE_TRANSIENT);
        break;
    }
    if (rc != SQLITE_OK) throwSqlite(sqlite3_db_handle(statement), rc);
}

void readColumn(SqlValue& value, sqlite3_stmt* statement, int column) {
    value.i = 0;
    value.d = 0;
    value.s.clear();
    switch (sqlite3_column_type(statement, column)) {
    case SQLITE_INTEGER:
        value.type = SqlValue::Type::Int;
        value.i = sqlite3_column_int64(statement, column);
        break;
    case SQLITE_FLOAT:
        value.type = SqlValue::Type::Real;
        value.d = sqlite3_column_double(statement, column);
        break;
    case SQLITE_NULL: value.type = SqlValue::Type::Null; break;
    default:
        value.type = SqlValue::Type::Text;
        value.s.assign(columnText(statement, column));
    }
}

StatementUse::~StatementUse() {
    if (!statement_) return;
    sqlite3_reset(statement_);
    sqlite3_clear_bindings(statement_);
}

bool StatementUse::step() {
    int rc = sqlite3_step(statement_);
    if (rc == SQLITE_ROW) return true;
    if (rc == SQLITE_DONE) return false;
    throwSqlite(sqlite3_db_handle(statement_), rc);
}

void StatementUse::bind(int index, int64_t value) {
    int rc = sqlite3_bind_int64(statement_, index, value);
    if (rc != SQLITE_OK) throwSqlite(sqlite3_db_handle(statement_), rc);
}

void setBusyTimeout(int milliseconds) {
    busyTimeoutMs = milliseconds;
    for (auto& [path, weak] : connections)
        if (auto c = weak.lock()) sqlite3_busy_timeout(c->db(), milliseconds);
}

std::string tableKey(const std::string& table) { return upperAscii(table); }

void readUnmapped(bool unmapped) noexcept {
    const bool was = unmappedScopes > 0;
    unmappedScopes += unmapped ? 1 : -1;
    if ((unmappedScopes > 0) == was) return;
    // A connection whose statements still hold mapped pages keeps its map
    // (SQLite leaves the size as it was): its reads are right either way.
    // The smaller cache gives back the pages past it as it is set.
    for (auto& [path, weak] : connections)
        if (auto c = weak.lock()) sqlite3_exec(c->db(), was ? kMapped : kUnmapped, nullptr, nullptr, nullptr);
}

void endSharedReads() noexcept {
    for (auto& [path, weak] : connections)
        if (auto c = weak.lock()) c->endRead();
}

namespace {
// The company database of a folder. A thread opens file after file of one
// company, so the path of a folder named absolutely is made once (a relative
// one depends on the working folder, which may change between opens).
const std::string& databasePath(const std::string& folder) {
    thread_local std::string lastFolder, lastPath;
    if (lastPath.empty() || folder != lastFolder || folder.empty() || folder[0] != '/') {
        lastPath = (std::filesystem::absolute(folder) / kCompanyDatabaseName).lexically_normal().string();
        lastFolder = folder;
    }
    return lastPath;
}
}  // namespace

std::shared_ptr<Connection> Connection::of(const std::string& folder) {
    const std::string& path = databasePath(folder);
    std::shared_ptr<Connection> c = connections[path].lock();
    if (c && c->pid_ == long(::getpid())) return c;
    const std::string made = path;  // kept apart from the next folder's path
    c.reset(new Connection(made));
    connections[made] = c;
    recoverDeadOwners(*c);
    return c;
}

bool Connection::ofDataFolder() const { return path_ == databasePath(dataFolder()); }

Connection::Connection(std::string path) : path_(std::move(path)), pid_(long(::getpid())) {
    int rc = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                             nullptr);
    if (rc != SQLITE_OK) {
        Failure f{kDriverError, rc, db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc)};
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw f;
    }
    sqlite3_extended_result_codes(db_, 1);
    sqlite3_busy_timeout(db_, busyTimeoutMs);
    try {
        exec("PRAGMA journal_mode=WAL");
        {
            StatementUse mode(prepare("PRAGMA journal_mode"));
            const unsigned char* name = mode.step() ? sqlite3_column_text(mode.get(), 0) : nullptr;
            logged_ = name && std::string_view(reinterpret_cast<const char*>(name)) == "wal";
        }
        exec("PRAGMA synchronous=NORMAL");
        // Reads take the database's pages from the file mapped into memory
        // rather than copying each into the cache, which a connection (a
        // browse's, say) would otherwise fill afresh every time it opens.
        // Writes still go through the log.
        exec(unmappedScopes > 0 ? kUnmapped : kMapped);
        registerFunctions();
        bootstrap();
        recordFirstFolder();
    } catch (...) {
        sqlite3_close_v2(db_);
        db_ = nullptr;
        throw;
    }
    countOpen(path_, 1);
}

void Connection::registerFunctions() {
    int rc = registerCollations(db_);
    if (rc == SQLITE_OK) rc = registerFilterSqlFunctions(db_);
    if (rc != SQLITE_OK) throwSqlite(db_, rc);
}

void Connection::bootstrap() {
    StatementUse probe(prepare("SELECT 1 FROM sqlite_master WHERE name='vlm_drawn'"));
    if (probe.step()) return;
    write([&] {
        exec("CREATE TABLE IF NOT EXISTS vlm_catalog(tbl TEXT PRIMARY KEY, fields TEXT NOT NULL, "
             "keys TEXT NOT NULL)");
        exec("CREATE TABLE IF NOT EXISTS vlm_owner(id INTEGER PRIMARY KEY AUTOINCREMENT, host TEXT NOT NULL, "
             "boot TEXT NOT NULL, pid INTEGER NOT NULL, start INTEGER NOT NULL)");
        exec("CREATE TABLE IF NOT EXISTS vlm_lock(tbl TEXT PRIMARY KEY, owner INTEGER NOT NULL)");
        exec("CREATE TABLE IF NOT EXISTS vlm_sequence(seq TEXT PRIMARY KEY, high INTEGER NOT NULL) WITHOUT ROWID");
        exec("CREATE TABLE IF NOT EXISTS vlm_drawn(seq TEXT NOT NULL, value INTEGER NOT NULL, "
             "owner INTEGER NOT NULL, PRIMARY KEY(seq, value)) WITHOUT ROWID");
        exec("DROP TABLE IF EXISTS vlm_autonumber");  // reservations of the numbering before marks
    });
}

void Connection::recordFirstFolder() {
    {
        StatementUse probe(prepare("SELECT 1 FROM sqlite_master WHERE name='vlm_home'"));
        if (probe.step()) return;
    }
    try {
        write([&] {
            exec("CREATE TABLE IF NOT EXISTS vlm_home(folder TEXT NOT NULL)");
            StatementUse home(prepare("INSERT INTO vlm_home SELECT ? WHERE NOT EXISTS (SELECT 1 FROM vlm_home)"));
            home.bind(1, SqlValue::text(std::filesystem::path(path_).parent_path().string()));
            home.step();
        });
    } catch (const Failure&) {
        // A database this process cannot write keeps no folder; it is read
        // as it is, and the folder is kept by the first opener that can.
    }
}

Connection::~Connection() {
    if (!db_) return;
    if (pid_ != long(::getpid())) return;  // a forked child's copy belongs to the parent
    endRead();
    abandonTransaction(*this);
    if (owner_) {
        try {
            begin();
            giveBackAll(*this, owner_);
            StatementUse me(prepare("DELETE FROM vlm_owner WHERE id=?"));
            me.bind(1, owner_);
            me.step();
            commit();
        } catch (const Failure&) {
            rollback();  // the next opener finds the row of a gone process
        }
    }
    for (auto& entry : statements_) sqlite3_finalize(entry.second);
    for (auto& entry : readerStatements_) sqlite3_finalize(entry.second);
    sqlite3_close_v2(reader_);
    sqlite3_close_v2(db_);
    countOpen(path_, -1);
}

sqlite3* Connection::reader() {
    if (reader_) return reader_;
    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path_.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) {
        Failure f{kDriverError, rc, db ? sqlite3_errmsg(db) : sqlite3_errstr(rc)};
        sqlite3_close_v2(db);
        throw f;
    }
    sqlite3_busy_timeout(db, busyTimeoutMs);
    reader_ = db;
    return reader_;
}

sqlite3_stmt* Connection::prepareReader(const std::string& sql) {
    auto it = readerStatements_.find(sql);
    if (it != readerStatements_.end()) return it->second;
    sqlite3* db = reader();
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v3(db, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK) throwSqlite(db, rc);
    readerStatements_.emplace(sql, statement);
    return statement;
}

sqlite3_stmt* Connection::prepare(const std::string& sql) {
    auto it = statements_.find(sql);
    if (it != statements_.end()) return it->second;
    sqlite3_stmt* statement = nullptr;
    int rc = sqlite3_prepare_v3(db_, sql.c_str(), int(sql.size()), SQLITE_PREPARE_PERSISTENT, &statement, nullptr);
    if (rc != SQLITE_OK) throwSqlite(db_, rc);
    statements_.emplace(sql, statement);
    return statement;
}

int Connection::runCached(const std::string& sql) noexcept {
    try {
        sqlite3_stmt* statement = prepare(sql);
        int rc = sqlite3_step(statement);
        sqlite3_reset(statement);
        return rc == SQLITE_DONE ? SQLITE_OK : rc;
    } catch (...) {
        return SQLITE_ERROR;
    }
}

void Connection::exec(const std::string& sql) {
    int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) throwSqlite(db_, rc);
}

int64_t Connection::changes() const { return sqlite3_changes64(db_); }

// The first bytes of the log index's shared memory hold its header, twice;
// a commit rewrites both. SQLite maps that memory for its own reads, and the
// database file's methods hand out the same mapping.
LogMark Connection::logMark() const {
    constexpr int kIndexRegion = 32768;  // the size of each region of the index SQLite maps
    LogMark mark;
    sqlite3_file* file = nullptr;
    if (!logged_ || sqlite3_file_control(db_, "main", SQLITE_FCNTL_FILE_POINTER, &file) != SQLITE_OK || !file ||
        !file->pMethods || file->pMethods->iVersion < 2 || !file->pMethods->xShmMap)
        return mark;
    volatile void* region = nullptr;
    if (file->pMethods->xShmMap(file, 0, kIndexRegion, 0, &region) != SQLITE_OK || !region) return mark;
    const volatile unsigned char* head = static_cast<const volatile unsigned char*>(region);
    for (std::size_t i = 0; i < mark.bytes.size(); ++i) mark.bytes[i] = head[i];
    mark.known = true;
    return mark;
}

void Connection::shareRead() {
    if (reading_ || !readGroupOpen() || !sqlite3_get_autocommit(db_)) return;
    readMark_ = logMark();  // before the read begins: its rows are as of this mark or later
    int rc = runCached("BEGIN");
    if (rc != SQLITE_OK) {
        readMark_ = {};
        throwSqlite(db_, rc);
    }
    reading_ = true;
}

void Connection::endRead() noexcept {
    if (!reading_) return;
    reading_ = false;
    readMark_ = {};
    while (!kept_.empty()) giveBack(kept_.begin()->first);
    if (!sqlite3_get_autocommit(db_)) runCached("COMMIT");
}

uint64_t Connection::keep(sqlite3_stmt* statement) {
    auto cached = statements_.find(sqlite3_sql(statement));
    if (cached != statements_.end() && cached->second == statement) statements_.erase(cached);
    kept_.emplace(++keptCount_, statement);
    return keptCount_;
}

sqlite3_stmt* Connection::kept(uint64_t id) const {
    auto it = kept_.find(id);
    return it == kept_.end() ? nullptr : it->second;
}

void Connection::giveBack(uint64_t id) noexcept {
    auto it = kept_.find(id);
    if (it == kept_.end()) return;
    sqlite3_stmt* statement = it->second;
    kept_.erase(it);
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
    try {
        if (statements_.emplace(sqlite3_sql(statement), statement).second) return;
    } catch (...) {
    }
    sqlite3_finalize(statement);  // the text was prepared again meanwhile
}

// SQLite's plan names a sort of the order "USE TEMP B-TREE FOR ORDER BY", or
// of its terms after those an index serves "... FOR RIGHT PART OF ORDER BY"
// (each run of equal leading values sorted on its own).
// The answer stays right as long as the tables keep their indexes; were one
// added later, a query would only be read the slower way.
bool Connection::sortsWhole(const std::string& select) {
    auto known = sortsWhole_.find(select);
    if (known != sortsWhole_.end()) return known->second;
    const std::string sql = "EXPLAIN QUERY PLAN " + select;
    sqlite3_stmt* plan = nullptr;
    int rc = sqlite3_prepare_v2(db_, sql.c_str(), int(sql.size()), &plan, nullptr);
    bool sorted = false;
    while (rc == SQLITE_OK && (rc = sqlite3_step(plan)) == SQLITE_ROW) {
        const unsigned char* detail = sqlite3_column_text(plan, 3);
        const std::string_view step = detail ? reinterpret_cast<const char*>(detail) : "";
        if (step.starts_with("USE TEMP B-TREE FOR ") && step.ends_with("ORDER BY")) sorted = true;
        rc = SQLITE_OK;
    }
    sqlite3_finalize(plan);
    if (rc != SQLITE_DONE) throwSqlite(db_, rc);
    sortsWhole_.emplace(select, sorted);
    return sorted;
}

void Connection::begin(bool durable, bool savepoint) {
    endRead();  // a write begins a write transaction of its own; the reads after it see it
    if (grouped_) {  // synced with the end of the transaction
        if (savepoint) {
            int rc = runCached("SAVEPOINT vlm_write");
            if (rc != SQLITE_OK) throwSqlite(db_, rc);
        }
        savepoint_ = savepoint;
        inWrite_ = true;
        return;
    }
    if (durable) exec("PRAGMA synchronous=FULL");
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        if (durable) sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
        throwSqlite(db_, rc);
    }
    inWrite_ = true;
    durable_ = durable;
}

void Connection::commit() {
    int rc = !grouped_   ? sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr)
             : savepoint_ ? runCached("RELEASE vlm_write")
                          : SQLITE_OK;
    if (rc != SQLITE_OK) {
        std::string message = sqlite3_errmsg(db_);
        rollback();
        throwSqlite(rc, message);
    }
    inWrite_ = false;
    if (durable_) sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    durable_ = false;
}

void Connection::rollback() noexcept {
    if (!inWrite_) return;
    if (grouped_) {
        if (savepoint_) {
            runCached("ROLLBACK TO vlm_write");
            runCached("RELEASE vlm_write");
        }
        inWrite_ = false;
        return;
    }
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    inWrite_ = false;
    if (durable_) sqlite3_exec(db_, "PRAGMA synchronous=NORMAL", nullptr, nullptr, nullptr);
    durable_ = false;
}

void Connection::beginGroup() {
    endRead();
    // Whether the group's commit is synced is known only at its end, and
    // SQLite takes no other level once a write is under way: the group
    // commits as every write does, and endGroup syncs the log after it when
    // it must.
    exec("PRAGMA temp_store=MEMORY");  // the writes' savepoints keep their pages in memory
    int rc = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = sqlite3_errmsg(db_);
        sqlite3_exec(db_, "PRAGMA temp_store=DEFAULT", nullptr, nullptr, nullptr);
        throwSqlite(rc, message);
    }
    grouped_ = true;
    groupOutside = false;
}

void Connection::endGroup(bool keep, bool durable) {
    grouped_ = false;
    groupRows.clear();
    int rc = SQLITE_OK;
    std::string message;
    if (keep) {
        try {
            settleMarks(*this);
        } catch (const Failure& f) {
            rc = f.sqliteCode ? f.sqliteCode : SQLITE_ERROR;
            message = f.message;
        }
    }
    groupMarks.clear();
    bool committed = false;
    if (keep && rc == SQLITE_OK) {
        rc = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
        committed = rc == SQLITE_OK;
        if (rc != SQLITE_OK) message = sqlite3_errmsg(db_);
        else if (durable) rc = syncLog(message);
    }
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_exec(db_, "PRAGMA temp_store=DEFAULT", nullptr, nullptr, nullptr);
    if (!keep) ++epoch;  // rows read ahead may hold what went back
    if (rc != SQLITE_OK) {
        ++epoch;
        // The group stands and others may read it already; only the disk's
        // word that it holds it is missing.
        if (committed) throw Failure{kNotSynced, rc, message};
        throwSqlite(rc, message);
    }
}

int Connection::syncLog(std::string& message) noexcept {
    sqlite3_file* log = nullptr;
    int rc = sqlite3_file_control(db_, "main", SQLITE_FCNTL_JOURNAL_POINTER, &log);
    if (rc == SQLITE_OK && log && log->pMethods) rc = log->pMethods->xSync(log, SQLITE_SYNC_NORMAL);
    if (rc != SQLITE_OK) message = "the log of the database could not be synced: " + std::string(sqlite3_errstr(rc));
    return rc;
}

int64_t Connection::owner() {
    if (owner_) return owner_;
    const ProcessIdentity& me = thisProcess();
    bool own = !inWrite_;
    if (own) begin();
    try {
        StatementUse insert(prepare("INSERT INTO vlm_owner(host, boot, pid, start) VALUES(?, ?, ?, ?)"));
        insert.bind(1, SqlValue::text(me.host));
        insert.bind(2, SqlValue::text(me.boot));
        insert.bind(3, me.pid);
        insert.bind(4, me.start);
        insert.step();
        if (own) commit();
    } catch (...) {
        if (own) rollback();
        throw;
    }
    owner_ = sqlite3_last_insert_rowid(db_);
    return owner_;
}

const uint64_t* Connection::generation(const std::string& table) { return &generations_[table]; }

void Connection::touched(const std::string& table) { ++generations_[table]; }

}  // namespace rt::store_detail

namespace rt {

std::vector<std::string> databasesInUse() {
    std::lock_guard lock(store_detail::inUseGuard);
    std::vector<std::string> paths;
    for (const auto& [path, count] : store_detail::inUse) paths.push_back(path);
    return paths;
}

}  // namespace rt
