#include "runtime/store/database.h"

#include <mutex>

#include "runtime/store/connection.h"

namespace rt {

namespace {

std::mutex folderGuard;
std::string folderSetting = ".";
thread_local std::chrono::milliseconds lockWaitSetting{5000};

}  // namespace

void setDataFolder(const std::string& folder) {
    std::lock_guard<std::mutex> lock(folderGuard);
    folderSetting = folder;
}

std::string dataFolder() {
    std::lock_guard<std::mutex> lock(folderGuard);
    return folderSetting;
}

void setLockWait(std::chrono::milliseconds wait) { lockWaitSetting = wait; }

void setDatabaseWait(std::chrono::milliseconds wait) { store_detail::setBusyTimeout(int(wait.count())); }

std::chrono::milliseconds store_detail::Connection::lockWait() const { return lockWaitSetting; }

}  // namespace rt
