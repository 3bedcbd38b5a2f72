/*
 * Keeps the data folder for the whole process and the file lock wait for each thread, and runs
 * single-row queries on the connection of the current folder. The queries turn a store failure
 * into a plain string, so callers get a blank or a message instead of that exception.
 */
#include "runtime/store/database.h"

#include <mutex>

#include <sqlite3.h>

#include "runtime/new_file.h"
#include "runtime/output_folder.h"
#include "runtime/store/connection.h"

namespace rt {

namespace {

std::mutex folderGuard;
std::string folderSetting = ".";
thread_local std::chrono::milliseconds lockWaitSetting{5000};

}  // namespace

void setDataFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(folderGuard);
    // The lock is held to the end, so two threads changing folder cannot leave the setting and the
    // output guards naming different folders.
    folderSetting = folder;
    // No output is ever written over the database or its journal files.
    protectFiles("database", folder, {kCompanyDatabaseName, std::string(kCompanyDatabaseName) + "-*"});
    // Nor through a link below its folder.
    setCompanyFolder(folder);
}

std::string dataFolder() {
    std::lock_guard<std::mutex> lock(folderGuard);
    return folderSetting;
}

std::string firstFolder() {
    try {
        auto connection = store_detail::Connection::of(dataFolder());
        store_detail::StatementUse home(connection->prepare("SELECT folder FROM vlm_home"));
        const auto* text = home.step() ? reinterpret_cast<const char*>(sqlite3_column_text(home.get(), 0)) : nullptr;
        // The text belongs to the statement, so it is copied into the result before the statement
        // use ends.
        return text ? text : "";
    } catch (const store_detail::Failure&) {
        return "";
    }
}

void setLockWait(std::chrono::milliseconds wait) { lockWaitSetting = wait; }

void setDatabaseWait(std::chrono::milliseconds wait) { store_detail::setBusyTimeout(int(wait.count())); }

// Read from the calling thread on each call, so a later setLockWait also affects connections
// already open.
std::chrono::milliseconds store_detail::Connection::lockWait() const { return lockWaitSetting; }

std::string checkDatabase() {
    try {
        auto connection = store_detail::Connection::of(dataFolder());
        store_detail::StatementUse check(connection->prepare("PRAGMA quick_check(1)"));
        if (!check.step()) return "the check gave no answer";
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        const std::string answer = text ? text : "the check gave no answer";
        return answer == "ok" ? std::string() : answer;
    } catch (const store_detail::Failure& f) {
        return f.message;
    }
}

}  // namespace rt
