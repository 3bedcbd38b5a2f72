#pragma once
// A table of a company damaged beside the store, as a failing disk or a
// program writing into the database might leave it: a decimal column of the
// rows chosen holds a number wider than its field, so that reading such a
// row fails with a driver error, while counting the rows still works. The
// rows are mended when the object goes, so that the books audit at the end
// of a test reads them as they were.

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include "runtime/store/database.h"

namespace vlmtest {

class DamagedColumn {
public:
    // Damages `column` (a decimal field) of the rows of `table` that `where`
    // selects, in the company database of `folder`; at least one row must be
    // hit.
    DamagedColumn(const std::string& folder, std::string table, std::string column, const std::string& where = "1")
        : database_(folder + "/" + rt::kCompanyDatabaseName), table_(std::move(table)), column_(std::move(column)) {
        withDatabase([&](sqlite3* db) {
            sqlite3_stmt* read = nullptr;
            const std::string select = "SELECT rowid, " + column_ + " FROM " + table_ + " WHERE " + where;
            EXPECT_EQ(sqlite3_prepare_v2(db, select.c_str(), -1, &read, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            while (read && sqlite3_step(read) == SQLITE_ROW)
                kept_.emplace_back(sqlite3_column_int64(read, 0), sqlite3_value_dup(sqlite3_column_value(read, 1)));
            sqlite3_finalize(read);
            EXPECT_FALSE(kept_.empty()) << select << " hit no row";
            const std::string damage =
                "UPDATE " + table_ + " SET " + column_ + " = 9223372036854775807 WHERE " + where;
            EXPECT_EQ(sqlite3_exec(db, damage.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
        });
    }
    ~DamagedColumn() {
        withDatabase([&](sqlite3* db) {
            sqlite3_stmt* put = nullptr;
            const std::string update = "UPDATE " + table_ + " SET " + column_ + " = ? WHERE rowid = ?";
            EXPECT_EQ(sqlite3_prepare_v2(db, update.c_str(), -1, &put, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
            for (auto& [row, value] : kept_) {
                sqlite3_bind_value(put, 1, value);
                sqlite3_bind_int64(put, 2, row);
                EXPECT_EQ(sqlite3_step(put), SQLITE_DONE) << sqlite3_errmsg(db);
                sqlite3_reset(put);
                sqlite3_value_free(value);
            }
            sqlite3_finalize(put);
        });
    }
    DamagedColumn(const DamagedColumn&) = delete;
    DamagedColumn& operator=(const DamagedColumn&) = delete;

private:
    template <class Body>
    void withDatabase(Body body) {
        sqlite3* db = nullptr;
        if (sqlite3_open(database_.c_str(), &db) == SQLITE_OK) {
            sqlite3_busy_timeout(db, 5000);
            body(db);
        } else {
            ADD_FAILURE() << "cannot open " << database_;
        }
        sqlite3_close(db);
    }

    std::string database_, table_, column_;
    std::vector<std::pair<std::int64_t, sqlite3_value*>> kept_;
};

}  // namespace vlmtest
