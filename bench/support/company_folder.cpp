#include "support/company_folder.h"

#include <stdexcept>
#include <system_error>

#include <sqlite3.h>
#include <unistd.h>

#include "runtime/store/collation.h"
#include "runtime/store/database.h"
#include "runtime/store/file.h"

namespace bench {

CompanyFolder::CompanyFolder(const std::string& stem)
    : folder_(std::filesystem::temp_directory_path() / (stem + "-" + std::to_string(::getpid()))),
      database_((folder_ / rt::kCompanyDatabaseName).string()) {
    std::filesystem::create_directories(folder_);
    use();
}

CompanyFolder::~CompanyFolder() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
}

void CompanyFolder::use() const { rt::setDataFolder(folder_.string()); }

void CompanyFolder::seed(std::initializer_list<rt::FileBase*> files, const std::string& sql) const {
    for (rt::FileBase* file : files)
        if (file->CREATE() != 0) throw std::runtime_error("a file could not be created");
    sqlite3* db = nullptr;
    try {
        check(sqlite3_open(database_.c_str(), &db), db);
        check(rt::registerCollations(db), db);
        exec(db, "PRAGMA journal_mode=WAL; BEGIN;" + sql + "COMMIT;");
    } catch (...) {
        sqlite3_close(db);
        throw;
    }
    sqlite3_close(db);
}

void check(int rc, sqlite3* db) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW) throw std::runtime_error(sqlite3_errmsg(db));
}

void exec(sqlite3* db, const std::string& sql) { check(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), db); }

sqlite3_stmt* prepare(sqlite3* db, const std::string& sql) {
    sqlite3_stmt* s = nullptr;
    check(sqlite3_prepare_v2(db, sql.c_str(), -1, &s, nullptr), db);
    return s;
}

void run(sqlite3_stmt* s, sqlite3* db) {
    check(sqlite3_step(s), db);
    sqlite3_reset(s);
}

std::string numbersUpTo(int count) {
    return "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(count) + ") ";
}

}  // namespace bench
