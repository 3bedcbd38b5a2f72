#include "runtime/store/backup.h"

#include <sqlite3.h>

#include <filesystem>
#include <system_error>

#include "runtime/store/connection.h"
#include "runtime/store/database.h"

namespace rt {

std::string backupDatabase(const std::string& target) {
    std::shared_ptr<store_detail::Connection> source;
    try {
        source = store_detail::Connection::of(dataFolder());
    } catch (const store_detail::Failure& failure) {
        return failure.message;
    }
    const std::string part = target + ".part";
    std::error_code ignored;
    std::filesystem::remove(part, ignored);
    sqlite3* copy = nullptr;
    int rc = sqlite3_open_v2(part.c_str(), &copy, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc == SQLITE_OK) {
        sqlite3_backup* backup = sqlite3_backup_init(copy, "main", source->db(), "main");
        if (backup) {
            while ((rc = sqlite3_backup_step(backup, -1)) == SQLITE_BUSY || rc == SQLITE_LOCKED) sqlite3_sleep(10);
            rc = sqlite3_backup_finish(backup);
        } else {
            rc = sqlite3_errcode(copy);
        }
    }
    std::string why = rc == SQLITE_OK ? std::string() : std::string(copy ? sqlite3_errmsg(copy) : sqlite3_errstr(rc));
    sqlite3_close(copy);
    if (why.empty()) {
        std::error_code renamed;
        std::filesystem::rename(part, target, renamed);
        if (!renamed) return {};
        why = renamed.message();
    }
    std::filesystem::remove(part, ignored);
    return why;
}

}  // namespace rt
