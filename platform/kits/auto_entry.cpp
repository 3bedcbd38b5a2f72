#include "kits/auto_entry.h"

#include <sqlite3.h>

#include "runtime/files.h"
#include "runtime/text.h"
#include "runtime/window/user_port.h"

namespace kits {

namespace {

[[noreturn]] void fail(sqlite3* db, const std::string& file, const std::string& doing) {
    throw AutoEntryError("Auto-entry store " + file + ": cannot " + doing + ": " +
                         (db ? sqlite3_errmsg(db) : "out of memory"));
}

// One prepared statement, finalized when it goes out of scope.
class Statement {
public:
    Statement(sqlite3* db, const char* sql, const std::string& file) : db_(db), file_(file) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) fail(db_, file_, "prepare a query");
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& bind(int index, std::string_view text) {
        if (sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT) != SQLITE_OK)
            fail(db_, file_, "bind a value");
        return *this;
    }
    // true while there is a row to read.
    bool step() {
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        fail(db_, file_, "read or write");
    }
    std::string text(int column) const {
        const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
        return p ? std::string(p, static_cast<std::size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
    }

private:
    sqlite3* db_;
    const std::string& file_;
    sqlite3_stmt* stmt_ = nullptr;
};

constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS typed ("
    " procedure TEXT NOT NULL, entry TEXT NOT NULL, value TEXT NOT NULL,"
    " used INTEGER NOT NULL,"  // higher = typed more recently
    " PRIMARY KEY (procedure, entry, value)) WITHOUT ROWID";

}  // namespace

EasyAutoEntryClass::EasyAutoEntryClass() = default;

EasyAutoEntryClass::~EasyAutoEntryClass() { close(); }

void EasyAutoEntryClass::InitGlobals(std::string_view storeFile, std::string_view, int) {
    std::lock_guard lock(mutex_);
    close();
    storeFile_ = storeFile.empty() ? std::string() : rt::mapPath(storeFile);
}

void EasyAutoEntryClass::SetStatus(bool on, int) {
    std::lock_guard lock(mutex_);
    on_ = on;
}

bool EasyAutoEntryClass::isOn() const {
    std::lock_guard lock(mutex_);
    return on_;
}

bool EasyAutoEntryClass::registerEntry(std::string_view procedure, std::string_view entry, Entry kind) {
    std::unique_lock lock(mutex_);
    std::pair<std::string, std::string> key{procedure, entry};
    if (kind == Entry::Plain) {
        ++registered_[std::move(key)];
        return true;
    }
    registered_.erase(key);
    if (!storeFile_.empty())
        guarded(lock, [&] {
            Statement(store(), "DELETE FROM typed WHERE procedure = ?1 AND entry = ?2", storeFile_)
                .bind(1, procedure)
                .bind(2, entry)
                .step();
        });
    return false;
}

void EasyAutoEntryClass::unregisterEntry(std::string_view procedure, std::string_view entry) {
    std::lock_guard lock(mutex_);
    const auto at = registered_.find({std::string(procedure), std::string(entry)});
    if (at != registered_.end() && --at->second == 0) registered_.erase(at);
}

bool EasyAutoEntryClass::isRegistered(std::string_view procedure, std::string_view entry) const {
    std::lock_guard lock(mutex_);
    return registered(procedure, entry);
}

bool EasyAutoEntryClass::registered(std::string_view procedure, std::string_view entry) const {
    return registered_.count({std::string(procedure), std::string(entry)}) != 0;
}

void EasyAutoEntryClass::remember(std::string_view procedure, std::string_view entry, std::string_view typed) {
    const std::string value = rt::CLIP(typed);
    std::unique_lock lock(mutex_);
    if (!on_ || value.empty() || !registered(procedure, entry)) return;
    guarded(lock, [&] {
        Statement(store(),
                  "INSERT INTO typed VALUES (?1, ?2, ?3, (SELECT ifnull(max(used), 0) + 1 FROM typed))"
                  " ON CONFLICT (procedure, entry, value) DO UPDATE SET used = excluded.used",
                  storeFile_)
            .bind(1, procedure)
            .bind(2, entry)
            .bind(3, value)
            .step();
    });
}

std::vector<std::string> EasyAutoEntryClass::suggest(std::string_view procedure, std::string_view entry,
                                                     std::string_view prefix) {
    std::unique_lock lock(mutex_);
    std::vector<std::string> found;
    if (!on_ || !registered(procedure, entry)) return found;
    const std::string wanted = rt::UPPER(prefix);
    guarded(lock, [&] {
        Statement query(store(), "SELECT value FROM typed WHERE procedure = ?1 AND entry = ?2 ORDER BY used DESC",
                        storeFile_);
        query.bind(1, procedure).bind(2, entry);
        while (query.step()) {
            std::string value = query.text(0);
            if (rt::UPPER(value).starts_with(wanted)) found.push_back(std::move(value));
        }
    });
    return found;
}

void EasyAutoEntryClass::CloseWindow() {
    std::lock_guard lock(mutex_);
    close();
}

sqlite3* EasyAutoEntryClass::store() {
    if (db_) return db_;
    if (storeFile_.empty()) throw AutoEntryError("No auto-entry store has been named");
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(storeFile_.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // secure_delete overwrites what is removed, so a purged entry does not
    // linger in the file's free pages.
    if (rc != SQLITE_OK || sqlite3_busy_timeout(db, 5000) != SQLITE_OK ||
        sqlite3_exec(db, "PRAGMA secure_delete = ON", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, kSchema, nullptr, nullptr, nullptr) != SQLITE_OK) {
        const std::string cause = db ? sqlite3_errmsg(db) : "out of memory";
        sqlite3_close(db);
        throw AutoEntryError("Auto-entry store " + storeFile_ + ": cannot open: " + cause);
    }
    db_ = db;
    return db_;
}

void EasyAutoEntryClass::turnOff(std::unique_lock<std::mutex>& lock, const std::string& cause) {
    close();
    on_ = false;
    if (told_) return;
    told_ = true;
    // Told without the lock: the message box may run events that type in
    // an entry again.
    lock.unlock();
    rt::MESSAGE("Auto entry is off until the program is started again: its store cannot be used.|" + cause,
                "Auto Entry Off", rt::Icon::Exclamation);
    lock.lock();
}

void EasyAutoEntryClass::close() {
    sqlite3_close(db_);
    db_ = nullptr;
}

}  // namespace kits
